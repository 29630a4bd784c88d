/*
 * Holds a native call's arguments against a table of expected values and describes the nearest
 * mismatch in words. checkFixedArgs builds the context of the running script and passes it to
 * fixedArgMismatch, which finds the row by hash, ranks the forms open to that caller and returns
 * an empty text or a message that ends the run. The small builders in namespace fixed make the
 * rows: each yields a predicate, the wording of what it wants and the way to show a found value.
 * Two function-local statics are shared: an index into the table, filled on first use, and a count
 * of switched-off natives.
 */
#include "sim/FixedArgs.h"

#include <bit>
#include <cstring>
#include <map>
#include <unordered_map>

#include "sim/Sim.h"

namespace sim {

namespace {

// Below this a value is a handle or a number, not an address: no process
// maps memory in its first 64 KiB.
constexpr uint64_t lowestAddress = 0x10000;

// Counts the live FixedArgsOff objects per hash, so that nested ones for the same native work. A
// hash with none must have no entry, because the lookup asks only whether the key exists.
std::map<uint64_t, int>& switchedOff() {
  static std::map<uint64_t, int> off;
  return off;
}

// The index keeps addresses of rows, so the table must stay in place and unchanged in size once
// this has run. If two rows share a hash, the later one is found.
const std::unordered_map<uint64_t, const FixedArgRow*>& rowsByHash() {
  static const std::unordered_map<uint64_t, const FixedArgRow*> index = [] {
    std::unordered_map<uint64_t, const FixedArgRow*> m;
    for (const FixedArgRow& r : fixedArgTable()) m[r.hash] = &r;
    return m;
  }();
  return index;
}

// Goes through uint32_t so that a negative number is not sign-extended: -1 becomes
// 0x00000000FFFFFFFF, the form in which a slot is expected to carry it.
uint64_t zeroExtended(int32_t v) { return static_cast<uint32_t>(v); }
// Looks at the low 32 bits only; callers test the upper half first.
float asFloat(uint64_t v) { return std::bit_cast<float>(static_cast<uint32_t>(v)); }

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string hexText(uint64_t v) {
  char buf[32];
  if (v >> 32) {
    std::snprintf(buf, sizeof buf, "0x%016llX", static_cast<unsigned long long>(v));
  } else {
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
  }
  return buf;
}

// Words a found value for a message. Numbers with bits above the low 32 fall back to hex, since
// 0x100000005 printed as an int would read 5 and hide why the check failed.
std::string show(uint64_t v, Expect::Show how, const CallContext& ctx) {
  char buf[64];
  switch (how) {
    case Expect::Show::Decimal:
      if (v >> 32) return hexText(v);
      std::snprintf(buf, sizeof buf, "%d", static_cast<int32_t>(v));
      return buf;
    case Expect::Show::Hex:
      return hexText(v);
    case Expect::Show::Float:
      if (v >> 32) return hexText(v);
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(asFloat(v)));
      return buf;
    case Expect::Show::Text:
      // Null and small values are printed as numbers, because reading them as a string would touch
      // unmapped memory.
      if (v < lowestAddress) return v ? hexText(v) : "null";
      return quoted(reinterpret_cast<const char*>(v));
    case Expect::Show::TextValue: {
      const char* t = ctx.sim ? decodeTextValue(*ctx.sim, reinterpret_cast<const char*>(v)) : nullptr;
      if (!t) return (v ? hexText(v) : "null") + ", not a text value";
      return "the text value " + quoted(t);
    }
    case Expect::Show::Pointer:
      return v ? hexText(v) : "null";
  }
  return hexText(v);
}

// A script a test registered itself, or a test's own thread, may run either
// plugin's code.
bool callerFits(Caller c, const std::string& module) {
  if (c == Caller::Any || (module != "Varnet" && module != "ExtraWork")) return true;
  return module == (c == Caller::Varnet ? "Varnet" : "ExtraWork");
}

const char* callerName(Caller c) {
  switch (c) {
    case Caller::Any:
      return "either plugin";
    case Caller::Varnet:
      return "Varnet";
    case Caller::ExtraWork:
      return "ExtraWork";
  }
  return "";
}

// Arguments count from 1 but cells and words from 0, so a labelled check may read "argument 3,
// cell 2 (label)".
std::string where(const Check& c) {
  std::string s = "argument " + std::to_string(c.argument);
  if (c.cell >= 0) s += std::string(c.cellBytes == 4 ? ", word " : ", cell ") + std::to_string(c.cell);
  if (!c.label.empty()) s += " (" + c.label + ")";
  return s;
}

// The value a check holds, read from the argument or from the record it
// points to; false when it cannot be read.
bool valueOf(const Check& c, const CallArgs& args, uint64_t& value) {
  // An argument number of 0 wraps to the largest size_t, so the one comparison below refuses it
  // along with arguments the call did not pass.
  const size_t slot = static_cast<size_t>(c.argument - 1);
  if (slot >= args.count) return false;
  value = args.raw(slot);
  if (c.cell < 0) return true;
  // Here value is still the record's address. Null and handles stop before the read, and the
  // caller gets false with value left holding that address.
  if (value < lowestAddress) return false;
  if (c.cellBytes == 4) {
    value = reinterpret_cast<const uint32_t*>(value)[c.cell];
  } else {
    value = reinterpret_cast<const uint64_t*>(value)[c.cell];
  }
  return true;
}

bool passes(const Check& c, const CallArgs& args, const CallContext& ctx) {
  uint64_t value = 0;
  // The order matters: the predicate runs only on a value that was really read.
  return valueOf(c, args, value) && c.expect.holds(value, args, ctx);
}

// What is wrong under a failing check: what is found, and what is expected.
struct Miss {
  std::string found, expected;
};

// Tells three failures apart, in the order valueOf meets them: the argument was not passed, the
// record pointer cannot be followed, or the value was read and is not the expected one.
Miss miss(const Check& c, const CallArgs& args, const CallContext& ctx) {
  const size_t slot = static_cast<size_t>(c.argument - 1);
  if (slot >= args.count) return {where(c) + " is missing", c.expect.expected};
  uint64_t value = 0;
  // The slot exists by now, so a failed read can only mean a bad record pointer; the argument
  // itself is shown instead of the cell.
  if (!valueOf(c, args, value)) {
    return {"argument " + std::to_string(c.argument) + " is " + show(args.raw(slot), Expect::Show::Pointer, ctx),
            "a pointer to the record"};
  }
  return {where(c) + " is " + show(value, c.expect.show, ctx), c.expect.expected};
}

// How far a call is from a form; another number of slots is another form
// altogether.
size_t distance(const Form& f, const CallArgs& args, const CallContext& ctx) {
  // One more than failing each check would give: a form with 3 checks is 4 away on a wrong slot
  // count and at most 3 away otherwise.
  if (f.slots >= 0 && args.count != static_cast<size_t>(f.slots)) return f.checks.size() + 1;
  size_t n = 0;
  for (const Check& c : f.checks) n += passes(c, args, ctx) ? 0 : 1;
  return n;
}

// Repeats the slot test of distance first, so that a form with a distance above 0 always yields a
// filled Miss. The empty one is returned only for a form that passes.
Miss firstMiss(const Form& f, const CallArgs& args, const CallContext& ctx) {
  if (f.slots >= 0 && args.count != static_cast<size_t>(f.slots)) {
    return {std::to_string(args.count) + " argument slots", std::to_string(f.slots)};
  }
  for (const Check& c : f.checks) {
    if (!passes(c, args, ctx)) return miss(c, args, ctx);
  }
  return {};
}

// Two items give "one of 1, 2", a single item stands alone, and an empty list gives an empty text.
std::string listOf(const std::vector<std::string>& items) {
  std::string s;
  for (size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i];
  return items.size() > 1 ? "one of " + s : s;
}

Expect make(std::function<bool(uint64_t, const CallArgs&, const CallContext&)> f, std::string expected,
            Expect::Show how) {
  return Expect{std::move(f), std::move(expected), how};
}

}  // namespace

