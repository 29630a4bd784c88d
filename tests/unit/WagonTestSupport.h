#pragma once
// Helpers of the wagon protection tests: a data folder with the job's file
// and texts, a jobs manager and the towns over it, the Rhodes job (its one
// supplier sends cotton to the Saint Denis market) played pass by pass, and
// the wagon and its driver as the game has them.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/JobConfigsLoader.h"
#include "jobs/JobTemplate.h"
#include "jobs/JobsManager.h"
#include "missions/WagonProtectionData.h"
#include "missions/WagonProtectionProcessor.h"
#include "platform/Natives.h"
#include "sim/Sim.h"
#include "tests/unit/JobsTestSupport.h"
#include "tests/unit/RecentLog.h"
#include "world/AreaIds.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"
#include "world/WorldGlobals.h"

namespace wagonTest {

using Step = WagonProtectionProcessor::WagonStep;

inline sim::Sim& game() { return sim::Sim::get(); }
inline sim::World& world() { return game().world; }
inline sim::SimEntity& entity(Entity handle) {
  sim::SimEntity* e = world().entities.find(handle);
  if (!e) ADD_FAILURE() << "no entity " << handle;
  static sim::SimEntity none;
  return e ? *e : none;
}
inline void standAt(const Vector3& at) { entity(world().playerPed).position = at; }
// Whether a line logged since the mark holds the text.
inline bool loggedPart(const RecentLog& log, const std::string& part) {
  return log.text().find(part) != std::string::npos;
}

// Rhodes's supplier and where its wagon goes.
inline const Vector3 rhodesSupplier(1415.82f, -1305.42f, 77.6025f);
inline constexpr float rhodesHeading = 104.852806f;
inline const Vector3 saintDenisMarket(2868.97f, -1208.4f, 46.149f);
// Between the two towns, far from both ends: open country.
inline const Vector3 openCountry(2050.0f, -1260.0f, 60.0f);
// The heading at which a wagon faces east.
inline constexpr float east = 270.0f;

inline const char* const texts =
    "wagon_protection.driver=Teamster\n"
    "blips.wagon=Supply Wagon\n"
    "prompts.chat=Chat\n"
    "wagon_protection.objectives.get_to_wagon=Go to the wagon.\n"
    "wagon_protection.objectives.enter_wagon=Get on the wagon.\n"
    "wagon_protection.objectives.get_to_destination=Protect the wagon.\n"
    "wagon_protection.objectives.lose_the_enemies=Lose the raiders.\n"
    "wagon_protection.fails.wagon_destroyed=The wagon was destroyed.\n"
    "wagon_protection.fails.driver_killed=The driver was killed.\n";

class WagonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.writeConfig("WagonProtection.dat", "min_salary=30\nmax_salary=30\navailability_areas=2046780049\n");
    std::string langPath = folder.folderText + "/Lang.dat";
    { std::ofstream(langPath, std::ios::binary | std::ios::trunc) << texts; }
    langFile = std::make_unique<DictDataFile>(langPath.c_str());
    ASSERT_TRUE(langFile->load());
    lang = langFile.get();
    jobsTest::runAsScript([this] { manager = std::make_unique<JobsManager>(&state); });
    ASSERT_NE(manager, nullptr);
    jobsManager = manager.get();
    mapAreas = &areas;
    playerPed = world().playerPed;
    debugToolsOn = false;
    WagonProtectionData::init();
    world().entities.random.forced.clear();
    world().entities.roadNodes.clear();
    world().hud.objectives.clear();
    world().wagons.drivingSpeed = 0.0f;
    world().player.missionActive = false;
    world().traffic.speechFrames = 20;
    resetPlayer();
  }
  // Alive, on foot, at the Rhodes board.
  void resetPlayer() {
    sim::respawnPlayer(world());
    sim::unseatPed(world(), playerPed);
    world().traffic.orders.erase(playerPed);
    standAt(Vector3(1353.7f, -1303.9f, 77.1f));
  }
  void TearDown() override {
    if (mission) {
      jobsTest::runAsScript([this] { mission->cleanup(); });
    }
    mission.reset();
    world().entities.random.forced.clear();
    world().entities.roadNodes.clear();
    sim::unseatPed(world(), playerPed);
    sim::respawnPlayer(world());
    debugToolsOn = false;
    mapAreas = nullptr;
    jobsManager = nullptr;
    lang = nullptr;
  }

  DictDataFile& keys() { return *manager->getConfigs()->getTemplate(static_cast<int32_t>(jobType()))->file; }
  static Hash jobType() { return sim::gameHash("WagonProtection"); }

  // The Rhodes job: the cotton wagon of `cargo` (0 to 2), a pee stop and a
  // raid as asked. Debug mode draws neither, nor the supplier: the player
  // stands nearest to Rhodes's.
  void startRhodes(int32_t cargo = 2, bool peeStop = true, bool raid = true) {
    resetPlayer();
    auto& r = world().entities.random;
    if (!debugToolsOn) r.forceInt(0);
    for (int32_t v : {0, cargo, 0}) r.forceInt(v);
    if (!debugToolsOn) {
      r.forceFloat(peeStop ? 0.9f : 0.1f);
      r.forceFloat(raid ? 0.9f : 0.1f);
    }
    mission = std::make_unique<WagonProtectionProcessor>(7, areaIds::rhodes, 30);
    ASSERT_TRUE(world().entities.random.forced.empty());
    ASSERT_TRUE(mission->isRunning());
  }
  void pass() {
    jobsTest::runAsScript([this] { mission->execute(); });
  }
  Vehicle wagon() const { return mission->getWagon(); }
  Ped driver() const { return mission->getDriver(); }
  Step step() const { return mission->getStep(); }

  // The wagon made and the player beside it.
  void meetWagon() {
    pass();
    ASSERT_EQ(step(), Step::goToWagon);
    standAt(entity(wagon()).position + Vector3(2.0f, 0.0f, 0.0f));
    pass();
    ASSERT_EQ(step(), Step::board);
  }
  // Player and driver on the wagon, which drives off.
  void board() {
    meetWagon();
    ASSERT_TRUE(sim::seatPed(world(), playerPed, wagon(), 0));
    pass();
    ASSERT_EQ(sim::boardWaitingPeds(world()), 1u);
    pass();
    ASSERT_EQ(step(), Step::escort);
  }
  // The wagon stands there, facing that way, with whoever sits on it.
  void placeWagon(const Vector3& at, float heading = east) {
    sim::SimEntity& w = entity(wagon());
    w.position = at;
    world().entities.setHeading(w, heading);
    sim::endTrafficFrame(world());
  }
  // A road node `behind` metres behind a wagon that faces east.
  void roadBehindWagon(float behind) {
    world().entities.roadNodes = {{entity(wagon()).position - Vector3(behind, 0.0f, 0.0f), 0.0f}};
  }
  void killDriver() {
    sim::damageEntity(world(), driver(), playerPed, true);
    sim::unseatPed(world(), driver());
  }
  std::string lastObjective() const {
    return world().hud.objectives.empty() ? std::string() : world().hud.objectives.back();
  }

  jobsTest::DataFolder folder;
  std::unique_ptr<DictDataFile> langFile;
  SharedState state;
  std::unique_ptr<JobsManager> manager;
  PaymentLocations locations;
  MapAreas areas{&locations};
  std::unique_ptr<WagonProtectionProcessor> mission;
};

}  // namespace wagonTest
