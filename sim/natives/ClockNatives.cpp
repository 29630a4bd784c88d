// The game's clock: it runs on with game time at the clock's rate.
#include "sim/Sim.h"

namespace sim {

void registerClockNatives(Sim& sim) {
  World& w = sim.world;
  sim.natives.on(GET_CLOCK_SECONDS, [&w] { return w.clock.clockSeconds(); });
  sim.natives.on(GET_CLOCK_HOURS, [&w] { return w.clock.hours(); });
  // The game takes no time of a negative hour, minute or second.
  sim.natives.on(ADVANCE_CLOCK_TO_TIME, [&w](int32_t hour, int32_t minute, int32_t second) {
    if (hour < 0 || minute < 0 || second < 0) return;
    w.clock.advanceToTime(hour, minute, second);
  });
  sim.onEndOfFrame([&w] { w.clock.run(w.clocks.frameTimeMs); });
}

}  // namespace sim
