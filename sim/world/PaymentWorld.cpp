/*
 * Turns a payment location id into its position through a fixed table, where the row number is the
 * id, so the order of the rows matters.
 */
#include "sim/world/PaymentWorld.h"

#include <cstddef>

namespace sim {

namespace {

// The game world's payment locations, by id.
constexpr std::array<Vector3, paymentLocationCount> locations = {
    Vector3(-180.543f, 629.124f, 114.09f),    Vector3(1521.5f, 439.356f, 90.6807f),
    Vector3(2931.73f, 1283.24f, 44.6528f),    Vector3(2985.22f, 568.669f, 44.6279f),
    Vector3(2749.14f, -1400.79f, 46.1927f),   Vector3(1233.22f, -1297.11f, 76.9048f),
    Vector3(-1298.77f, 401.872f, 95.3839f),   Vector3(-1765.09f, -383.61f, 157.737f),
    Vector3(-1095.53f, -575.422f, 82.4099f),  Vector3(-875.477f, -1328.74f, 43.958f),
    Vector3(-3729.61f, -2603.14f, -12.9377f), Vector3(-5230.35f, -3468.04f, -20.5129f),
};

}  // namespace

// Ids 0 to 11 are valid; the check comes before the cast, which would turn -1 into a huge index.
Vector3 paymentLocationPosition(int32_t id) {
  if (id < 0 || id >= paymentLocationCount) return Vector3();
  return locations[static_cast<size_t>(id)];
}

}  // namespace sim