std::string fixedArgMismatch(uint64_t hash, const CallArgs& args, const CallContext& ctx) {
  auto it = rowsByHash().find(hash);
  if (it == rowsByHash().end()) return {};
  if (switchedOff().count(hash)) return {};
  const FixedArgRow& row = *it->second;

  // The form with the fewest failures is the one the call meant; it names
  // the argument that is wrong (forms as near as it name theirs too).
  std::vector<const Form*> nearest;
  // Starts at the maximum so that the first form open to the caller is always taken.
  size_t least = SIZE_MAX;
  for (const Form& f : row.forms) {
    if (!callerFits(f.caller, ctx.module)) continue;
    const size_t d = distance(f, args, ctx);
    if (d == 0) return {};
    // A strictly nearer form drops those gathered so far and an equal one joins them: distances 2,
    // 1, 1 leave the second and third form.
    if (d < least) nearest.clear();
    if (d <= least) {
      least = d;
      nearest.push_back(&f);
    }
  }
  const std::string who = row.name + " (called by " + ctx.module + ")";
  // A row whose forms all belong to the other plugin is a mismatch, not a pass.
  if (nearest.empty()) return who + ": no fixed form of this native is given for that module";
  std::vector<Miss> misses;
  bool oneSubject = true;
  for (const Form* f : nearest) {
    misses.push_back(firstMiss(*f, args, ctx));
    // Only when the nearest forms all complain about the same found value can their expectations
    // be joined into one phrase.
    oneSubject = oneSubject && misses.back().found == misses.front().found;
  }
  std::string text = misses.front().found + ", expected " + misses.front().expected;
  for (size_t i = 1; i < misses.size(); ++i) {
    // With one subject the text reads "argument 2 is 5, expected 1 or 3"; otherwise each form adds
    // its own "; or argument 3 is 0, expected 7".
    text += oneSubject ? " or " + misses[i].expected : "; or " + misses[i].found + ", expected " + misses[i].expected;
  }
  return who + ": " + text;
}

