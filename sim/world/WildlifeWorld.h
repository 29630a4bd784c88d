#pragma once
// The stand-in world's part that the wildlife natives read and change.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct WildlifeWorld {};

}  // namespace sim
