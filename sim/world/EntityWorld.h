#pragma once
// The stand-in world's part that the entity natives read and change.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct EntityWorld {};

}  // namespace sim
