#include "missions/WagonProtectionData.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "sim/Sim.h"
#include "tests/unit/RecentLog.h"
#include "world/AreaIds.h"

namespace {

namespace data = WagonProtectionData;

Hash id(const char* name) { return sim::gameHash(name); }
sim::RandomSource& random() { return sim::Sim::get().world.entities.random; }

class WagonProtectionDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data::init();
    random().forced.clear();
  }
  void TearDown() override { random().forced.clear(); }
};

TEST_F(WagonProtectionDataTest, EachTownDrawsFromItsOwnSuppliers) {
  struct Case {
    const char* town;
    Hash area;
    std::vector<uint32_t> indexes;  // in the town's draw order
  };
  const Case cases[] = {
      {"Van Horn", areaIds::vanHorn, {0}},
      {"Saint Denis", areaIds::saintDenis, {1, 2, 3, 4, 5}},
      {"Rhodes", areaIds::rhodes, {6}},
      {"Emerald Ranch", areaIds::emeraldRanch, {7, 8}},
      {"Valentine", areaIds::valentine, {9, 10}},
      {"Blackwater", areaIds::blackwater, {11, 12}},
      // Filed under the zone around Tumbleweed, not under Tumbleweed.
      {"Rio Bravo", areaIds::rioBravo, {13, 14}},
      {"Strawberry", areaIds::strawberry, {}},
      {"Annesburg", areaIds::annesburg, {}},
      {"Armadillo", areaIds::armadillo, {}},
      {"Tumbleweed", areaIds::tumbleweed, {}},
  };
  for (const Case& c : cases) {
    if (c.indexes.empty()) {
      EXPECT_EQ(data::getRandomSupplier(c.area), nullptr) << c.town;
      continue;
    }
    for (size_t i = 0; i < c.indexes.size(); ++i) {
      random().forceInt(static_cast<int32_t>(i));
      const WagonSupplier* s = data::getRandomSupplier(c.area);
      ASSERT_NE(s, nullptr) << c.town;
      EXPECT_EQ(s->index, c.indexes[i]) << c.town << " draw " << i;
      EXPECT_EQ(s->areaId, c.area) << c.town;
    }
    EXPECT_TRUE(random().forced.empty()) << c.town << ": the draw is not over the town's list";
  }
}

TEST_F(WagonProtectionDataTest, LaterSuppliersTakeOverTheIdsOfEarlierOnes) {
  const auto& byId = data::wagonSuppliers();
  EXPECT_EQ(byId.size(), 11u);
  EXPECT_EQ(byId.at(static_cast<int32_t>(id("SAINT_DENIS_LUMBER")))->index, 6u);
  EXPECT_EQ(byId.at(static_cast<int32_t>(id("MANZANITA_POST")))->index, 14u);

  // From anywhere near a supplier whose id was taken over, another one is
  // found; near the last Manzanita supplier, that one.
  std::set<uint32_t> found;
  for (const auto& [area, list] : data::wagonSuppliersByArea()) {
    for (const WagonSupplier* s : list) found.insert(data::findNearestSupplier(s->position)->index);
  }
  for (uint32_t replaced : {4u, 5u, 12u, 13u}) EXPECT_EQ(found.count(replaced), 0u) << replaced;
  EXPECT_EQ(data::findNearestSupplier(Vector3(-5221.51f, -2135.35f, 12.0747f))->index, 14u);
  // Supplier 13's own point is nearer to row 14 than to anything else left.
  EXPECT_EQ(data::findNearestSupplier(Vector3(-5222.33f, -3490.69f, -21.8164f))->index, 14u);
}

TEST_F(WagonProtectionDataTest, OfEquallyNearSuppliersTheLowerSignedIdWins) {
  // The wheat fields and the market share one point.
  Hash wheat = id("SAINT_DENIS_WHEAT_FIELDS");
  Hash market = id("SAINT_DENIS_MARKET");
  Hash first = static_cast<int32_t>(wheat) < static_cast<int32_t>(market) ? wheat : market;
  const WagonSupplier* s = data::findNearestSupplier(Vector3(2562.18f, -874.146f, 42.3074f));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->idHash, first);
}

