/*
 * Measures a plugin's own time and allocations by stopping the clock and the counter when a native
 * call begins and starting them again when it ends. Slices add up until takePass turns them into
 * one PassStat, adds the calls to the totals of the module and state, and clears the sums for the
 * next pass.
 */
#include "sim/Profile.h"

#include <algorithm>

#include "platform/Natives.h"

#if defined(__linux__)
#include <execinfo.h>
#endif

namespace sim {

namespace {

constexpr int maxFrames = 64;

uint64_t measureClockNs() {
  using Clock = std::chrono::steady_clock;
  std::vector<uint64_t> costs;
  for (int i = 0; i < 201; ++i) {
    auto a = Clock::now();
    auto b = Clock::now();
    costs.push_back(static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(b - a).count()));
  }
  // Takes the median, the 101st of 201 samples in order, so a few interrupted readings do not
  // raise the result.
  std::nth_element(costs.begin(), costs.begin() + 100, costs.end());
  return costs[100];
}

CallStack captureStack() {
  CallStack stack;
#if defined(__linux__)
  void* frames[maxFrames];
  int n = backtrace(frames, maxFrames);
  // The first two are this function and the profiler's own caller.
  for (int i = 2; i < n; ++i) stack.push_back(reinterpret_cast<uintptr_t>(frames[i]));
#endif
  return stack;
}

}  // namespace

PassProfiler::PassProfiler() : clockNs(measureClockNs()) {
  sliceNatives.reserve(4096);
#if defined(__linux__)
  // The unwinder loads on its first use; not in the middle of a pass.
  void* frames[4];
  backtrace(frames, 4);
#endif
}

void PassProfiler::sliceBegins() {
  inSlice = true;
  inNative = false;
  resumedAt = Clock::now();
  countAllocationsOnThisThread(true);
}

void PassProfiler::sliceEnds() {
  if (!inSlice) return;
  countAllocationsOnThisThread(false);
  // A slice that ends inside a native has already had its time booked by nativeBegins.
  if (!inNative) ownNs += static_cast<uint64_t>((Clock::now() - resumedAt) / std::chrono::nanoseconds(1));
  inSlice = false;
}

void PassProfiler::nativeBegins() {
  if (!inSlice || inNative) return;
  countAllocationsOnThisThread(false);
  ownNs += static_cast<uint64_t>((Clock::now() - resumedAt) / std::chrono::nanoseconds(1));
  inNative = true;
}

void PassProfiler::nativeEnds(uint64_t hash) {
  if (!inSlice) return;
  // Booked while allocation counting is still off and the clock not yet restarted, so growing
  // these lists is not charged to the plugin.
  sliceNatives.push_back(hash);
  if (stacksOn) stacks.push_back(captureStack());
  inNative = false;
  resumedAt = Clock::now();
  countAllocationsOnThisThread(true);
}

PassStat PassProfiler::takePass(const std::string& module, const std::string& state) {
  PassStat pass;
  pass.module = module;
  pass.state = state;
  pass.natives = static_cast<uint32_t>(sliceNatives.size());
  pass.hashes = static_cast<uint32_t>(std::count(sliceNatives.begin(), sliceNatives.end(), HASH_STRING.hash));
  const uint64_t allocated = countedAllocations();
  pass.allocations = static_cast<uint32_t>(allocated - allocationsAtStart);
  allocationsAtStart = allocated;
  // Each native call reads the clock twice; about one reading's cost falls
  // into the plugin's time.
  const uint64_t clockCost = clockNs * pass.natives;
  // Clamped at zero: with a clock cost of 25 ns and 10 natives, 250 ns come off, and a measured
  // 200 ns would otherwise wrap to a huge unsigned value.
  pass.ownNs = ownNs > clockCost ? ownNs - clockCost : 0;
  ownNs = 0;

  StateCalls& c = calls[{module, state}];
  ++c.passes;
  for (size_t i = 0; i < sliceNatives.size(); ++i) {
    ++c.byNative[sliceNatives[i]];
    if (i < stacks.size()) ++c.byStack[{sliceNatives[i], std::move(stacks[i])}];
  }
  sliceNatives.clear();
  stacks.clear();
  return pass;
}

}  // namespace sim