void checkFixedArgs(const Sim& sim, uint64_t hash, const CallArgs& args) {
  // Leaves before the context is built, so natives without a row cost one lookup.
  if (!rowsByHash().count(hash)) return;
  // Built anew for each call, so player() and notPlayer() compare with the ped of that moment and
  // not the one at table creation.
  CallContext ctx{sim.currentModule(), sim.world.playerPed, &sim};
  std::string why = fixedArgMismatch(hash, args, ctx);
  if (!why.empty()) failRun("fixed argument: " + why);
}

void printFixedArgTable(std::FILE* out) {
  for (const FixedArgRow& r : fixedArgTable()) {
    std::fprintf(out, "%s (0x%016llX)\n", r.name.c_str(), static_cast<unsigned long long>(r.hash));
    for (const Form& f : r.forms) {
      std::fprintf(out, "  %s:", callerName(f.caller));
      if (f.checks.empty()) std::fprintf(out, " nothing fixed");
      if (f.slots >= 0) std::fprintf(out, " %d slots;", f.slots);
      for (size_t i = 0; i < f.checks.size(); ++i) {
        const Check& c = f.checks[i];
        std::fprintf(out, "%s %s %s", i ? ";" : "", where(c).c_str(), c.expect.expected.c_str());
      }
      std::fprintf(out, "\n");
    }
  }
}

// The first object for a hash creates the entry at 0 and raises it to 1.
FixedArgsOff::FixedArgsOff(uint64_t h) : hash(h) { ++switchedOff()[hash]; }

