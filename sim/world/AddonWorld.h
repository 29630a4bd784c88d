#pragma once
// The stand-in world's part that the addon natives read and change.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct AddonWorld {};

}  // namespace sim
