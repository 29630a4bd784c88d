#pragma once
// The stand-in world's part that the event natives read and change.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct EventWorld {};

}  // namespace sim
