#pragma once
// The stand-in world's part about the player character beyond the ped entity:
// what the player can do and see.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;

// The game's unarmed weapon: what an empty hand holds.
inline constexpr Hash unarmedWeapon = 0xA2719263;

// A prompt group shown under a title in one frame.
struct ShownPromptGroup {
  uint32_t group = 0;
  std::string title;
  uint64_t frame = 0;
};

struct NamedEffect {
  bool active = false;
  uint32_t plays = 0;     // started while it was not playing
  uint32_t restarts = 0;  // started again while it was playing
  uint32_t stops = 0;
};

struct PlayerWorld {
  // The game's one mission flag (SET_MISSION_ACTIVE_FLAG sets it,
  // IS_GAME_STATE_A reads it), whichever script's mission it is.
  bool missionActive = false;
  // SET_PLAYER_CONTROL: whether the player steers the character.
  bool control = true;
  uint32_t controlChanges = 0;
  // The game's cover states of the player, which the stand-in has no model
  // for: IS_PED_STATE_B in cover, IS_PED_STATE_C going into cover. The
  // other ped states follow the world (onFoot and the like below).
  bool inCover = false;
  bool goingIntoCover = false;
  // PED_WEAPON_STEP_A calls: the weapons put away.
  uint32_t holsters = 0;
  // Screen effects by name, kept once started.
  std::map<std::string, NamedEffect> effects;
  // Entities in the game's entity mask now, with the mask and intensity
  // asked; the player sees them highlighted only while the mask is on.
  struct Highlight {
    int32_t style = 0;
    float strength = 0.0f;
  };
  std::map<Entity, Highlight> highlights;
  bool entityMaskOn = false;
  uint32_t highlightsOfNothing = 0;  // asked for an entity that is not there
  // Prompt groups shown in the frame now running and the one before.
  std::map<uint32_t, ShownPromptGroup> groupsShown;
  // The game's interface calls of the board view: every other interface app
  // closed at once (UI_FRAME_CALL_A), the entity mask switched on and off.
  uint64_t uiAppsClosedFrame = 0;
  uint32_t uiAppsClosed = 0;
  uint32_t entityMaskEnables = 0;
  uint32_t entityMaskDisables = 0;
};

// IS_PED_STATE_A, the game's IS_PED_ON_FOOT: not mounted, not in a vehicle.
bool pedOnFoot(const World& world, Ped ped);
// IS_PED_STATE_D, IS_PED_RUNNING_TASK_ITEM_INTERACTION: an item in hand.
bool pedInItemInteraction(const World& world, Ped ped);
// IS_PED_STATE_E, IS_PED_DEAD_OR_DYING.
bool pedDeadOrDying(const World& world, Ped ped);
// The ped gets on the mount (SET_PED_ONTO_MOUNT); false when either is no
// living ped.
bool putOnMount(World& world, Ped ped, Ped mount);
// What the natives left on the player that lasts until a script undoes it:
// the tasks still running on him, his mount, invincibility, everyone
// ignoring him, a cap on his move rate, the styles of his walk, his control
// taken, what he wears, values on his blackboard, the cinematic mode, HUD
// contexts, the highest wanted level, his invincible horse, the vehicle he
// owns. One line each, none for a free player.
std::vector<std::string> leftOnPlayer(const World& world);
// The prompt group shown in the frame that ran last, or null.
const ShownPromptGroup* shownGroup(const World& world, uint32_t group);
// Any prompt group shown under `title` in the frame that ran last, or null.
const ShownPromptGroup* shownGroupTitled(const World& world, const std::string& title);
bool effectActive(const World& world, const std::string& name);
// The highlights the player sees now: none while the entity mask is off.
std::vector<Entity> shownHighlights(const World& world);

}  // namespace sim
