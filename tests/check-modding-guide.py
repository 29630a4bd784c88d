#!/usr/bin/env python3
"""Fails when the mod authors' guide leaves out a name the plugins use.

The names come from the code and the shipped data, never from a list kept
here, so a key, job type, event or error line added to the code without a
word in the guide fails the test command:

- data keys: the text-literal first argument of every getter and text
  lookup (getString, getInt, getFloat, getList, getSetting*, langText,
  metaText, generalMetaInt and the missions' objective helpers), every
  literal given to a variable or field named ...Key, every literal shaped
  like a dotted key ("taxi.fails.abandoned"), every prefix of a key built at
  run time ("destinations." + id), the default settings, and every key of
  every shipped data file;
- job types: the base name of every file in data/Varnet/JobConfigs, and the
  type names the plugins compare job type hashes with (the rows of the job
  starter's and the add-on's tables, joaat("...") beside a job type or a
  job's making);
- events: every literal naming a script event ("VARNET_...",
  "POSTERS_BOARD_...") or a game event type ("EVENT_...");
- log lines: every literal that holds "ERROR" or a mission's "FAIL", every
  reason a mission gives for failing its set-up (logged after "ERROR: "),
  and every line the start-up, the data files, the boards, the event readers
  and the payments write (src/frame, src/jobs and the job starter): the
  literals of each Logger::log call there, and every literal there that
  begins with a class name and ": " (a line kept in a table before it is
  logged).

It also fails when a value the guide gives as shipped is not what the
shipped file holds: a `key=value` in a table column headed "shipped" (the
file named in the section's heading), in a fenced line "File.dat: key=value",
or followed by "of `File.dat`" in the text.

Usage: check-modding-guide.py SOURCE_DIR [GUIDE]
"""
import os
import re
import sys

GETTERS = (
    "getString", "getInt", "getFloat", "getList", "getSetting", "getSettingBool", "getSettingFloat",
    "langText", "metaText", "generalMetaInt", "showObjectiveText", "storeObjectiveText", "setString",
    "setInt", "defaults.emplace",
)
DOTTED_KEY = re.compile(r"^[a-z][a-z0-9_]*(\.[a-z0-9_]+)+$")
EVENT_NAME = re.compile(r"^(VARNET_[A-Z0-9_]+|POSTERS_BOARD_[A-Z0-9_]+|EVENT_[A-Z0-9_]+)$")
TYPE_NAME = re.compile(r"^[A-Za-z][A-Za-z0-9]*$")
CLASS_LINE = re.compile(r"^[A-Z][A-Za-z]+: ")
HASH_NAME = re.compile(r"^[A-Z0-9_]+$")
# Where every line logged must be in the guide: what a data file, an event or
# a payment makes Varnet write.
LOGGED_IN_FULL = (os.path.join("src", "frame"), os.path.join("src", "jobs"),
                  os.path.join("src", "missions", "JobsStarter.cpp"))


def lex(text):
    """The string literals of a C++ source, each with the code before it on
    its line (comments dropped), in source order."""
    literals = []
    code = []  # code of the current line so far, comments and literals left out
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif c == "R" and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            close = ")" + m.group(1) + '"'
            end = text.find(close, i + m.end())
            literals.append((text[i + m.end():end], "".join(code)))
            code.append('""')
            i = end + len(close)
        elif c == '"':
            j = i + 1
            value = []
            while j < n and text[j] != '"':
                if text[j] == "\\" and j + 1 < n:
                    value.append(text[j:j + 2])
                    j += 2
                else:
                    value.append(text[j])
                    j += 1
            literals.append(("".join(value), "".join(code)))
            code.append('""')
            i = j + 1
        elif c == "'":
            j = i + 1
            while j < n and text[j] != "'":
                j += 2 if text[j] == "\\" else 1
            code.append("''")
            i = j + 1
        else:
            if c == "\n":
                code = []
            else:
                code.append(c)
            i += 1
    return literals


