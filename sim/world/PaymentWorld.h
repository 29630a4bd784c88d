#pragma once
// The stand-in world's part that the payment natives read and change.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct PaymentWorld {};

}  // namespace sim
