// The stand-in's map: the zones the game would answer for the towns, so that
// tests and scenarios can walk the player about.
#include "sim/world/ZoneWorld.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/Sim.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"

namespace {

// One simulated world serves all these tests, so a test that changes the map has to put it back.
sim::World& world() { return sim::Sim::get().world; }

// Asks for type 1, the type under which the town zones and the zones around them answer.
Hash zoneQuery(const Vector3& at) { return getZoneAt(at, 1); }

// Expected values for one town, set against three sources: the simulated zones, the area registry
// and the payment locations. The areaId doubles as the hash the zone query must return.
struct Town {
  const char* zoneName;
  Hash areaId;
  Vector3 board;      // where the town's job board stands
  int32_t payOffice;  // the payment location in town, -1 for none
};
const Town towns[] = {
    {"Valentine", areaIds::valentine, {-272.50262f, 805.1946f, 119.656456f}, 0},
    {"Blackwater", areaIds::blackwater, {-767.01117f, -1261.6196f, 43.827213f}, 9},
    {"Rhodes", areaIds::rhodes, {1353.7092f, -1303.89f, 77.140594f}, 5},
    {"Emerald", areaIds::emeraldRanch, {1519.7449f, 441.25378f, 91.01755f}, 1},
    {"Strawberry", areaIds::strawberry, {-1802.4009f, -358.80127f, 162.75975f}, 7},
    {"StDenis", areaIds::saintDenis, {2514.2893f, -1319.9288f, 47.54775f}, 4},
    {"VanHorn", areaIds::vanHorn, {2980.24f, 571.223f, 44.613f}, 3},
    {"Annesburg", areaIds::annesburg, {2912.9805f, 1306.2397f, 43.509052f}, 2},
    {"Armadillo", areaIds::armadillo, {-3623.3484f, -2599.4563f, -13.542512f}, 10},
    {"Tumbleweed", areaIds::tumbleweed, {-5525.953f, -2926.8994f, -1.697575f}, -1},
};

// The stored hash, the hash of the stored name and the area constant must all agree, because the
// area registry is looked up by the hash that a zone query returns.
TEST(ZoneWorldTest, ZoneNamesAreTheGamesAndHashToTheAreaIds) {
  for (const Town& t : towns) {
    const sim::ZoneShape* zone = world().zones.findZone(t.zoneName);
    ASSERT_NE(zone, nullptr) << t.zoneName;
    EXPECT_EQ(zone->hash, t.areaId) << t.zoneName;
    // Hashes the name held in the zone, not the name used to find it, so a lookup that matched
    // loosely could not hide a wrong stored name.
    EXPECT_EQ(joaat(zone->name.c_str()), t.areaId) << t.zoneName;
  }
  for (const char* name : {"Heartlands", "RioBravo", "BigValley"}) {
    const sim::ZoneShape* zone = world().zones.findZone(name);
    ASSERT_NE(zone, nullptr) << name;
    EXPECT_EQ(zone->hash, joaat(name));
  }
  ASSERT_NE(world().zones.findZone("AnnesburgOutskirts"), nullptr);
  EXPECT_EQ(world().zones.findZone("AnnesburgOutskirts")->hash, areaIds::annesburgOutskirts);
}

TEST(ZoneWorldTest, EachTownZoneHoldsTheTownsBoardCentrePointsAndPayOffice) {
  // The areas are given the address of the locations, so the locations are declared first and
  // destroyed last.
  PaymentLocations locations;
  MapAreas areas(&locations);
  for (const Town& t : towns) {
    EXPECT_EQ(zoneQuery(t.board), t.areaId) << t.zoneName << " board";
    const MapArea* area = areas.findArea(static_cast<int32_t>(t.areaId));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(zoneQuery(area->getCentre()), t.areaId) << t.zoneName << " centre";
    for (const Vector3& p : area->getSpawnPoints()) {
      EXPECT_EQ(zoneQuery(p), t.areaId) << t.zoneName << " spawn point " << vector3ToString(p);
    }
    // Tumbleweed has -1 here, which is no index to look up, so its pay office check is skipped.
    if (t.payOffice >= 0) {
      EXPECT_EQ(zoneQuery(locations.getPosition(t.payOffice)), t.areaId) << t.zoneName << " pay office";
    }
    // The scenario places: the board, and the centre.
    Vector3 at;
    // A bare town name must give the board exactly as in the table, while the suffix /centre gives
    // the registry's centre.
    ASSERT_TRUE(world().zones.findPlace(t.zoneName, at));
    EXPECT_EQ(at, t.board);
    ASSERT_TRUE(world().zones.findPlace(std::string(t.zoneName) + "/centre", at));
    EXPECT_EQ(at, area->getCentre());
  }
}

// A surrounding zone keeps its own hash in a query, yet the registry resolves it to the town: a
// point in Heartlands reads heartlands, and findArea turns that into the Valentine area.
TEST(ZoneWorldTest, ZonesAroundTownsLieBetweenTheTownAndTheWild) {
  PaymentLocations locations;
  MapAreas areas(&locations);
  struct Case {
    const char* place;
    Hash zone;
    Hash town;  // what the registry makes of the zone; 0 none
  } cases[] = {
      {"Heartlands", areaIds::heartlands, areaIds::valentine},
      {"RioBravo", areaIds::rioBravo, areaIds::tumbleweed},
      {"BigValley", areaIds::bigValley, areaIds::strawberry},
      {"AnnesburgOutskirts", areaIds::annesburgOutskirts, areaIds::annesburg},
      {"wild", 0, 0},
  };
  for (const Case& c : cases) {
    Vector3 at;
    ASSERT_TRUE(world().zones.findPlace(c.place, at)) << c.place;
    Hash zone = zoneQuery(at);
    EXPECT_EQ(zone, c.zone) << c.place;
    const MapArea* area = areas.findArea(static_cast<int32_t>(zone));
    // A hash without an area counts as 0, which is what the wild row expects.
    EXPECT_EQ(area ? area->getAreaId() : 0u, c.town) << c.place;
    // The town's zone lies inside the zone around it.
    if (c.town) {
      const sim::ZoneShape* inner = world().zones.zoneAt(area->getCentre().x, area->getCentre().y, 1);
      const sim::ZoneShape* outer = world().zones.zoneAt(at.x, at.y, 1);
      // Zones are circles, and one lies inside another when the distance of the centres plus the
      // inner radius does not exceed the outer radius. With centres 30 apart and an inner radius
      // of 100, the outer one needs at least 130.
      float dx = inner->x - outer->x, dy = inner->y - outer->y;
      EXPECT_LE(std::sqrt(dx * dx + dy * dy) + inner->radius, outer->radius) << c.place;
    }
  }
  // Open country and the other zone types read nothing.
  for (Vector3 at : {Vector3(0.0f, 0.0f, 0.0f), Vector3(1000.0f, 1000.0f, 0.0f), Vector3(-3000.0f, 2000.0f, 0.0f)}) {
    EXPECT_EQ(zoneQuery(at), 0u) << vector3ToString(at);
  }
  Vector3 board = towns[0].board;
  // The same point answers valentine for type 1, so the 0 comes from the type and not from the
  // place.
  EXPECT_EQ(getZoneAt(board, 10), 0u);
}

// Adds two zones to the shared map and removes them at the end. The checks between are EXPECT, not
// ASSERT, so a failure still reaches the line that restores the map.
TEST(ZoneWorldTest, ASmallerZonePlacedInsideATownAnswersThere) {
  Vector3 board = towns[0].board;
  auto& zones = world().zones.zones;
  const size_t mapZones = zones.size();
  // Both new circles have radius 5 around the board, inside Valentine's own zone. At the board the
  // smaller circle must win for type 1, and 20 units to the east the town answers again.
  zones.push_back({"saloon", 0xABCDu, 1, board.x, board.y, 5.0f});
  zones.push_back({"district", 0x10u, 10, board.x, board.y, 5.0f});
  EXPECT_EQ(zoneQuery(board), 0xABCDu);
  EXPECT_EQ(getZoneAt(board, 10), 0x10u);
  // Type 0 also gives the saloon, which was added before the district of equal size.
  EXPECT_EQ(getZoneAt(board, 0), 0xABCDu);
  EXPECT_EQ(zoneQuery(board + Vector3(20.0f, 0.0f, 0.0f)), areaIds::valentine);
  // Cutting back to the old count drops just the two added at the end; the query after it shows
  // that the town answers at its board again.
  zones.resize(mapZones);
  EXPECT_EQ(zoneQuery(board), areaIds::valentine);
}

TEST(ZoneWorldTest, PlaceNames) {
  const sim::ZoneWorld& map = world().zones;
  Vector3 a, b;
  struct Case {
    const char* one;
    const char* other;
  } same[] = {
      {"StDenis", "Saint Denis"},       {"Emerald", "EmeraldRanch"}, {"VanHorn", "van horn"},
      {"Valentine", "valentine/board"}, {"RioBravo", "Rio Bravo"},
  };
  for (const Case& c : same) {
    ASSERT_TRUE(map.findPlace(c.one, a)) << c.one;
    // Both lookups must succeed before the comparison, or b could still hold the point of the
    // previous pair.
    ASSERT_TRUE(map.findPlace(c.other, b)) << c.other;
    EXPECT_EQ(a, b) << c.other;
  }
  // An unknown town, an unknown suffix and a suffix without a town are all refused.
  for (const char* bad : {"Atlantis", "Valentine/church", "", "/centre"}) EXPECT_FALSE(map.findPlace(bad, a)) << bad;
}

}  // namespace
