#pragma once
// The stand-in world's part that the poster view and the developer tools
// read and change: items peds take up in their hands with the game's item
// interactions, the named context calls on peds, and the time the clock was
// set to.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;

// A ped's item interaction: the prop in its hands and the clip it plays.
struct ItemInteraction {
  Entity item = 0;
  Hash itemKind = 0;
  Hash slot = 0;  // where the ped holds it: "PrimaryItem"
  Hash clip = 0;  // the clip of the start, then that of the end
  // From the start until the end's clip has played: the item is in the
  // ped's hands and the game counts the interaction as running.
  bool holding = false;
  bool puttingAway = false;  // the end's clip plays until `puttingAwayUntil`
  uint32_t puttingAwayUntil = 0;
  uint64_t startFrame = 0;
  uint64_t endFrame = 0;
};

struct NamedContextCall {
  Ped ped = 0;
  std::string name;
  int32_t a = 0;
  int32_t b = 0;
};

// A value on a ped's blackboard, kept until the game timer reaches
// `until`, or for good.
struct BlackboardBool {
  bool value = false;
  bool forGood = true;
  uint32_t until = 0;
};

struct ClockSet {
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
};

struct PosterWorld {
  // How long the end's clip of an item interaction plays: the game's
  // document clip puts the paper away in about a second.
  uint32_t putAwayMs = 1000;
  // The latest interaction of each ped, kept after it ended.
  std::map<Ped, ItemInteraction> interactions;
  uint32_t interactionsStarted = 0;
  uint32_t interactionsEnded = 0;
  // Starts the game refused (no such ped or item) and ends with nothing in
  // hand: both are faults of the caller.
  uint32_t refusedStarts = 0;
  uint32_t endsWithoutItem = 0;
  // Interactions a clear of the ped's tasks ended at once, item and all.
  uint32_t endedByTaskClear = 0;
  std::vector<NamedContextCall> namedContextCalls;  // oldest first
  // PED_NAMED_CONTEXT_CALL_A, the game's _SET_PED_BLACKBOARD_BOOL.
  std::map<Ped, std::map<std::string, BlackboardBool>> blackboards;
  std::vector<ClockSet> clockSets;  // oldest first
};

// The ped's interaction ends at once: its tasks were cleared.
void endInteractionNow(World& world, Ped ped);
// Interactions whose end's clip has played end.
void endPosterFrame(World& world);

}  // namespace sim
