/*
 * Copies a fixed table into a map and answers nearest-place and position lookups from it. An id
 * returned by findNearest can be passed straight to getPosition.
 */
#include "world/PaymentLocations.h"

#include <array>

#include "toolkit/GameUtils.h"

namespace {

// By id; the comments say what each lies near.
constexpr std::array<Vector3, 12> paymentLocationTable = {{
    {-180.543f, 629.124f, 114.09f},     // Valentine
    {1521.5f, 439.356f, 90.6807f},      // Emerald Ranch
    {2931.73f, 1283.24f, 44.6528f},     // Annesburg
    {2985.22f, 568.669f, 44.6279f},     // Van Horn
    {2749.14f, -1400.79f, 46.1927f},    // Saint Denis
    {1233.22f, -1297.11f, 76.9048f},    // Rhodes
    {-1298.77f, 401.872f, 95.3839f},    // Wallace Station
    {-1765.09f, -383.61f, 157.737f},    // Strawberry
    {-1095.53f, -575.422f, 82.4099f},   // Riggs Station
    {-875.477f, -1328.74f, 43.958f},    // Blackwater
    {-3729.61f, -2603.14f, -12.9377f},  // Armadillo
    {-5230.35f, -3468.04f, -20.5129f},  // Benedict Point
}};

}  // namespace

PaymentLocations::PaymentLocations() {
  for (size_t id = 0; id < paymentLocationTable.size(); ++id) {
    // The row index becomes the id, 0 for Valentine to 11 for Benedict Point, so reordering the
    // table changes what an id means.
    locations.emplace(static_cast<int32_t>(id), paymentLocationTable[id]);
  }
}

int32_t PaymentLocations::findNearest(const Vector3& position) const {
  // Relies on the constructor having filled the map. Starting from a real entry gives a valid id
  // even when no distance compares, as with NaN.
  auto first = locations.begin();
  int32_t bestId = first->first;
  float best = distanceBetweenPoints(position, first->second);
  for (const auto& [id, location] : locations) {
    float d = distanceBetweenPoints(location, position);
    if (d < best) {
      best = d;
      bestId = id;
    }
  }
  return bestId;
}

Vector3 PaymentLocations::getPosition(int32_t id) const {
  auto it = locations.find(id);
  return it == locations.end() ? Vector3() : it->second;
}
