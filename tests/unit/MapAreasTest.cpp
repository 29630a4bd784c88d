/*
 * Checks the town registry that MapAreas builds: finding a town by area id or by distance, station
 * positions, and the random choice of spawn points and gang models. The zones table gives for each
 * area id the town record it must lead to, and several cases loop over it. Random draws are
 * steered by queueing numbers in the simulator's shared random source, which the fixture empties
 * after each case so that an unused number can't affect the next one.
 */
#include "world/MapAreas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "sim/Sim.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"
#include "world/PaymentLocations.h"
#include "world/PlacesCollection.h"

namespace {

sim::RandomSource& gameRandom() { return sim::Sim::get().world.entities.random; }

class MapAreasTest : public ::testing::Test {
 protected:
  void TearDown() override { gameRandom().forced.clear(); }

  PaymentLocations locations;
  PlacesCollection places;
  // Members are built in the order they are declared, so places and locations have to come before
  // areas, which is given their addresses.
  MapAreas areas{&places, &locations};
};

// The game's name of each zone, which the area id is the hash of, and the
// town the zone belongs to.
struct Zone {
  // Null where the test has no zone name to hash; the hash check skips such a row, while the
  // lookups still use its id.
  const char* gameName;
  Hash areaId;
  Hash town;
  size_t spawnPoints;
};
// Fourteen ids share ten towns. The last four rows are zones around a town and repeat the spawn
// point count of that town's record, as Heartlands repeats Valentine's 9.
const Zone zones[] = {
    {"Valentine", areaIds::valentine, areaIds::valentine, 9},
    {"Emerald", areaIds::emeraldRanch, areaIds::emeraldRanch, 3},
    {"Rhodes", areaIds::rhodes, areaIds::rhodes, 9},
    {"StDenis", areaIds::saintDenis, areaIds::saintDenis, 16},
    {"Blackwater", areaIds::blackwater, areaIds::blackwater, 11},
    {"Armadillo", areaIds::armadillo, areaIds::armadillo, 4},
    {"Tumbleweed", areaIds::tumbleweed, areaIds::tumbleweed, 5},
    {"Annesburg", areaIds::annesburg, areaIds::annesburg, 7},
    {"VanHorn", areaIds::vanHorn, areaIds::vanHorn, 4},
    {"Strawberry", areaIds::strawberry, areaIds::strawberry, 4},
    {"Heartlands", areaIds::heartlands, areaIds::valentine, 9},
    {"RioBravo", areaIds::rioBravo, areaIds::tumbleweed, 5},
    {"BigValley", areaIds::bigValley, areaIds::strawberry, 4},
    {nullptr, areaIds::annesburgOutskirts, areaIds::annesburg, 7},
};

TEST_F(MapAreasTest, AreaIdsAreTheGamesHashesOfTheZoneNames) {
  for (const Zone& z : zones) {
    if (!z.gameName) continue;
    EXPECT_EQ(joaat(z.gameName), z.areaId) << z.gameName;
  }
  // The records' own names are not the game's zone names for these three.
  EXPECT_NE(joaat("EmeraldRanch"), areaIds::emeraldRanch);
  EXPECT_NE(joaat("Saint Denis"), areaIds::saintDenis);
  EXPECT_NE(joaat("Van Horn"), areaIds::vanHorn);
}

TEST_F(MapAreasTest, EveryZoneLeadsToItsTown) {
  std::set<const MapArea*> towns;
  for (const Zone& z : zones) {
    // findArea takes the id as a signed 32-bit number, so a hash with its top bit set goes in as a
    // negative value with the same bits.
    const MapArea* area = areas.findArea(static_cast<int32_t>(z.areaId));
    ASSERT_NE(area, nullptr) << std::hex << z.areaId;
    EXPECT_EQ(area->getAreaId(), z.town) << std::hex << z.areaId;
    // A zone around a town is the town's very record.
    EXPECT_EQ(area, areas.findArea(static_cast<int32_t>(z.town)));
    EXPECT_EQ(area->getSpawnPoints().size(), z.spawnPoints) << std::hex << z.areaId;
    EXPECT_GT(area->getRadius(), 0.0f);
    towns.insert(area);
  }
  // The set holds record addresses, so the fourteen ids shrink to ten only if the surrounding
  // zones share their town's record rather than having copies.
  EXPECT_EQ(towns.size(), 10u);
  EXPECT_EQ(areas.findArea(0), nullptr);
  // The id is the hash of "StDenis", so the hash of the spelled-out name must find nothing.
  EXPECT_EQ(areas.findArea(static_cast<int32_t>(joaat("Saint Denis"))), nullptr);
  EXPECT_EQ(areas.paymentLocations, &locations);
}

// Rows of the town table as published, written out here rather than read
// from the table: a scenario that walks to a blip moves with a wrong row and
// cannot see it. Each town's centre, radius and gang, and its first, last
// and one middle spawn point.
TEST_F(MapAreasTest, TownRowsHoldTheirPublishedValues) {
  struct Row {
    Hash areaId;
    Vector3 centre;
    float radius;
    std::vector<std::string> gang;
    // The index that atMiddle is read from; it has to be below the town's number of spawn points,
    // so a shorter table needs a smaller index here.
    size_t middle;
    Vector3 first, atMiddle, last;
  };
  const std::vector<std::string> odriscolls = {"g_m_m_uniduster_01", "g_m_m_uniduster_02", "g_m_m_uniduster_04",
                                               "g_m_m_uniduster_05"};
  const std::vector<std::string> raiders = {"g_m_o_uniexconfeds_01", "g_m_y_uniexconfeds_01"};
  const Row rows[] = {
      {areaIds::valentine,
       {-231.3357f, 703.2683f, 113.7415f},
       180.0f,
       odriscolls,
       4,
       {-312.085f, 830.793f, 119.576f},
       {-245.954f, 685.097f, 113.327f},
       {-307.937f, 807.302f, 118.98f}},
      {areaIds::emeraldRanch,
       {1417.818f, 268.0298f, 89.61942f},
       120.0f,
       {},
       1,
       {1426.09f, 375.402f, 89.2769f},
       {1439.03f, 359.503f, 88.7072f},
       {1453.64f, 323.758f, 89.4811f}},
      {areaIds::rhodes,
       {1232.205f, -1251.088f, 73.67763f},
       200.0f,
       raiders,
       4,
       {1256.42f, -1272.63f, 75.4613f},
       {1420.97f, -1294.35f, 77.6096f},
       {1344.6f, -1374.88f, 80.4805f}},
      {areaIds::saintDenis,
       {2328.742f, -1096.286f, 44.7446f},
       450.0f,
       raiders,
       8,
       {2365.03f, -1124.68f, 46.3264f},
       {2564.97f, -1201.02f, 53.9089f},
       {2794.42f, -1168.74f, 47.928f}},
      {areaIds::blackwater,
       {-798.9842f, -1247.722f, 43.42519f},
       200.0f,
       {"g_m_m_unimountainmen_01"},
       9,
       {-811.299f, -1323.2f, 43.6781f},
       {-1001.83f, -1188.35f, 58.3755f},
       {-838.153f, -1194.8f, 43.7234f}},
      {areaIds::armadillo,
       {-3665.947f, -2612.442f, -14.08434f},
       100.0f,
       {"G_M_M_UniBanditos_01"},
       2,
       {-3718.14f, -2610.48f, -13.3694f},
       {-3645.56f, -2636.43f, -13.9051f},
       {-3664.19f, -2581.2f, -13.6857f}},
      {areaIds::tumbleweed,
       {-5517.375f, -2936.821f, -2.219434f},
       100.0f,
       {"G_M_M_UniBanditos_01"},
       2,
       {-5453.0f, -2916.41f, 0.856282f},
       {-5525.86f, -2961.06f, -1.52391f},
       {-5513.87f, -2912.25f, -1.75131f}},
      {areaIds::annesburg,
       {2904.366f, 1248.808f, 44.87448f},
       200.0f,
       {"G_M_M_UniInbred_01"},
       3,
       {2903.23f, 1442.13f, 57.7138f},
       {2908.57f, 1355.14f, 51.7569f},
       {2855.03f, 1360.72f, 64.7981f}},
      {areaIds::vanHorn,
       {2962.02f, 547.857f, 44.5315f},
       100.0f,
       {},
       1,
       {2944.27f, 521.257f, 45.3776f},
       {2935.2f, 569.433f, 44.8467f},
       {2971.27f, 537.798f, 43.5114f}},
      {areaIds::strawberry,
       {-1731.426f, -412.8995f, 154.8678f},
       100.0f,
       odriscolls,
       2,
       {-1774.89f, -404.685f, 156.469f},
       {-1831.66f, -415.426f, 161.15f},
       {-1771.29f, -429.388f, 155.219f}},
  };
  for (const Row& r : rows) {
    const MapArea* area = areas.findArea(static_cast<int32_t>(r.areaId));
    ASSERT_NE(area, nullptr) << std::hex << r.areaId;
    // Adds the town's name to each failure reported in this turn of the loop, since the checks
    // below don't say which row they belong to.
    SCOPED_TRACE(area->getName());
    EXPECT_EQ(area->getCentre(), r.centre);
    EXPECT_EQ(area->getRadius(), r.radius);
    // Copied into strings so that the lists are compared by text, in order and with upper and
    // lower case distinct, as the capitals in the Armadillo row require.
    std::vector<std::string> gang(area->getGangModels().begin(), area->getGangModels().end());
    EXPECT_EQ(gang, r.gang);
    const std::vector<Vector3>& points = area->getSpawnPoints();
    // Stops the test before points[r.middle] could read past the end; it also rules out an empty
    // list, on which front() and back() are undefined.
    ASSERT_GT(points.size(), r.middle);
    EXPECT_EQ(points.front(), r.first);
    EXPECT_EQ(points[r.middle], r.atMiddle);
    EXPECT_EQ(points.back(), r.last);
  }
}

TEST_F(MapAreasTest, OnlyEmeraldRanchCountsAsAnotherTown) {
  for (const Zone& z : zones) {
    const MapArea* area = areas.findArea(static_cast<int32_t>(z.areaId));
    // Emerald Ranch has Valentine as its parent, while the other towns are their own parent. A
    // surrounding zone follows its town's record, so Heartlands gives Valentine as well.
    Hash parent = z.town == areaIds::emeraldRanch ? areaIds::valentine : z.town;
    EXPECT_EQ(area->getParentAreaId(), parent) << std::hex << z.areaId;
  }
}

TEST_F(MapAreasTest, NearestTownAndTheTownItCountsAs) {
  const Vector3 emerald = areas.findArea(static_cast<int32_t>(areaIds::emeraldRanch))->getCentre();
  const Vector3 vanHorn = areas.findArea(static_cast<int32_t>(areaIds::vanHorn))->getCentre();
  const Vector3 tumbleweed = areas.findArea(static_cast<int32_t>(areaIds::tumbleweed))->getCentre();
  // Due west of Tumbleweed, the westernmost town, nothing else is nearer.
  const Vector3 west9998 = tumbleweed - Vector3(9998.0f, 0.0f, 0.0f);
  // -5517.375 - 9999 is -15516.375, which a float holds exactly, so the distance is exactly 9999.
  // That must already find nothing, while 9998 still finds Tumbleweed: the search limit is
  // exclusive.
  const Vector3 west9999 = tumbleweed - Vector3(9999.0f, 0.0f, 0.0f);
  struct Case {
    const char* what;
    Vector3 position;
    // When true, the search returns the parent of the nearest town instead of the town itself;
    // this changes the result for Emerald Ranch but not for Van Horn.
    bool followParent;
    Hash want;  // 0: none
  } cases[] = {
      {"Emerald Ranch", emerald, false, areaIds::emeraldRanch},
      {"Emerald Ranch climbing", emerald, true, areaIds::valentine},
      {"Van Horn", vanHorn, false, areaIds::vanHorn},
      {"Van Horn climbing", vanHorn, true, areaIds::vanHorn},
      {"Saint Denis board", {2514.2893f, -1319.9288f, 47.54775f}, true, areaIds::saintDenis},
      {"Annesburg, not Van Horn", {2930.0f, 1000.0f, 45.0f}, true, areaIds::annesburg},
      {"9998 m out", west9998, false, areaIds::tumbleweed},
      {"9999 m out", west9999, false, 0},
      {"9999 m out climbing", west9999, true, 0},
      {"far away", {40000.0f, 40000.0f, 0.0f}, true, 0},
  };
  for (const Case& c : cases) {
    // A town's radius doesn't limit this search. The point between Annesburg and Van Horn is about
    // 250 from the first and 453 from the second, so Annesburg wins although its radius is only
    // 200.
    const MapArea* area = areas.findNearestArea(c.position, c.followParent);
    // A null result is turned into 0, the value the table uses for no town, so that both outcomes
    // fit one comparison.
    EXPECT_EQ(area ? area->getAreaId() : 0u, c.want) << c.what;
  }
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Distances to a NaN position are NaN, and no comparison finds them smaller than the limit, so
  // the result is null rather than an arbitrary town.
  EXPECT_EQ(areas.findNearestArea({nan, 0.0f, 0.0f}, true), nullptr);
}

TEST_F(MapAreasTest, StationsByTheHashOfTheirName) {
  struct Case {
    const char* name;
    Vector3 want;
  } cases[] = {
      {"RiggsStation", {-1098.09f, -569.705f, 82.3158f}},
      {"WallaceStation", {-1301.75f, 405.527f, 95.3838f}},
      {"MacfarlanesRanch", {-2481.24f, -2434.88f, 60.1783f}},
      {"FlatneckStation", {-334.988f, -352.734f, 88.0268f}},
      {"BenedictPoint", {-5229.41f, -3489.79f, -21.1104f}},
      {"riggsstation", {-1098.09f, -569.705f, 82.3158f}},  // the game's hash ignores case
      {"Valentine", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // A name that belongs to no station gives the zero vector instead of an error. Valentine shows
    // that being a town doesn't make a name a station.
    EXPECT_EQ(areas.getStationPosition(static_cast<int32_t>(joaat(c.name))), c.want) << c.name;
  }
  EXPECT_TRUE(areas.getStationPosition(0).isZero());
}

TEST_F(MapAreasTest, SpawnPointFarEnoughFromThePlayer) {
  const MapArea* vanHorn = areas.findArea(static_cast<int32_t>(areaIds::vanHorn));
  const std::vector<Vector3>& points = vanHorn->getSpawnPoints();
  ASSERT_EQ(points.size(), 4u);

  // With no minimum every point can be drawn, in table order.
  for (int32_t i = 0; i < 4; ++i) {
    gameRandom().forceInt(i);
    // The player stands on points[0] itself, at distance 0. That point still qualifies for a
    // minimum of 0, so the candidates are the whole table and the forced number is the index into
    // it.
    EXPECT_EQ(vanHorn->getRandomSpawnPoint(points[0], 0.0f), points[static_cast<size_t>(i)]);
  }

  // From one point, the farthest one is exactly at the minimum: the only
  // candidate, so the draw is over one.
  const Vector3 from = points[3];
  size_t farthest = 0;
  float most = 0.0f;
  for (size_t i = 0; i < points.size(); ++i) {
    float d = distanceBetweenPoints(points[i], from);
    // The comma joins both assignments under the one if. Since most starts at 0 and the comparison
    // is strict, the starting point with its own distance of 0 is never picked.
    if (d > most) most = d, farthest = i;
  }
  gameRandom().forceInt(0);
  EXPECT_EQ(vanHorn->getRandomSpawnPoint(from, most), points[farthest]);
  // The queued number is gone, which shows that a draw takes place even when there is a single
  // candidate.
  EXPECT_TRUE(gameRandom().forced.empty());

  // Nothing that far, or a player position that compares with nothing.
  EXPECT_TRUE(vanHorn->getRandomSpawnPoint(from, most + 1.0f).isZero());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN distance is not at least 0 either, so no point qualifies even without a real minimum.
  // The zero vector means that no point was found, and a caller has to test for it before placing
  // anything there.
  EXPECT_TRUE(vanHorn->getRandomSpawnPoint({nan, nan, nan}, 0.0f).isZero());
}

TEST_F(MapAreasTest, GangModelsAndTownsWithoutAGang) {
  struct Case {
    Hash town;
    std::vector<std::string> models;
  } cases[] = {
      {areaIds::valentine, {"g_m_m_uniduster_01", "g_m_m_uniduster_02", "g_m_m_uniduster_04", "g_m_m_uniduster_05"}},
      {areaIds::saintDenis, {"g_m_o_uniexconfeds_01", "g_m_y_uniexconfeds_01"}},
      {areaIds::blackwater, {"g_m_m_unimountainmen_01"}},
      {areaIds::annesburg, {"G_M_M_UniInbred_01"}},
      {areaIds::emeraldRanch, {}},
      {areaIds::vanHorn, {}},
  };
  for (const Case& c : cases) {
    const MapArea* area = areas.findArea(static_cast<int32_t>(c.town));
    for (size_t i = 0; i < c.models.size(); ++i) {
      // The forced number is the index into the town's model list, so going through all indices
      // checks the order as well as the names.
      gameRandom().forceInt(static_cast<int32_t>(i));
      const char* model = area->getRandomGangModel();
      ASSERT_NE(model, nullptr) << std::hex << c.town;
      EXPECT_EQ(model, c.models[i]);
    }
    if (c.models.empty()) {
      // A town without a gang gives null for both the model and the gang name, so callers must
      // check the pointer before they use it as text.
      EXPECT_EQ(area->getRandomGangModel(), nullptr) << std::hex << c.town;
      EXPECT_EQ(area->getGangName(), nullptr);
    }
  }
  // A raid near Van Horn climbs to Van Horn itself, which has no gang.
  const MapArea* raidTown = areas.findNearestArea({2970.0f, 560.0f, 44.0f}, true);
  ASSERT_NE(raidTown, nullptr);
  EXPECT_EQ(raidTown->getRandomGangModel(), nullptr);
}

// The constructor that takes only the payment locations must fill the registry too. Heartlands is
// looked up because it is a surrounding zone, which shows that those ids are registered along with
// the towns.
TEST(MapAreasRegistryTest, BuildsWithoutAPlaceCollection) {
  PaymentLocations locations;
  MapAreas areas(&locations);
  EXPECT_NE(areas.findArea(static_cast<int32_t>(areaIds::heartlands)), nullptr);
  EXPECT_EQ(areas.paymentLocations, &locations);
}

}  // namespace
