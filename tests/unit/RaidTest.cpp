/*
 * Checks when a raid on a wagon starts, who rides in it and how its riders leave it again. Each
 * test places a wagon with the player on it and a road node some way behind, then starts the raid
 * on the script thread. The raid works on the fixture's own lists through pointers: riders go into
 * enemies, debug blips into markers, and horses and riders into the mission's tracked entities,
 * where the tests read the result. Rider counts are forced or fixed by keys where a test depends
 * on them, and the shared world's roads and random numbers are cleared before each test.
 */
#include "missions/Raid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "missions/BaseMissionProcessor.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"
#include "tests/unit/RecentLog.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"
#include "world/PlacesCollection.h"
#include "world/WorldGlobals.h"

namespace {

sim::World& world() { return sim::Sim::get().world; }

// The least a mission can be: it does nothing on update, but gives the raid the real tracking and
// clean-up of its base class.
class Mission : public BaseMissionProcessor {
 public:
  Mission() : BaseMissionProcessor(MissionState::running) {}
  void update() override {}
};

// West of Valentine, nearest to it of all towns; and beside Van Horn, whose
// town has no gang.
const Vector3 countryRoad(-500.0f, 700.0f, 100.0f);
const Vector3 vanHornStreet(2962.0f, 600.0f, 44.0f);

// A rider near countryRoad must have one of these models; marking them all invalid is how a later
// test keeps riders from being made.
const std::vector<std::string> odriscollModels = {"g_m_m_uniduster_01", "g_m_m_uniduster_02", "g_m_m_uniduster_04",
                                                  "g_m_m_uniduster_05"};

class RaidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playerPed = world().playerPed;
    debugToolsOn = false;
    // The global points into this fixture, so TearDown clears it before the areas are destroyed.
    mapAreas = &areas;
    world().entities.roadNodes.clear();
    world().entities.random.forced.clear();
    world().entities.ground = sim::GroundModel{};
  }
  void TearDown() override {
    // Cleaned up here, while the map areas are still set, so that the riders and horses of one
    // test are not left to the next.
    mission.cleanup();
    mapAreas = nullptr;
    world().entities.roadNodes.clear();
  }

  // A wagon facing north (+y) at `at`, the player on it.
  Vehicle wagonAt(const Vector3& at) {
    Vehicle v = world().entities.spawn(sim::EntityKind::Vehicle, 0x9324CD4E, at, 0.0f, "Varnet").handle;
    // With the player at the wagon's position, a node 60 metres behind the wagon is also 60 metres
    // from the player, the distance the log line reports.
    world().entities.find(playerPed)->position = at;
    return v;
  }
  void roadBehind(const Vector3& wagon, float metres) {
    // Behind a wagon facing +y is towards smaller y: 60 metres behind countryRoad, at y 700, is y
    // 640.
    world().entities.roadNodes.push_back({wagon + Vector3(0.0f, -metres, 0.0f), 0.0f});
  }
  // Made anew for each call, but its pointers lead to the same lists and mission. The config
  // pointer is copied at that moment, so a test sets it before calling start().
  RaidParty party() {
    RaidKeys keys;
    keys.minEnemiesKey = "raid.min_enemies_count";
    keys.minEnemiesDefault = 3;
    keys.maxEnemiesKey = "raid.max_enemies_count";
    keys.maxEnemiesDefault = 6;
    return RaidParty{"TestMission", config, keys, &mission, &enemies, &markers};
  }
  // Stays false if the script never gets as far as the assignment. The 500 is the distance from
  // the destination that appears in the log.
  bool start(Vehicle wagon) {
    bool started = false;
    EXPECT_TRUE(sim::runOnScriptThread(
        sim::Sim::get(), [&] { started = Raid::start(party(), wagon, 500.0f); }, 60000));
    return started;
  }

  PaymentLocations locations;
  PlacesCollection places;
  // Takes the addresses of the two members above, so it has to be declared after them.
  MapAreas areas{&places, &locations};
  Mission mission;
  DictDataFile* config = nullptr;
  std::vector<Ped> enemies;
  std::vector<Blip> markers;
};

TEST_F(RaidTest, NoRaidWithoutARoadNodeInRangeBehindTheWagon) {
  struct Case {
    const char* what;
    float nodeBehind;  // metres; 0 for no road at all
  };
  // The two distances lie just outside the default range on either side; the tests that expect a
  // raid without keys of their own put the node at 60.
  const Case cases[] = {{"no road", 0.0f}, {"too near", 49.0f}, {"too far", 71.0f}};
  for (const Case& c : cases) {
    world().entities.roadNodes.clear();
    Vehicle wagon = wagonAt(countryRoad);
    if (c.nodeBehind > 0.0f) roadBehind(countryRoad, c.nodeBehind);
    // Counted before the attempt, since other peds may already be owned by scripts in the shared
    // world.
    size_t peds = world().entities.scriptOwnedCount(sim::EntityKind::Ped);
    EXPECT_FALSE(start(wagon)) << c.what;
    EXPECT_TRUE(enemies.empty()) << c.what;
    EXPECT_EQ(world().entities.scriptOwnedCount(sim::EntityKind::Ped), peds) << c.what;
  }
  EXPECT_EQ(mission.getTrackedEntities().size(), 0u);
}

