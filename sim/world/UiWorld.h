#pragma once
// The stand-in world's part that the ui natives read and change.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct UiWorld {};

}  // namespace sim
