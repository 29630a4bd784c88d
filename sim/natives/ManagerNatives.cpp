// The game's mission flag, which the jobs manager and the missions switch.
#include "sim/Sim.h"

namespace sim {

void registerManagerNatives(Sim& sim) {
  World& w = sim.world;
  sim.natives.on(SET_MISSION_ACTIVE_FLAG, [&w](bool active) { w.player.missionActive = active; });
}

}  // namespace sim
