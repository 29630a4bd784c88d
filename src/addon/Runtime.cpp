#include "addon/Runtime.h"

#include "platform/WinApi.h"

namespace ExtraWork {

namespace {
uint32_t randomState = 1;
}  // namespace

uint32_t tickCount() { return platform::tickCount(); }

// Whole seconds of the tick count: a seed that changes from session to
// session like the calendar time, read from the one clock a host can fix.
uint32_t timeSeconds() { return tickCount() / 1000; }

void seedRandom(uint32_t seed) { randomState = seed; }

int32_t nextRandom() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int32_t>((randomState >> 16) & 0x7FFF);
}

void drawOpenEntries(bool* done, int32_t count) {
  if (!done || count <= 0) return;
  const int32_t half = count / 2;
  bool anyOpen = false;
  for (int32_t i = 0; i < count; ++i) {
    if (half > 0) done[i] = nextRandom() % 2 != 0;
    anyOpen = anyOpen || !done[i];
  }
  if (!anyOpen) done[nextRandom() % count] = false;
}

}  // namespace ExtraWork