TEST_F(RaidTest, RidersOfTheNearestGangComeMountedAndFightThePlayer) {
  Vehicle wagon = wagonAt(countryRoad);
  roadBehind(countryRoad, 60.0f);
  // Fixes the number of riders within the default range of 3 to 6.
  world().entities.random.forceInt(4);
  RecentLog log;
  ASSERT_TRUE(start(wagon));
  EXPECT_TRUE(
      log.has("TestMission: starting raid. distance from destination: 500.000000 enemies distance from player: "
              "60.000000 number of enemies: 4"));
  ASSERT_EQ(enemies.size(), 4u);
  // Each horse is tracked before its rider.
  const std::vector<Entity>& tracked = mission.getTrackedEntities();
  // Four riders and four horses make eight entries: the horse of rider i is at 2 * i and the rider
  // at 2 * i + 1, so rider 2 is at 5 and its horse at 4.
  ASSERT_EQ(tracked.size(), 8u);
  for (size_t i = 0; i < enemies.size(); ++i) {
    Ped rider = enemies[i];
    const sim::SimEntity* r = world().entities.find(rider);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(tracked[2 * i + 1], rider);
    EXPECT_EQ(r->mount, tracked[2 * i]);
    EXPECT_NE(std::find(odriscollModels.begin(), odriscollModels.end(), world().assets.modelNames[r->model]),
              odriscollModels.end());
    EXPECT_EQ((world().decor.ints[{rider, "honor_override"}]), 0);
    EXPECT_TRUE(r->configFlags.at(6));
    EXPECT_TRUE(world().traffic.optionB.count(rider));
    const sim::TrafficTask* task = world().traffic.orders[rider].now();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->kind, sim::TrafficTaskKind::Combat);
    EXPECT_EQ(task->target, playerPed);
    // Within five of the node.
    Vector3 node = countryRoad + Vector3(0.0f, -60.0f, 0.0f);
    Vector3 d = world().entities.find(r->mount)->position - node;
    // Measured on the ground plane, leaving height out, with 0.01 to spare for rounding.
    EXPECT_LE(std::sqrt(d.x * d.x + d.y * d.y), 5.01f);
  }
}

TEST_F(RaidTest, TheJobsOwnKeysSetTheRangeAndTheCount) {
  DictDataFile keys("raid-keys.dat");
  // These keys have to replace the defaults for the raid to start at all: a node at 15 metres is
  // too near without them. Two riders are likewise fewer than the default minimum of 3.
  keys.setString("raid.min_spawn_distance", "10");
  keys.setString("raid.max_spawn_distance", "20");
  keys.setString("raid.min_enemies_count", "2");
  keys.setString("raid.max_enemies_count", "2");
  config = &keys;
  Vehicle wagon = wagonAt(countryRoad);
  // The mean distance behind the wagon, and a node there.
  roadBehind(countryRoad, 15.0f);
  ASSERT_TRUE(start(wagon));
  EXPECT_EQ(enemies.size(), 2u);
}

TEST_F(RaidTest, ATownWithoutAGangSendsNobody) {
  Vehicle wagon = wagonAt(vanHornStreet);
  // The node is at a distance that works elsewhere, so the missing gang is what stops this raid.
  roadBehind(vanHornStreet, 60.0f);
  EXPECT_FALSE(start(wagon));
  EXPECT_TRUE(enemies.empty());
  EXPECT_TRUE(mission.getTrackedEntities().empty());
}

// The missions try a raid that did not start again in every pass; in debug
// mode only a raid that comes marks its road node on the map.
TEST_F(RaidTest, InDebugModeOnlyARaidThatComesIsMarked) {
  debugToolsOn = true;
  Vehicle wagon = wagonAt(vanHornStreet);
  roadBehind(vanHornStreet, 60.0f);
  size_t blips = world().ui.blips.size();
  RecentLog log;
  for (int pass = 0; pass < 3; ++pass) EXPECT_FALSE(start(wagon));
  EXPECT_NE(log.text().find("TestMission: failed to start raid - no gang rides near: "), std::string::npos);
  EXPECT_TRUE(markers.empty());
  EXPECT_EQ(world().ui.blips.size(), blips);

  // The Van Horn node is removed so that the one behind the new wagon is the sole candidate.
  world().entities.roadNodes.clear();
  wagon = wagonAt(countryRoad);
  roadBehind(countryRoad, 60.0f);
  ASSERT_TRUE(start(wagon));
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(world().ui.blips.size(), blips + 1);
  const sim::BlipState& marker = world().ui.blips.at(markers[0]);
  // The marker sits on the road node the riders come from, not on the wagon.
  EXPECT_EQ(marker.position, countryRoad + Vector3(0.0f, -60.0f, 0.0f));
  debugToolsOn = false;
}