def without_comments(text):
    """The source with its comments blanked out and its literals kept."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif text[i] in "\"'":
            quote, j = text[i], i + 1
            while j < n and text[j] != quote:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def call_literals(text, function):
    """For each call of `function` in the source, the text literals of its
    arguments, in order."""
    calls = []
    code = without_comments(text)
    for m in re.finditer(r"(?<![A-Za-z0-9_:])" + re.escape(function) + r"\(", code):
        i, depth, found = m.end(), 1, []
        while i < len(code) and depth > 0:
            c = code[i]
            if c in "\"'":
                j = i + 1
                while j < len(code) and code[j] != c:
                    j += 2 if code[j] == "\\" else 1
                if c == '"':
                    found.append(code[i + 1:j])
                i = j + 1
                continue
            depth += {"(": 1, ")": -1}.get(c, 0)
            i += 1
        calls.append(found)
    return calls


def source_files(root):
    for folder, _, files in os.walk(os.path.join(root, "src")):
        # The declarations of the game's functions name no data.
        if os.path.relpath(folder, root).startswith(os.path.join("src", "platform")):
            continue
        for name in sorted(files):
            if name.endswith((".cpp", ".h")):
                yield os.path.join(folder, name)


def literals_after(code_before):
    return code_before.rstrip()


def data_keys(path):
    keys = set()
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.rstrip("\r\n")
            if not line or line[0] in "/;[\\" and path.endswith(".ini"):
                continue
            if "=" in line:
                keys.add(line.split("=", 1)[0])
    return keys


def table_rows(text, table):
    """The first literal of each row of an array initialiser `table[] = {...}`."""
    m = re.search(re.escape(table) + r"\[\]\s*=\s*\{", text)
    if not m:
        return []
    depth, i, rows, row = 1, m.end(), [], None
    while i < len(text) and depth > 0:
        c = text[i]
        if c == '"':
            j = text.index('"', i + 1)
            if depth == 2 and row is not None and not row:
                row.append(text[i + 1:j])
            i = j + 1
            continue
        if c == "{":
            depth += 1
            if depth == 2:
                row = []
        elif c == "}":
            if depth == 2 and row:
                rows.append(row[0])
            depth -= 1
        i += 1
    return rows


def collect(root):
    keys, prefixes, types, events, errors, logged = set(), set(), set(), set(), set(), set()
    for path in source_files(root):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for value, before in lex(text):
            b = literals_after(before)
            if any(b.endswith(g + "(") for g in GETTERS):
                keys.add(value)
            if re.search(r"[A-Za-z_]*[Kk]ey\s*=\s*$", b) and not value.endswith("."):
                keys.add(value)
            if DOTTED_KEY.match(value):
                keys.add(value)
            if EVENT_NAME.match(value):
                events.add(value)
            if "ERROR" in value or ("FAIL" in value and not HASH_NAME.match(value)):
                errors.add(value)
            if CLASS_LINE.match(value) and os.path.relpath(path, root).startswith(LOGGED_IN_FULL):
                logged.add(value)
            if b.endswith("joaat(") and TYPE_NAME.match(value) and re.search(
                    r"jobType|createJob\(|BaseJobProcessor\(|type ==", b):
                types.add(value)
        # The missions' set-up failures are logged after "<Mission>: ERROR: ".
        for found in call_literals(text, "failToInitialize"):
            errors.update(found)
        if os.path.relpath(path, root).startswith(LOGGED_IN_FULL):
            for found in call_literals(text, "Logger::log"):
                logged.update(v for v in found if v.strip())
        # A key built at run time: a literal prefix followed by `+`.
        for m in re.finditer(r'"([a-z][a-z0-9_]*\.)"\s*\+', text):
            prefixes.add(m.group(1))
        for table in ("builtInJobs", "kinds"):
            types.update(v for v in table_rows(text, table) if TYPE_NAME.match(v))

    config_files = set()
    for path in shipped_files(root):
        keys |= data_keys(path)
        if os.path.basename(os.path.dirname(path)) == "JobConfigs" and path.endswith(".dat"):
            config_files.add(os.path.basename(path))
    return keys, prefixes, types, sorted(config_files), events, errors, logged - errors


def shipped_files(root):
    """Every data file the release ships, wherever under data/ it lives."""
    for folder, _, files in os.walk(os.path.join(root, "data")):
        for name in sorted(files):
            if name.endswith((".dat", ".ini")):
                yield os.path.join(folder, name)


def shipped_lines(root):
    lines = {}
    for path in shipped_files(root):
        with open(path, encoding="utf-8-sig") as f:
            lines[os.path.basename(path)] = {line.rstrip("\r\n") for line in f}
    return lines


def wrong_shipped_values(guide, shipped):
    """Values the guide gives as shipped that the shipped files do not hold."""
    keys_of = {name: {line.split("=", 1)[0] for line in lines if "=" in line} for name, lines in shipped.items()}
    wrong = []

    def named_files(text):
        return [f for f in re.findall(r"`([^`]+)`", text) if f in shipped]

    def check(pair, files):
        key = pair.split("=", 1)[0]
        holders = [f for f in files if key in keys_of[f]] or [f for f in shipped if key in keys_of[f]]
        if holders and not any(pair in shipped[f] for f in holders):
            wrong.append("shipped value " + pair + " (not in " + ", ".join(holders) + ")")

    heading_files, columns, paragraph, fenced = [], None, [], False
    for line in guide.splitlines() + [""]:
        if line.startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            m = re.match(r"^(\S+\.(?:dat|ini)):\s+(\S+=.*)$", line)
            if m and m.group(1) in shipped:
                check(m.group(2).strip(), [m.group(1)])
            continue
        if line.startswith("#"):
            heading_files = named_files(line)
        if line.startswith("|"):
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if columns is None:
                columns = cells
            elif "shipped" in columns and not set(line) <= set("|-: "):
                cell = cells[columns.index("shipped")] if columns.index("shipped") < len(cells) else ""
                for pair in re.findall(r"`([^`]*=[^`]*)`", cell):
                    check(pair, heading_files)
            continue
        columns = None
        if line.strip():
            paragraph.append(line)
            continue
        # "`min_salary=20` to `max_salary=45` of `PestControl.dat`" quotes that file.
        text = " ".join(paragraph)
        for m in re.finditer(r"((?:`[^`=]+=[^`]*`(?:\s+(?:to|and|or)\s+|,\s*)?)+)\s+of\s+`([^`]+)`", text):
            if m.group(2) in shipped:
                for pair in re.findall(r"`([^`]*)`", m.group(1)):
                    check(pair, [m.group(2)])
        paragraph = []
    return wrong


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    guide_path = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "docs", "Modding.md")
    with open(guide_path, encoding="utf-8") as f:
        guide = f.read()
    keys, prefixes, types, config_files, events, errors, logged = collect(root)

    missing = []
    # A key stands in the guide as code: `key` or within a `key=value` line.
    quoted = set(re.findall(r"`([^`\n]+)`", guide))
    in_code = set()
    for q in quoted:
        in_code.add(q)
        in_code.add(q.split("=", 1)[0])
    for block in re.findall(r"```.*?```", guide, re.S):
        for line in block.splitlines():
            in_code.add(line.split("=", 1)[0].strip())
    for key in sorted(keys):
        if key not in in_code:
            missing.append("data key " + key)
    for prefix in sorted(prefixes):
        if not re.search(r"`" + re.escape(prefix) + r"[^`]+`", guide):
            missing.append("run-time key " + prefix + "<...>")
    for name in config_files:
        if "`" + name + "`" not in guide:
            missing.append("job configuration file " + name)
        base = name[:-len(".dat")]
        types.add(base)
    words = {w.lower() for w in re.findall(r"[A-Za-z0-9]+", " ".join(quoted))}
    for t in sorted(types):
        if t.lower() not in words:
            missing.append("job type " + t)
    for e in sorted(events):
        if "`" + e + "`" not in guide and '"' + e + '"' not in guide:
            missing.append("event " + e)
    for e in sorted(errors):
        if e not in guide:
            missing.append("log line " + e)
    for line in sorted(logged):
        if line not in guide:
            missing.append("log line " + line)

    missing += wrong_shipped_values(guide, shipped_lines(root))

    counts = (len(keys), len(prefixes), len(types), len(config_files), len(events), len(errors), len(logged))
    if missing:
        print(guide_path + " does not mention, or misquotes:")
        for m in missing:
            print("  " + m)
        return 1
    print("guide covers %d data keys, %d run-time keys, %d job types, %d configuration files, "
          "%d events, %d error and failure lines and %d other log lines" % counts)
    return 0


if __name__ == "__main__":
    sys.exit(main())