FixedArgsOff::~FixedArgsOff() {
  auto it = switchedOff().find(hash);
  // The entry must go when the count reaches 0; left at 0 it would still be found by
  // fixedArgMismatch and keep the check off.
  if (it != switchedOff().end() && --it->second <= 0) switchedOff().erase(it);
}

namespace fixed {

// Compares all 64 bits, so a slot with anything in its upper half fails even when the low half
// matches.
Expect is(int32_t v) {
  return make([v](uint64_t x, const CallArgs&, const CallContext&) { return x == zeroExtended(v); }, std::to_string(v),
              Expect::Show::Decimal);
}

Expect hex(uint32_t v) {
  return make([v](uint64_t x, const CallArgs&, const CallContext&) { return x == v; }, hexText(v), Expect::Show::Hex);
}

Expect hashOf(const std::string& name) {
  const uint32_t h = gameHash(name);
  return make([h](uint64_t x, const CallArgs&, const CallContext&) { return x == h; },
              hexText(h) + " (hash of " + quoted(name) + ")", Expect::Show::Hex);
}

Expect oneOf(const std::vector<int32_t>& values) {
  std::vector<std::string> shown;
  for (int32_t v : values) shown.push_back(std::to_string(v));
  // The list is captured by value because the predicate lives on in the table after the caller's
  // vector is gone.
  return make(
      [values](uint64_t x, const CallArgs&, const CallContext&) {
        for (int32_t v : values) {
          if (x == zeroExtended(v)) return true;
        }
        return false;
      },
      listOf(shown), Expect::Show::Decimal);
}

Expect hashOneOf(const std::vector<std::string>& names) {
  std::vector<uint32_t> hashes;
  std::vector<std::string> shown;
  for (const std::string& n : names) {
    hashes.push_back(gameHash(n));
    shown.push_back(hexText(hashes.back()) + " (hash of " + quoted(n) + ")");
  }
  return make(
      [hashes](uint64_t x, const CallArgs&, const CallContext&) {
        for (uint32_t h : hashes) {
          if (x == h) return true;
        }
        return false;
      },
      listOf(shown), Expect::Show::Hex);
}

Expect flt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  // Exact equality, without tolerance: the plugin must pass the very float the table names.
  return make([v](uint64_t x, const CallArgs&, const CallContext&) { return (x >> 32) == 0 && asFloat(x) == v; }, buf,
              Expect::Show::Float);
}

Expect text(const std::string& value) { return textOneOf({value}); }

// Compares whole strings, case included. The argument must point to null-terminated text, and an
// empty list matches nothing.
Expect textOneOf(const std::vector<std::string>& values) {
  std::vector<std::string> shown;
  for (const std::string& v : values) shown.push_back(quoted(v));
  return make(
      [values](uint64_t x, const CallArgs&, const CallContext&) {
        if (x < lowestAddress) return false;
        const char* t = reinterpret_cast<const char*>(x);
        for (const std::string& v : values) {
          if (v == t) return true;
        }
        return false;
      },
      listOf(shown), Expect::Show::Text);
}

Expect textValueOneOf(const std::vector<std::string>& values) {
  std::vector<std::string> shown;
  for (const std::string& v : values) shown.push_back(quoted(v));
  return make(
      [values](uint64_t x, const CallArgs&, const CallContext& ctx) {
        // Decoding needs the simulator, so without one in the context this expectation cannot
        // hold.
        const char* t = ctx.sim ? decodeTextValue(*ctx.sim, reinterpret_cast<const char*>(x)) : nullptr;
        if (!t) return false;
        for (const std::string& v : values) {
          if (v == t) return true;
        }
        return false;
      },
      "a text value of " + listOf(shown), Expect::Show::TextValue);
}

Expect player() {
  return make([](uint64_t x, const CallArgs&, const CallContext& ctx) { return x == ctx.playerPed; },
              "the player's ped", Expect::Show::Decimal);
}

