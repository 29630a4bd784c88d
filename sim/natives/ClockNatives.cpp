// The game's clock: it runs on with game time at the clock's rate.
#include "sim/Sim.h"

namespace sim {

void registerClockNatives(Sim& sim) {
  World& w = sim.world;
  sim.natives.on(GET_CLOCK_SECONDS, [&w] { return w.clock.clockSeconds(); });
  sim.onEndOfFrame([&w] { w.clock.run(w.clocks.frameTimeMs); });
}

}  // namespace sim
