/*
 * Ends item interactions, at once on a task clear or when the put-away clip has played, and drops
 * blackboard values past their time.
 */
#include "sim/world/PosterWorld.h"

#include "sim/World.h"

namespace sim {

void endInteractionNow(World& world, Ped ped) {
  auto it = world.posters.interactions.find(ped);
  if (it == world.posters.interactions.end() || !it->second.holding) return;
  it->second.holding = false;
  it->second.puttingAway = false;
  it->second.endFrame = world.clocks.frame;
  ++world.posters.endedByTaskClear;
}

void endPosterFrame(World& world) {
  PosterWorld& p = world.posters;
  for (auto& [ped, board] : p.blackboards) {
    std::erase_if(board, [&](const auto& b) {
      // The signed difference keeps this right when the 32-bit timer wraps: `until` 0xFFFFFFF0 and
      // timer 0x10 give 32, so the value goes.
      return !b.second.forGood && static_cast<int32_t>(world.clocks.gameTimer - b.second.until) >= 0;
    });
  }
  for (auto& [ped, i] : p.interactions) {
    if (!i.puttingAway || static_cast<int32_t>(world.clocks.gameTimer - i.puttingAwayUntil) < 0) continue;
    i.puttingAway = false;
    i.holding = false;
    i.endFrame = world.clocks.frame;
    ++p.interactionsEnded;
  }
}

}  // namespace sim
