#pragma once
// What each pass of a plugin costs: its native calls, the allocations and
// the time of the plugin's own code (the natives' answers left out), and on
// request the call stack of every native call, to tell which of the plugin's
// objects made it.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sim {

struct PassStat {
  std::string module;
  std::string state;
  uint32_t natives = 0;
  uint32_t hashes = 0;       // the HASH_STRING calls among them
  uint32_t allocations = 0;  // made by the plugin's code on its script thread
  uint64_t ownNs = 0;        // time in the plugin's code, the natives' answers left out
};

// Return addresses of one native call, innermost first.
using CallStack = std::vector<uintptr_t>;

// Calls per module and state label, summed over the passes.
struct StateCalls {
  uint64_t passes = 0;
  std::map<uint64_t, uint64_t> byNative;
  std::map<std::pair<uint64_t, CallStack>, uint64_t> byStack;  // only with stacks on
};

// Allocations are counted on one thread at a time, while it runs the
// plugin's code; not available where the build cannot see them.
bool allocationCountingAvailable();
void countAllocationsOnThisThread(bool on);
uint64_t countedAllocations();

class PassProfiler {
 public:
  PassProfiler();

  // The plugin's code runs on the calling thread from sliceBegins until
  // sliceEnds, save inside the native calls.
  void sliceBegins();
  void sliceEnds();
  void nativeBegins();
  void nativeEnds(uint64_t hash);
  // The pass just handed back, with the slices it was made of.
  PassStat takePass(const std::string& module, const std::string& state);

  // Records the call stack of every native call from now on.
  void recordStacks() { stacksOn = true; }

  std::map<std::pair<std::string, std::string>, StateCalls> calls;
  // What one reading of the clock costs, taken off the plugin's time once
  // for each native call.
  uint64_t clockNs = 0;

 private:
  using Clock = std::chrono::steady_clock;

  bool inSlice = false;
  bool inNative = false;
  Clock::time_point resumedAt;
  uint64_t ownNs = 0;
  uint64_t allocationsAtStart = 0;
  uint64_t allocations = 0;
  std::vector<uint64_t> sliceNatives;  // the hashes called, in order
  bool stacksOn = false;
  std::vector<CallStack> stacks;
};

}  // namespace sim
