#pragma once
// The arguments the plugins must pass as fixed values: format codes, flags,
// styles, radii, modes, record cells, event queues and the like. The game
// reads them as given, so a wrong one (a format code of 11 blanks every text)
// fails nothing in a stand-in that ignores it; here every native call is held
// against the table and a mismatch ends the run.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "sim/NativeRegistry.h"

namespace sim {

class Sim;

// Who calls: the module of the running script, or "host" outside a script.
// Anything but "Varnet" and "ExtraWork" (a unit test's own thread or script)
// may run either plugin's code and is held to the forms of both.
struct CallContext {
  std::string module;
  uint32_t playerPed = 0;
  const Sim* sim = nullptr;  // for text values; may be null
};

// How one argument (or one cell of the record it points to) is held.
struct Expect {
  std::function<bool(uint64_t value, const CallArgs& args, const CallContext& ctx)> holds;
  std::string expected;  // what the table wants, in words
  enum class Show { Decimal, Hex, Float, Text, TextValue, Pointer } show = Show::Decimal;
};

struct Check {
  int argument = 0;   // 1-based, as the game counts its parameters (a position is three)
  int cell = -1;      // the cell of the record the argument points to, or -1
  int cellBytes = 8;  // 8-byte cells, or 4-byte words of an event payload
  std::string label;
  Expect expect;
};

enum class Caller { Any, Varnet, ExtraWork };

struct Form {
  Caller caller = Caller::Any;
  int slots = -1;  // for natives whose argument list varies; -1 any
  std::vector<Check> checks;
};

struct FixedArgRow {
  uint64_t hash = 0;
  std::string name;
  std::vector<Form> forms;
};

// The table, one row per native with fixed arguments.
const std::vector<FixedArgRow>& fixedArgTable();

// What is wrong with a call, or an empty text when it passes (or the native
// has no row, or its check is switched off).
std::string fixedArgMismatch(uint64_t hash, const CallArgs& args, const CallContext& ctx);

// Ends the run, exit code 2, when the call does not pass.
void checkFixedArgs(const Sim& sim, uint64_t hash, const CallArgs& args);

// Prints the table (varnet-sim --fixed-args).
void printFixedArgTable(std::FILE* out);

// The words the table is written in.
namespace fixed {
Expect is(int32_t value);
Expect hex(uint32_t value);
Expect hashOf(const std::string& name);
Expect oneOf(const std::vector<int32_t>& values);
Expect hashOneOf(const std::vector<std::string>& names);
Expect flt(float value);
Expect text(const std::string& value);
Expect textOneOf(const std::vector<std::string>& values);
// A text value the game made, reading as one of these.
Expect textValueOneOf(const std::vector<std::string>& values);
Expect player();     // the player's ped
Expect notPlayer();  // any ped but the player's
Expect pointer();    // by reference, not a handle or a value
Expect null();
Expect between(int32_t low, int32_t high);  // both included
Expect sameAs(int argument);                // the same value as that argument
Expect floatOffset(int argument, float delta);
Expect anyOf(std::vector<Expect> alternatives);

Check arg(int argument, const std::string& label, Expect expect);
// Cell `cell` (from 0) of the record of 8-byte cells that `argument` points to.
Check cell(int argument, int cell, const std::string& label, Expect expect);
// Word `word` (from 0) of the buffer of 32-bit words that `argument` points to.
Check word(int argument, int word, const std::string& label, Expect expect);

Form form(Caller caller, std::vector<Check> checks);
Form form(Caller caller, int slots, std::vector<Check> checks);
FixedArgRow row(uint64_t hash, const std::string& name, std::vector<Form> forms);
template <uint64_t H, typename S>
FixedArgRow row(native::Native<H, S>, std::vector<Form> forms) {
  return row(H, nativeName(H), std::move(forms));
}
}  // namespace fixed

// Switches the check off for one native while it lives. Only for a unit test
// that deliberately passes values of its own to a helper.
class FixedArgsOff {
 public:
  explicit FixedArgsOff(uint64_t hash);
  template <uint64_t H, typename S>
  explicit FixedArgsOff(native::Native<H, S>) : FixedArgsOff(H) {}
  ~FixedArgsOff();
  FixedArgsOff(const FixedArgsOff&) = delete;
  FixedArgsOff& operator=(const FixedArgsOff&) = delete;

 private:
  uint64_t hash;
};

}  // namespace sim
