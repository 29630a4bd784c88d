// The game's mission flag: the jobs manager sets it while a job runs, the
// missions clear it, and the board blips and the inspect prompt read it.
#include "sim/Sim.h"

namespace sim {

void registerManagerNatives(Sim& sim) {
  World& w = sim.world;
  sim.natives.on(SET_MISSION_ACTIVE_FLAG, [&w](bool active) { w.player.missionActive = active; });
  sim.natives.on(IS_GAME_STATE_A, [&w]() { return w.player.missionActive; });
}

}  // namespace sim