TEST_F(RaidTest, RidersTheGameDidNotMakeAreLeftOut) {
  Vehicle wagon = wagonAt(countryRoad);
  roadBehind(countryRoad, 60.0f);
  // The models belong to the shared world and SetUp does not restore them, so they are made valid
  // again straight after the start, before any check can end the test.
  for (const std::string& m : odriscollModels) world().assets.models[sim::gameHash(m)].valid = false;
  world().entities.random.forceInt(3);
  bool started = start(wagon);
  for (const std::string& m : odriscollModels) world().assets.models[sim::gameHash(m)].valid = true;
  // The raid counts as started even though it has no riders, so a caller cannot take true to mean
  // that enemies is filled.
  EXPECT_TRUE(started);
  EXPECT_TRUE(enemies.empty());
  // Only the horses came; they are the mission's to give back.
  EXPECT_EQ(mission.getTrackedEntities().size(), 3u);
  // A rider that was not made must not be tracked as a zero handle either.
  for (Entity horse : mission.getTrackedEntities()) EXPECT_NE(horse, 0u);
}

TEST_F(RaidTest, DeadAndDistantRidersLeaveTheRaid) {
  Vehicle wagon = wagonAt(countryRoad);
  roadBehind(countryRoad, 60.0f);
  world().entities.random.forceInt(3);
  ASSERT_TRUE(start(wagon));
  ASSERT_EQ(enemies.size(), 3u);
  Ped dead = enemies[0], far = enemies[1], near = enemies[2];
  world().entities.find(dead)->alive = false;
  // 201 and 199 metres lie on either side of the distance at which a rider counts as lost,
  // measured from where both the wagon and the player stand.
  world().entities.find(far)->position = countryRoad + Vector3(0.0f, 201.0f, 0.0f);
  world().entities.find(near)->position = countryRoad + Vector3(0.0f, 199.0f, 0.0f);
  RecentLog log;
  // The result is the number of riders left, not the number dropped: three less the dead and the
  // distant one gives 1, and each loss logs its own count, 2 and then 1.
  EXPECT_EQ(Raid::dropGoneRiders(party()), 1u);
  EXPECT_EQ(enemies, std::vector<Ped>{near});
  EXPECT_TRUE(log.has("TestMission: enemy killed / lost. left: 2"));
  EXPECT_TRUE(log.has("TestMission: enemy killed / lost. left: 1"));
  EXPECT_FALSE(world().entities.find(dead)->scriptOwned);
  EXPECT_FALSE(world().entities.find(far)->scriptOwned);
  EXPECT_TRUE(world().entities.find(near)->scriptOwned);
  // The living rider that got away was told to stop; the dead one keeps
  // what it was doing.
  EXPECT_EQ(world().traffic.orders.count(far), 0u);
  EXPECT_EQ(world().traffic.orders.count(dead), 1u);
  // The last rider's death empties the raid, and the call returns 0.
  world().entities.find(near)->alive = false;
  EXPECT_EQ(Raid::dropGoneRiders(party()), 0u);
}

// A rider handed back is the game's: once it is gone the game may give its
// handle to another script's ped, which the mission's clean-up, deleting in
// debug mode, must leave alone.
TEST_F(RaidTest, CleanUpLeavesAHandedBackRidersHandleAlone) {
  Vehicle wagon = wagonAt(countryRoad);
  roadBehind(countryRoad, 60.0f);
  world().entities.random.forceInt(3);
  ASSERT_TRUE(start(wagon));
  ASSERT_EQ(enemies.size(), 3u);
  Ped gone = enemies[0], kept = enemies[1];
  world().entities.find(gone)->alive = false;
  EXPECT_EQ(Raid::dropGoneRiders(party()), 2u);
  const std::vector<Entity>& tracked = mission.getTrackedEntities();
  // Dropping a rider has to take it off the mission's tracked list as well as out of enemies, or
  // clean-up would still act on its handle.
  EXPECT_EQ(std::count(tracked.begin(), tracked.end(), gone), 0);
  EXPECT_EQ(std::count(tracked.begin(), tracked.end(), kept), 1);
  // The game clears the body away and reuses its handle.
  sim::SimEntity other = *world().entities.find(gone);
  other.alive = true;
  other.scriptOwned = true;
  other.owner = "OtherScript";
  world().entities.all.erase(gone);
  world().entities.all[gone] = other;
  debugToolsOn = true;
  mission.cleanup();
  debugToolsOn = false;
  const sim::SimEntity* stillThere = world().entities.find(gone);
  ASSERT_NE(stillThere, nullptr);
  EXPECT_TRUE(stillThere->scriptOwned);
  // The rider still in the raid is deleted, which shows that clean-up did delete in debug mode and
  // passed over the reused handle because it was no longer tracked.
  EXPECT_EQ(world().entities.find(kept), nullptr);
}

}  // namespace