Expect notPlayer() {
  return make([](uint64_t x, const CallArgs&, const CallContext& ctx) { return x != ctx.playerPed; },
              "a ped other than the player's", Expect::Show::Decimal);
}

// Judges by size alone and reads nothing: 0xFFFF is refused, 0x10000 accepted.
Expect pointer() {
  return make([](uint64_t x, const CallArgs&, const CallContext&) { return x >= lowestAddress; },
              "a pointer (passed by reference)", Expect::Show::Pointer);
}

Expect null() {
  return make([](uint64_t x, const CallArgs&, const CallContext&) { return x == 0; }, "null", Expect::Show::Pointer);
}

// The upper half must be zero, then the low half is compared as signed: between(-1, 5) accepts
// 0xFFFFFFFF, which is -1, as well as 0 and 5.
Expect between(int32_t low, int32_t high) {
  return make(
      [low, high](uint64_t x, const CallArgs&, const CallContext&) {
        return (x >> 32) == 0 && static_cast<int32_t>(x) >= low && static_cast<int32_t>(x) <= high;
      },
      std::to_string(low) + " to " + std::to_string(high), Expect::Show::Decimal);
}

// Compares with the raw slot of the other argument, also when the check itself is on a cell of a
// record.
Expect sameAs(int argument) {
  return make([argument](uint64_t x, const CallArgs& a,
                         const CallContext&) { return x == a.raw(static_cast<size_t>(argument - 1)); },
              "the value of argument " + std::to_string(argument), Expect::Show::Hex);
}

// The sum is made in float and compared exactly: with argument 3 at 10.0 and a delta of 1.5, only
// 11.5 passes.
Expect floatOffset(int argument, float delta) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "argument %d + %g", argument, static_cast<double>(delta));
  return make(
      [argument, delta](uint64_t x, const CallArgs& a, const CallContext&) {
        return (x >> 32) == 0 && asFloat(x) == a.f32(static_cast<size_t>(argument - 1)) + delta;
      },
      buf, Expect::Show::Float);
}

// Passes as soon as one alternative holds; an empty list never does. A found value is shown in the
// manner of the first alternative, so the order given affects messages.
Expect anyOf(std::vector<Expect> alternatives) {
  std::vector<std::string> shown;
  for (const Expect& e : alternatives) shown.push_back(e.expected);
  // Must be read before the capture below moves the alternatives away.
  const Expect::Show how = alternatives.empty() ? Expect::Show::Hex : alternatives.front().show;
  return make(
      [alternatives = std::move(alternatives)](uint64_t x, const CallArgs& a, const CallContext& ctx) {
        for (const Expect& e : alternatives) {
          if (e.holds(x, a, ctx)) return true;
        }
        return false;
      },
      listOf(shown), how);
}

// Cell -1 makes valueOf return the slot itself instead of following it as a pointer.
Check arg(int argument, const std::string& label, Expect expect) {
  return Check{argument, -1, 8, label, std::move(expect)};
}

Check cell(int argument, int c, const std::string& label, Expect expect) {
  return Check{argument, c, 8, label, std::move(expect)};
}

// The width of 4 also scales the index: word 3 lies at byte 12 of the buffer, cell 3 at byte 24 of
// a record.
Check word(int argument, int w, const std::string& label, Expect expect) {
  return Check{argument, w, 4, label, std::move(expect)};
}

// With slots at -1 the count is not compared, though a check on an argument that was not passed
// still fails.
Form form(Caller caller, std::vector<Check> checks) { return Form{caller, -1, std::move(checks)}; }

Form form(Caller caller, int slots, std::vector<Check> checks) { return Form{caller, slots, std::move(checks)}; }

FixedArgRow row(uint64_t hash, const std::string& name, std::vector<Form> forms) {
  return FixedArgRow{hash, name, std::move(forms)};
}

}  // namespace fixed

}  // namespace sim
