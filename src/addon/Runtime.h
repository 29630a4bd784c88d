#pragma once
// The add-on's one pseudo-random generator and the clocks that seed it. All
// its choices go through here, so that a host that fixes the tick count
// fixes every draw, and both builds draw the same numbers.
#include <cstdint>

namespace ExtraWork {

// Milliseconds since the system started (the Windows tick count).
uint32_t tickCount();
// The current time in whole seconds, as the reseeds of the jobs read it.
uint32_t timeSeconds();

// The Windows runtime's srand and rand: 15 bits a draw, from 0 to 32767.
// Reproduced here so the Linux build draws the very same sequence.
void seedRandom(uint32_t seed);
int32_t nextRandom();

// Draws which of the first `count` entries stay open: each is dropped with
// even odds when there are two or more. When the draw drops them all, one
// chosen at random is opened again, since a job without an open entry could
// never end. Entries from `count` on are left as they are.
void drawOpenEntries(bool* done, int32_t count);

}  // namespace ExtraWork
