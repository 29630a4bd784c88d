#pragma once
// The stand-in world's part that the payment natives read and change: the
// paymasters who stand at the game's payment locations, the ped the player
// targets, the wanted flag and whether a ped flees.
#include <array>
#include <cstdint>
#include <set>

#include "platform/Types.h"

namespace sim {

struct PaymentWorld {
  bool wanted = false;        // IS_PLAYER_WANTED
  Entity targetedEntity = 0;  // GET_PLAYER_TARGETED_ENTITY, while it exists
  Entity lastPaymaster = 0;   // the paymaster a scenario spawned last
  // Peds that flee on their own, not by a task: IS_PED_STATE_F (the game's
  // IS_PED_FLEEING) reads true for them as for a ped at a flee task.
  std::set<Entity> fleeingOnItsOwn;
};

// The models of the game's paymasters.
inline constexpr std::array<Hash, 4> paymasterModels = {0xE9694F3F, 0x3F0EC349, 0xC606A445, 0x1173F849};

inline constexpr int32_t paymentLocationCount = 12;
// Where the game's payment location of that id stands; (0, 0, 0) for an id
// that is none.
Vector3 paymentLocationPosition(int32_t id);

}  // namespace sim
