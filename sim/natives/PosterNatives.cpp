// Items in a ped's hands (the taken poster read in the player's hands), the
// named context calls on peds, and setting the clock.
#include "sim/Sim.h"

namespace sim {

void registerPosterNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  PosterWorld& p = w.posters;

  // The game hands nothing to a ped that is not there, nor an item that is
  // not; a new interaction takes the place of the one before.
  n.on(START_ITEM_INTERACTION,
       [&w, &p](Ped ped, Hash itemKind, Entity item, Hash slot, Hash clip, int32_t, int32_t, float) {
         const SimEntity* holder = w.entities.find(ped);
         if (!holder || holder->kind != EntityKind::Ped || !w.entities.exists(item)) {
           ++p.refusedStarts;
           return;
         }
         ++p.interactionsStarted;
         ItemInteraction& i = p.interactions[ped];
         i = ItemInteraction{};
         i.item = item;
         i.itemKind = itemKind;
         i.slot = slot;
         i.clip = clip;
         i.holding = true;
         i.startFrame = w.clocks.frame;
       });
  // The game's _SET_ITEM_INTERACTION_STATE: the interaction goes on to the
  // clip that puts the item away, and ends when it has played.
  n.on(END_ITEM_INTERACTION, [&w, &p](Ped ped, Hash clip, int32_t) {
    auto it = p.interactions.find(ped);
    if (it == p.interactions.end() || !it->second.holding) {
      ++p.endsWithoutItem;
      return;
    }
    if (it->second.puttingAway) return;
    it->second.puttingAway = true;
    it->second.puttingAwayUntil = w.clocks.gameTimer + p.putAwayMs;
    it->second.clip = clip;
  });
  // (ped, name, value, seconds it is kept; -1 for good).
  n.on(PED_NAMED_CONTEXT_CALL_A, [&w, &p](Ped ped, const char* name, int32_t value, int32_t seconds) {
    p.namedContextCalls.push_back({ped, name ? name : "", value, seconds});
    if (!name) return;
    BlackboardBool& b = p.blackboards[ped][name];
    b.value = value != 0;
    b.forGood = seconds < 0;
    b.until = w.clocks.gameTimer + static_cast<uint32_t>(seconds) * 1000u;
  });
  // The game takes no time that a clock cannot show.
  n.on(SET_CLOCK_TIME, [&w, &p](int32_t hour, int32_t minute, int32_t second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return;
    p.clockSets.push_back({hour, minute, second});
    w.clock.setTimeOfDay(hour, minute, second);
  });
  sim.onEndOfFrame([&w] { endPosterFrame(w); });
}

}  // namespace sim
