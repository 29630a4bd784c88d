#include "world/PaymentLocations.h"

#include <gtest/gtest.h>

#include <utility>

#include "toolkit/GameUtils.h"

namespace {

TEST(PaymentLocationsTest, NearestLocation) {
  PaymentLocations locations;
  for (int32_t id = 0; id < 12; ++id) {
    Vector3 at = locations.getPosition(id);
    ASSERT_FALSE(at.isZero()) << id;
    EXPECT_EQ(locations.findNearest(at), id);
    EXPECT_EQ(locations.findNearest(at + Vector3(8.0f, -6.0f, 1.0f)), id);
  }
  struct Case {
    const char* what;
    Vector3 position;
    int32_t want;
  } cases[] = {
      {"Valentine's main street", {-231.0f, 703.0f, 113.0f}, 0},
      {"far to the north-east", {100000.0f, 100000.0f, 0.0f}, 2},
      {"far to the south-west", {-100000.0f, -100000.0f, 0.0f}, 11},
  };
  for (const Case& c : cases) EXPECT_EQ(locations.findNearest(c.position), c.want) << c.what;
}

// A point as near to a as to b, as the game measures: near the halfway
// point, where float rounding allows.
bool equallyNear(const Vector3& a, const Vector3& b, Vector3& found) {
  Vector3 halfway = (a + b) * 0.5f;
  for (int i = -40; i <= 40; ++i) {
    for (int j = -40; j <= 40; ++j) {
      Vector3 p = halfway;
      p.x += static_cast<float>(i) * 0.0002f;
      p.y += static_cast<float>(j) * 0.0002f;
      if (distanceBetweenPoints(p, a) == distanceBetweenPoints(p, b)) {
        found = p;
        return true;
      }
    }
  }
  return false;
}

TEST(PaymentLocationsTest, EquallyNearLocationsGiveTheLowerId) {
  PaymentLocations locations;
  // Between Annesburg's (2) and Van Horn's (3), and between Riggs Station's
  // (8) and Blackwater's (9); nothing else is near.
  for (auto [low, high] : {std::pair{2, 3}, std::pair{8, 9}}) {
    Vector3 p;
    ASSERT_TRUE(equallyNear(locations.getPosition(low), locations.getPosition(high), p)) << low;
    EXPECT_EQ(locations.findNearest(p), low);
  }
}

// Every row as published, written out here rather than read from the table.
TEST(PaymentLocationsTest, PositionById) {
  PaymentLocations locations;
  const Vector3 rows[] = {
      {-180.543f, 629.124f, 114.09f},  {1521.5f, 439.356f, 90.6807f},     {2931.73f, 1283.24f, 44.6528f},
      {2985.22f, 568.669f, 44.6279f},  {2749.14f, -1400.79f, 46.1927f},   {1233.22f, -1297.11f, 76.9048f},
      {-1298.77f, 401.872f, 95.3839f}, {-1765.09f, -383.61f, 157.737f},   {-1095.53f, -575.422f, 82.4099f},
      {-875.477f, -1328.74f, 43.958f}, {-3729.61f, -2603.14f, -12.9377f}, {-5230.35f, -3468.04f, -20.5129f},
  };
  for (int32_t id = 0; id < 12; ++id) EXPECT_EQ(locations.getPosition(id), rows[id]) << id;
  for (int32_t id : {12, -1, 1000, INT32_MIN}) EXPECT_TRUE(locations.getPosition(id).isZero()) << id;
}

}  // namespace