TEST_F(WagonProtectionDataTest, DestinationsResolveToTheirLastRegisteredPoint) {
  struct Case {
    const char* name;
    Hash id;
    bool found;
    Vector3 position;
  };
  const Case cases[] = {
      {"MANZANITA_POST", id("MANZANITA_POST"), true, Vector3(-1794.23f, -373.186f, 160.213f)},
      {"LAGRAS_BAIT_SHOP", id("LAGRAS_BAIT_SHOP"), true, Vector3(2149.62f, -611.297f, 41.623f)},
      {"RHODES_BUTCHER", id("RHODES_BUTCHER"), true, Vector3(1324.29f, -1300.74f, 76.374f)},
      {"Tumbleweed", areaIds::tumbleweed, true, Vector3(-5510.59f, -2941.45f, -2.05074f)},
      {"BenedictPoint", id("BenedictPoint"), true, Vector3(-5222.33f, -3490.69f, -21.8164f)},
      {"SAINT_DENIS_WHEAT_FIELDS", id("SAINT_DENIS_WHEAT_FIELDS"), false, Vector3()},
  };
  for (const Case& c : cases) {
    const WagonDestination* d = data::getDestination(c.id);
    if (!c.found) {
      EXPECT_EQ(d, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(d, nullptr) << c.name;
    EXPECT_EQ(d->position, c.position) << c.name;
  }
  EXPECT_EQ(data::wagonDestinations().size(), 25u);
}

// A misspelt name in the tables would leave a job without its wagon or its
// destination: every name a supplier gives must resolve, but for the one
// destination the tables are known to lack.
TEST_F(WagonProtectionDataTest, EverySuppliersCargoAndDestinationsExist) {
  size_t suppliers = 0;
  for (const auto& [area, list] : data::wagonSuppliersByArea()) {
    for (const WagonSupplier* s : list) {
      ++suppliers;
      ASSERT_FALSE(s->cargoConfigIds.empty()) << s->index;
      ASSERT_FALSE(s->destinationIds.empty()) << s->index;
      for (Hash config : s->cargoConfigIds) {
        EXPECT_NE(data::cargoConfigs().count(static_cast<int32_t>(config)), 0u) << s->index;
      }
      for (Hash destination : s->destinationIds) {
        if (destination == id("SAINT_DENIS_WHEAT_FIELDS")) continue;
        EXPECT_NE(data::getDestination(destination), nullptr) << s->index << " " << destination;
      }
    }
  }
  EXPECT_EQ(suppliers, 15u);
  size_t entries = 0;
  for (const auto& [config, list] : data::cargoConfigs()) entries += list.size();
  EXPECT_EQ(data::cargoConfigs().size(), 9u);
  EXPECT_EQ(entries, 25u);
}

// Van Horn's supplier (and one of Saint Denis's) names the wheat fields,
// which no table holds: a job that draws them goes to another destination of
// the supplier's, each as likely as the others, and a job that draws one
// that exists draws exactly as before.
TEST_F(WagonProtectionDataTest, ADestinationNoTableHoldsIsPassedOver) {
  const WagonSupplier* vanHorn = data::getRandomSupplier(areaIds::vanHorn);
  ASSERT_NE(vanHorn, nullptr);
  ASSERT_EQ(vanHorn->destinationIds.size(), 4u);
  ASSERT_EQ(vanHorn->destinationIds[0], id("SAINT_DENIS_WHEAT_FIELDS"));
  const Vector3 hagens(2073.11f, -877.86f, 42.0916f), market(2868.97f, -1208.4f, 46.149f),
      store(2825.63f, -1335.61f, 46.1746f);

  // One draw when the drawn destination exists.
  random().forceInt(2);
  random().forceInt(0);
  ASSERT_NE(data::getRandomDestination(*vanHorn), nullptr);
  EXPECT_EQ(random().forced.size(), 1u);
  random().forced.clear();

  // The wheat fields drawn: a second draw among the three that exist.
  const Vector3 known[] = {hagens, market, store};
  for (int32_t second = 0; second < 3; ++second) {
    random().forceInt(0);
    random().forceInt(second);
    RecentLog log;
    const WagonDestination* d = data::getRandomDestination(*vanHorn);
    ASSERT_NE(d, nullptr) << second;
    EXPECT_EQ(d->position, known[second]) << second;
    EXPECT_TRUE(random().forced.empty()) << second;
    EXPECT_TRUE(log.has("WagonProtectionData: destination not found: " +
                        std::to_string(static_cast<int32_t>(id("SAINT_DENIS_WHEAT_FIELDS"))) +
                        ", another of the supplier's drawn"));
  }

  // Over every pair of draws, each destination that exists is as likely as
  // the others: a third each.
  std::map<float, double> chance;
  for (int32_t first = 0; first < 4; ++first) {
    for (int32_t second = 0; second < 3; ++second) {
      random().forced.clear();
      random().forceInt(first);
      random().forceInt(second);
      const WagonDestination* d = data::getRandomDestination(*vanHorn);
      ASSERT_NE(d, nullptr);
      // A pair whose second draw is never asked counts as one of three
      // equally likely follow-ups.
      chance[d->position.x] += 1.0 / 4.0 / 3.0;
    }
  }
  random().forced.clear();
  ASSERT_EQ(chance.size(), 3u);
  for (const auto& [x, p] : chance) EXPECT_NEAR(p, 1.0 / 3.0, 1e-9) << x;

  // A supplier none of whose destinations exists has none to give.
  WagonSupplier lost;
  lost.destinationIds = {id("SAINT_DENIS_WHEAT_FIELDS"), id("NOWHERE_AT_ALL")};
  random().forceInt(1);
  EXPECT_EQ(data::getRandomDestination(lost), nullptr);
  EXPECT_TRUE(random().forced.empty());
  EXPECT_EQ(data::getRandomDestination(WagonSupplier{}), nullptr);
}

TEST_F(WagonProtectionDataTest, CargoIsDrawnFromItsConfiguration) {
  struct Case {
    const char* config;
    int32_t draw;  // -1: no draw is asked
    Hash model;
    const char* propset;
  };
  const Case cases[] = {
      {"CARGO_CONFIG_LOGS", 0, 0x9A308177, "pg_veh_logwagon_1"},
      {"CARGO_CONFIGS_WEAPONS", 4, 0x6FBDD4B8, "pg_gunforhire01x"},
      {"CARGO_CONFIG_GENERIC_SUPPLIES", 6, 0xEF1F4829, "pg_re_supplyDelivery01x"},
      {"CARGO_CONFIG_GENERIC_FOOD", 2, 0x08FF91ED, "pg_delivery_dairy01x"},
      {"CARGO_CONFIGS_COAL", 0, 0x61EC29C0, "pg_delivery_Coal01x"},
  };
  for (const Case& c : cases) {
    random().forceInt(c.draw);
    const CargoEntry* cargo = data::getRandomCargo(id(c.config));
    ASSERT_NE(cargo, nullptr) << c.config;
    EXPECT_EQ(cargo->vehicleModelHash, c.model) << c.config;
    EXPECT_EQ(cargo->propsetHash, id(c.propset)) << c.config;
  }
  // The logs' list has one entry, so any draw of the game gives it.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(data::getRandomCargo(id("CARGO_CONFIG_LOGS"))->vehicleModelHash, 0x9A308177u);
  EXPECT_EQ(data::getRandomCargo(id("CARGO_CONFIG_NOTHING")), nullptr);
  EXPECT_EQ(data::getRandomCargo(0), nullptr);
}

TEST_F(WagonProtectionDataTest, ASecondInitChangesNothing) {
  const WagonSupplier* before = data::wagonSuppliers().begin()->second;
  size_t inRhodes = data::wagonSuppliersByArea().at(static_cast<int32_t>(areaIds::rhodes)).size();
  RecentLog log;
  data::init();
  EXPECT_TRUE(data::isBuilt());
  EXPECT_FALSE(log.has("WagonProtectionData: initializing"));
  EXPECT_EQ(data::wagonSuppliers().begin()->second, before);
  EXPECT_EQ(data::wagonSuppliersByArea().at(static_cast<int32_t>(areaIds::rhodes)).size(), inRhodes);
  EXPECT_EQ(data::cargoConfigs().at(static_cast<int32_t>(id("CARGO_CONFIG_LOGS"))).size(), 1u);
}

}  // namespace
