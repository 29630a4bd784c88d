// Verbs for the plugin's files in the game folder, and for debug mode.
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "sim/HeldFiles.h"
#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

// The file's text with CR LF read as LF, so that a file the Windows build
// wrote in text mode reads like one from the Linux build.
std::string fileText(const ScenarioContext& c, const std::string& relative) {
  // Relative paths go through inWork here and in the other verbs, so one PATH means the same file
  // to all of them.
  fs::path p = c.inWork(relative);
  std::ifstream in(p, std::ios::binary);
  // A folder can open as a stream on Linux, with the reads failing afterwards. Without the
  // regular-file test it would pass for an empty file.
  if (!fs::is_regular_file(p) || !in) c.fail("no file " + relative);
  std::stringstream ss;
  // For an empty file this insertion sets the fail state of ss, but str() still returns an empty
  // text, so an empty file needs no special case.
  ss << in.rdbuf();
  std::string raw = ss.str();
  std::string text;
  text.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    // A CR is dropped when an LF follows it directly. A lone CR, or one at the very end, stays:
    // "a\r\nb\r" becomes "a\nb\r".
    if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
    text += raw[i];
  }
  return text;
}

// getline gives no empty line for a final line break, so "a\n" and "a" both yield the single line
// "a". A check that must tell them apart has to compare whole texts, as expect-file-lines does.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

void registerFileVerbs() {
  addVerb("expect-file", "expect-file PATH TEXT  (the file holds a line TEXT)", [](ScenarioContext& c, auto& a) {
    need(c, a, 2, 2);
    for (const std::string& line : linesOf(fileText(c, a[0]))) {
      // The whole line must be equal; a line that merely contains the text does not count.
      if (line == a[1]) return;
    }
    c.fail("no line \"" + a[1] + "\" in " + a[0] + ":\n" + fileText(c, a[0]));
  });
  addVerb("expect-file-lines", "expect-file-lines PATH LINE...  (exactly these lines, each with its line break)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            std::string expected;
            // Each line brings its break, so a file whose last line lacks one does not match. With
            // no LINE given the expected text is empty, and the file must exist and be empty.
            for (size_t i = 1; i < a.size(); ++i) expected += a[i] + "\n";
            std::string found = fileText(c, a[0]);
            if (found != expected) c.fail(a[0] + " holds:\n" + found);
          });
  addVerb("expect-no-file", "expect-no-file PATH", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // This holds for folders too, so one standing at PATH also fails the check.
    if (fs::exists(c.inWork(a[0]))) c.fail(a[0] + " exists");
  });
  addVerb("make-unreadable", "make-unreadable PATH  (a folder in its place: on Linux it opens and every read fails)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            fs::path p = c.inWork(a[0]);
            std::error_code ec;
            // An error in the removal goes into ec and is not looked at, while create_directories
            // below has no ec and throws on an error. If PATH is a folder, its whole content goes.
            fs::remove_all(p, ec);
            fs::create_directories(p);
          });
  addVerb("write-file-utf16",
          "write-file-utf16 PATH LE|BE LINE...  (UTF-16 of that byte order with its mark first, CR LF between "
          "lines and none after the last, as Notepad saves \"Unicode\")",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2);
            if (a[1] != "LE" && a[1] != "BE") c.bad("LE or BE expected");
            bool little = a[1] == "LE";
            std::string bytes;
            // Appends one 16-bit unit whose high byte is zero: 'A' becomes 41 00 in LE and 00 41
            // in BE.
            auto unit = [&](unsigned char ch) {
              bytes += little ? static_cast<char>(ch) : '\0';
              bytes += little ? '\0' : static_cast<char>(ch);
            };
            // The mark U+FEFF in the chosen byte order. Neither byte is zero, so appending it as a
            // C string keeps both.
            bytes += little ? "\xFF\xFE" : "\xFE\xFF";
            for (size_t i = 2; i < a.size(); ++i) {
              // The break goes before each line but the first, which leaves none after the last.
              // With no LINE given the file holds the two bytes of the mark alone.
              if (i > 2) {
                unit('\r');
                unit('\n');
              }
              for (unsigned char ch : a[i]) {
                // unit() writes one byte per unit, so a multi-byte UTF-8 character would come out
                // as several wrong characters.
                if (ch >= 0x80) c.bad("plain ASCII lines expected");
                unit(ch);
              }
            }
            fs::path p = c.inWork(a[0]);
            fs::create_directories(p.parent_path());
            // Text mode on Windows would put a 0D before each 0A byte and shift all the two-byte
            // units after it. The temporary stream closes at the end of the statement, so the next
            // verb finds the file complete.
            std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
          });
  addVerb("hold-file",
          "hold-file PATH  (another program holds it open: it can be read and written, not deleted or replaced)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            if (!holdFile(c.inWork(a[0]))) c.bad("cannot hold " + a[0]);
          });
  addVerb("release-file", "release-file PATH  (the other program lets it go)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    releaseFile(c.inWork(a[0]));
  });
  addVerb("locale",
          "locale NAME...  (the game process takes the first of these number formats the system has; none: the "
          "\"C\" one stays)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            for (const std::string& name : a) {
              // setlocale returns null for a name the system does not have and changes nothing, so
              // the loop can try on. LC_NUMERIC limits the change to number formatting, such as
              // the decimal point, but it holds for the whole process.
              if (std::setlocale(LC_NUMERIC, name.c_str())) {
                std::printf("locale: numbers as %s\n", name.c_str());
                return;
              }
            }
            std::printf("locale: none of these here, numbers stay as \"C\" writes them\n");
          });
}

}  // namespace sim
