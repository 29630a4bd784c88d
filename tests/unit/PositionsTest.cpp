/*
 * Checks the vector arithmetic and the position helpers against a simulated world: distances,
 * directions, points on a circle, ground height, road nodes, map zones and the aimed entity.
 * Expected values are worked out by hand from simple geometry. The world is shared by all tests,
 * so those that change the ground, the road nodes, the zone query or the player's position put
 * them back before they end.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "frame/Globals.h"
#include "platform/Natives.h"
#include "sim/Sim.h"
#include "toolkit/GameUtils.h"

namespace {

sim::World& world() { return sim::Sim::get().world; }

Entity spawnAt(const Vector3& at, float heading) {
  return world().entities.spawn(sim::EntityKind::Ped, 1, at, heading, "").handle;
}

float length(const Vector3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

TEST(PositionsTest, VectorArithmetic) {
  Vector3 a(1.0f, -2.0f, 3.5f), b(0.5f, 4.0f, -1.0f);
  EXPECT_EQ(a + b, Vector3(1.5f, 2.0f, 2.5f));
  EXPECT_EQ(a - b, Vector3(0.5f, -6.0f, 4.5f));
  EXPECT_EQ(a * 2.0f, Vector3(2.0f, -4.0f, 7.0f));
  EXPECT_EQ(2.0f * a, a * 2.0f);
  EXPECT_TRUE(Vector3().isZero());
  // The zero test is exact and has no tolerance: negative zero passes because it compares equal to
  // zero, while a value as small as 1e-30 does not.
  EXPECT_TRUE(Vector3(-0.0f, 0.0f, 0.0f).isZero());
  EXPECT_FALSE(Vector3(0.0f, 0.0f, 1e-30f).isZero());
}

// Numbers are written with six significant digits and without trailing zeros, so 123.4567 becomes
// 123.457. Very large and very small values switch to exponent form, which anything that reads
// such text back has to accept.
TEST(PositionsTest, VectorText) {
  struct Case {
    Vector3 v;
    const char* text;
  } cases[] = {
      {{0.5f, -2.0f, 123.4567f}, "0.5,-2,123.457"},
      {{0.0f, 0.0f, 0.0f}, "0,0,0"},
      {{-272.5f, 805.25f, 119.7f}, "-272.5,805.25,119.7"},
      {{1e7f, 1.5e-7f, 2763.07f}, "1e+07,1.5e-07,2763.07"},
  };
  for (const Case& c : cases) EXPECT_EQ(vector3ToString(c.v), c.text);
}

TEST(PositionsTest, DistancesInAllForms) {
  Entity a = spawnAt({10.0f, 20.0f, 5.0f}, 0.0f);
  Entity b = spawnAt({13.0f, 24.0f, 5.0f}, 0.0f);
  Vector3 p(10.0f, 20.0f, 17.0f);
  // All three axes count: 4 + 9 + 36 is 49, whose root is 7. The entities below differ by 3 and 4
  // on the ground, giving 5, and the point lies 12 straight above the first entity.
  EXPECT_FLOAT_EQ(distanceBetweenPoints({0, 0, 0}, {2, 3, 6}), 7.0f);
  EXPECT_FLOAT_EQ(distanceBetweenEntities(a, b), 5.0f);
  EXPECT_FLOAT_EQ(distanceEntityToPoint(a, p), 12.0f);
  EXPECT_FLOAT_EQ(distancePointToEntity(p, a), 12.0f);
  EXPECT_EQ(getEntityPosition(b), Vector3(13.0f, 24.0f, 5.0f));
  // A handle that is gone stands at the origin, as the game answers.
  sim::deleteEntity(world(), b);
  EXPECT_TRUE(getEntityPosition(b).isZero());
}

// Heading 0 looks along positive y and grows counterclockwise, so 90 looks along negative x. The
// right vector is always a quarter turn clockwise from forward, and up stays vertical while the
// entity is level.
TEST(PositionsTest, DirectionsAgreeWithTheHeading) {
  struct Case {
    float heading;
    Vector3 forward, right;
  } cases[] = {
      {0.0f, {0, 1, 0}, {1, 0, 0}},
      {90.0f, {-1, 0, 0}, {0, 1, 0}},
      {180.0f, {0, -1, 0}, {-1, 0, 0}},
      {-90.0f, {1, 0, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    Entity e = spawnAt({0, 0, 0}, c.heading);
    Vector3 f = getForwardVector(e), r = getRightVector(e), u = getUpVector(e);
    // The tolerance is needed because sines and cosines of right angles do not come out as exact
    // zeros in float.
    for (auto [got, want] : {std::pair{f, c.forward}, std::pair{r, c.right}, std::pair{u, Vector3(0, 0, 1)}}) {
      EXPECT_NEAR(got.x, want.x, 1e-5f) << c.heading;
      EXPECT_NEAR(got.y, want.y, 1e-5f) << c.heading;
      EXPECT_NEAR(got.z, want.z, 1e-5f) << c.heading;
    }
  }
  // A tilted entity keeps the three directions at right angles.
  Entity tilted = spawnAt({0, 0, 0}, 30.0f);
  // spawnAt() takes a heading only, so the pitch is written straight into the simulated entity.
  world().entities.find(tilted)->rotation.x = 20.0f;
  Vector3 f = getForwardVector(tilted), r = getRightVector(tilted), u = getUpVector(tilted);
  EXPECT_NEAR(dot(f, r), 0.0f, 1e-5f);
  EXPECT_NEAR(dot(f, u), 0.0f, 1e-5f);
  EXPECT_NEAR(length(u), 1.0f, 1e-5f);
}

// The right vector follows the yaw and the roll (the rotation's z and y);
// the pitch (x) plays no part.
TEST(PositionsTest, TheRightVectorLeansWithTheRoll) {
  // Each expected vector is (cos roll * cos yaw, cos roll * sin yaw, -sin roll). A roll of 30 and
  // a yaw of 90 give (0, 0.866, -0.5). Pitches of 45 and 80 appear in the last two rows to show
  // that they change nothing.
  struct Case {
    Vector3 rotation;
    Vector3 right;
  } cases[] = {
      {{0.0f, 30.0f, 0.0f}, {0.8660254f, 0.0f, -0.5f}},
      {{0.0f, 30.0f, 90.0f}, {0.0f, 0.8660254f, -0.5f}},
      {{45.0f, -60.0f, 180.0f}, {-0.5f, 0.0f, 0.8660254f}},
      {{80.0f, 90.0f, 30.0f}, {0.0f, 0.0f, -1.0f}},
  };
  for (const Case& c : cases) {
    Entity e = spawnAt({0, 0, 0}, 0.0f);
    world().entities.find(e)->rotation = c.rotation;
    Vector3 r = getRightVector(e);
    EXPECT_NEAR(r.x, c.right.x, 1e-5f) << c.rotation.y << " " << c.rotation.z;
    EXPECT_NEAR(r.y, c.right.y, 1e-5f) << c.rotation.y << " " << c.rotation.z;
    EXPECT_NEAR(r.z, c.right.z, 1e-5f) << c.rotation.y << " " << c.rotation.z;
  }
}

TEST(PositionsTest, RandomPointOnCircle) {
  auto& ew = world().entities;
  ew.ground = {};
  ew.ground.height = 50.0f;
  Vector3 centre(100.0f, -40.0f, 60.0f);
  // A quarter turn of the game's number is a quarter of the circle.
  ew.random.forceFloat(0.25f);
  Vector3 p = randomPointOnCircle(centre, 8.0f, false);
  EXPECT_NEAR(p.x, 100.0f, 1e-3f);
  EXPECT_NEAR(p.y, -32.0f, 1e-3f);
  // The point is lifted 0.3 above the centre's height of 60 when no ground is asked for.
  EXPECT_FLOAT_EQ(p.z, 60.3f);
  for (float u : {0.0f, 0.1f, 0.5f, 0.77f, 0.999f}) {
    ew.random.forceFloat(u);
    Vector3 q = randomPointOnCircle(centre, 8.0f, false);
    EXPECT_NEAR(std::hypot(q.x - centre.x, q.y - centre.y), 8.0f, 1e-3f) << u;
  }

  // Half a turn puts the point at (92, -40), which is where the failing probe is placed next. A
  // forced number serves one draw, so it has to be queued again for each call.
  ew.random.forceFloat(0.5f);
  EXPECT_FLOAT_EQ(randomPointOnCircle(centre, 8.0f, true).z, 50.0f);
  // Where the probe finds no ground the point keeps its own height.
  ew.ground.probeFails.push_back({92.0f, -40.0f, 1.0f});
  ew.random.forceFloat(0.5f);
  Vector3 q = randomPointOnCircle(centre, 8.0f, true);
  EXPECT_NEAR(q.x, 92.0f, 1e-3f);
  EXPECT_FLOAT_EQ(q.z, 60.3f);
  ew.ground = {};
}

TEST(PositionsTest, GroundPosition) {
  auto& ew = world().entities;
  ew.ground = {};
  ew.ground.height = 12.5f;
  EXPECT_EQ(getGroundPosition({3.0f, 4.0f, 40.0f}), Vector3(3.0f, 4.0f, 12.5f));
  // Below the ground, or where a probe fails, the position stays as given.
  EXPECT_EQ(getGroundPosition({3.0f, 4.0f, 2.0f}), Vector3(3.0f, 4.0f, 2.0f));
  ew.ground.probeFails.push_back({0.0f, 0.0f, -1.0f});
  EXPECT_EQ(getGroundPosition({3.0f, 4.0f, 40.0f}), Vector3(3.0f, 4.0f, 40.0f));
  ew.ground = {};
}

TEST(PositionsTest, NearestRoadNode) {
  auto& ew = world().entities;
  ew.roadNodes.clear();
  // With no node in the world the answer is the zero vector.
  EXPECT_TRUE(findNearestRoadNode({1.0f, 2.0f, 3.0f}).isZero());
  ew.roadNodes.push_back({{50.0f, 0.0f, 1.0f}, 90.0f});
  ew.roadNodes.push_back({{-5.0f, 3.0f, 1.0f}, 0.0f});
  // The second node is about 6.4 away and the first about 49, so the result cannot simply be the
  // first entry of the list.
  EXPECT_EQ(findNearestRoadNode({1.0f, 2.0f, 3.0f}), Vector3(-5.0f, 3.0f, 1.0f));
  ew.roadNodes.clear();
}

// Answers the zone query for one test from a table of (type, zone), and puts
// the stand-in's own answer back afterwards.
class ZoneTable {
 public:
  // The original handler is copied before the body replaces it. The replacement keeps its own copy
  // of the table but records through `this`, so the object must stay where it is for as long as
  // the handler is installed.
  explicit ZoneTable(std::map<int32_t, Hash> zones)
      : saved(*sim::Sim::get().natives.find(GET_MAP_ZONE_AT_COORDS.hash)) {
    sim::Sim::get().natives.on(GET_MAP_ZONE_AT_COORDS, [zones, this](Vector3, int32_t type) {
      asked.push_back(type);
      auto it = zones.find(type);
      // A type missing from the table is answered with 0, meaning no zone there.
      return it == zones.end() ? 0u : it->second;
    });
  }
  ~ZoneTable() {
    // Copied into a local because the restored handler outlives this object and its member.
    sim::Handler original = saved;
    sim::Sim::get().natives.on(GET_MAP_ZONE_AT_COORDS, [original](Vector3 p, int32_t type) {
      // The saved handler takes raw argument slots, so the typed arguments are packed again:
      // floats go in by their bit pattern, since a numeric conversion would change what the
      // handler reads.
      uint64_t slots[4] = {std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y), std::bit_cast<uint32_t>(p.z),
                           static_cast<uint32_t>(type)};
      sim::Result r;
      original(sim::CallArgs{slots, 4}, r);
      return static_cast<Hash>(r.cells[0]);
    });
  }
  std::vector<int32_t> asked;

 private:
  sim::Handler saved;
};

// Type 0 asks for types 1, 10 and 11 in turn and stops at the first non-zero answer. Any other
// type shown here is asked for alone. Comparing the recorded queries proves the order as well as
// the early stop.
TEST(PositionsTest, ZoneOfTypeZeroTriesTownsThenTheWiderZones) {
  struct Case {
    std::map<int32_t, Hash> zones;
    int32_t type;
    Hash want;
    std::vector<int32_t> asked;
  } cases[] = {
      {{{1, 0x1B6880B3}, {10, 0x10}}, 0, 0x1B6880B3, {1}},
      {{{10, 0x10}, {11, 0x11}}, 0, 0x10, {1, 10}},
      {{{11, 0x11}}, 0, 0x11, {1, 10, 11}},
      {{}, 0, 0, {1, 10, 11}},
      {{{1, 0x1B6880B3}, {10, 0x10}}, 10, 0x10, {10}},
  };
  for (const Case& c : cases) {
    ZoneTable table(c.zones);
    EXPECT_EQ(getZoneAt({1.0f, 2.0f, 3.0f}, c.type), c.want);
    EXPECT_EQ(table.asked, c.asked);
  }
}

TEST(PositionsTest, AimedEntityWithinReach) {
  auto& ew = world().entities;
  sim::SimEntity* player = ew.find(world().playerPed);
  ASSERT_NE(player, nullptr);
  playerPed = world().playerPed;
  // Kept for the end of the test. With the player at the origin the target is exactly 30 away,
  // which the limits of 31 and 29 enclose; a limit of 0 means any distance.
  Vector3 was = player->position;
  player->position = Vector3(0.0f, 0.0f, 0.0f);
  Entity target = spawnAt({0.0f, 30.0f, 0.0f}, 0.0f);

  ew.aimedEntity = 0;
  EXPECT_EQ(getAimedEntity(0.0f), 0u);
  ew.aimedEntity = target;
  EXPECT_EQ(getAimedEntity(0.0f), target);
  EXPECT_EQ(getAimedEntity(31.0f), target);
  EXPECT_EQ(getAimedEntity(29.0f), 0u);
  // The aimed handle is still set after the deletion, so the 0 that follows shows that a vanished
  // entity is not returned.
  sim::deleteEntity(world(), target);
  EXPECT_EQ(getAimedEntity(0.0f), 0u);
  player->position = was;
}

}  // namespace
