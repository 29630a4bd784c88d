#pragma once
// The stand-in world's part about the player character beyond the ped entity:
// what the player can do and see.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct PlayerWorld {
  bool missionActive = false;  // the game's mission flag
};

}  // namespace sim
