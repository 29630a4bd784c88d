#pragma once
// The stand-in world's part that the board natives read and change.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct BoardWorld {};

}  // namespace sim
