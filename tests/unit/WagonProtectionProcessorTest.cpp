/*
 * Checks how a wagon job is made and brought to the start of the ride. The constructor makes the
 * random draws and may already fail the job; the first pass creates the wagon and its driver, and
 * later passes take the job from goToWagon through board to escort. The tests queue forced draws
 * before making a job, then move the player and the clock between passes and compare the step, the
 * objective and the simulated world. Cleanup runs as a script, and where a test makes several jobs
 * it comes before the next one, because they share one world.
 */
#include "missions/WagonProtectionProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "missions/WagonProtectionData.h"
#include "tests/unit/RecentLog.h"
#include "tests/unit/WagonTestSupport.h"
#include "toolkit/Prompt.h"

// The job's set-up and the way to the wagon: the draws, the wagon and its
// driver, the driver waiting, the boarding and what fails the job before
// the ride.
namespace {

using namespace wagonTest;

Hash hashOf(const char* name) { return sim::gameHash(name); }

// Adds jobs for any town and models that load late or never. The changed models belong to the
// shared world, so they are put back at the end.
class WagonProtectionProcessorTest : public WagonTest {
 protected:
  // The draws happen inside the constructor, so forced values, settings and debug mode have to be
  // set before this call.
  void make(Hash area) { mission = std::make_unique<WagonProtectionProcessor>(3, area, 30); }
  // A model the game knows by its hash, loading never or after so many
  // frames; put back as it was when the test ends.
  void modelLoads(Hash model, bool never, int32_t delayFrames = 3) {
    sim::Loadable& m = world().assets.models[model];
    // Saved only the first time: a second call for the same model would otherwise keep the changed
    // state as the one to restore.
    if (!saved.count(model)) saved[model] = m;
    m.never = never;
    m.delayFrames = delayFrames;
    // Forgets any earlier request, so the loading starts afresh under the new settings.
    m.requested = false;
  }
  void TearDown() override {
    WagonTest::TearDown();
    for (auto& [model, m] : saved) world().assets.models[model] = m;
  }
  // Counts only what a script still owns. Something handed back to the game drops out of the count
  // even while it exists.
  size_t liveOwned(sim::EntityKind kind) const { return world().entities.scriptOwnedCount(kind); }
  std::map<Hash, sim::Loadable> saved;
};

TEST_F(WagonProtectionProcessorTest, EachTownsJobDrawsItsSupplierCargoAndDestination) {
  struct Case {
    const char* town;
    Hash area;
    std::vector<int32_t> draws;  // supplier, configuration, cargo, destination (twice if missing)
    uint32_t supplierIndex;
    Hash model;
    const char* propset;
    Vector3 destination;
  };
  // The draws are positions in lists. For Blackwater the first 1 picks the second of its suppliers
  // 11 and 12, hence 12. In the last row destination 0 is missing, so the fifth draw, 1, picks
  // among the three that exist and lands on the market; the row before reaches another place with
  // a single draw of 1 over all four.
  const Case cases[] = {
      {"Rhodes", areaIds::rhodes, {0, 0, 2, 0}, 6, 0x9735A3CF, "pg_veh_wagon05x_cotton", saintDenisMarket},
      // Manzanita Post is registered twice; the later point holds.
      {"Blackwater",
       areaIds::blackwater,
       {1, 1, 0, 3},
       12,
       0x9A308177,
       "pg_veh_logwagon_1",
       Vector3(-1794.23f, -373.186f, 160.213f)},
      {"Van Horn",
       areaIds::vanHorn,
       {0, 1, 1, 1},
       0,
       0x9780442F,
       "pg_teamster_supplywagon_perishables",
       Vector3(2073.11f, -877.86f, 42.0916f)},
      // Its first destination is in no table: another of its own is drawn,
      // here the Saint Denis market.
      {"Van Horn, the wheat fields drawn",
       areaIds::vanHorn,
       {0, 1, 1, 0, 1},
       0,
       0x9780442F,
       "pg_teamster_supplywagon_perishables",
       Vector3(2868.97f, -1208.4f, 46.149f)},
  };
  for (const Case& c : cases) {
    for (int32_t d : c.draws) world().entities.random.forceInt(d);
    // These two answer the chances of the stop and of the raid. Their outcome does not matter
    // here, but the set-up asks for them.
    world().entities.random.forceFloat(0.5f);
    world().entities.random.forceFloat(0.5f);
    make(c.area);
    // An empty queue shows that the set-up drew at least as often as the row lists.
    EXPECT_TRUE(world().entities.random.forced.empty()) << c.town << ": the draws were not over the lists";
    ASSERT_TRUE(mission->isRunning()) << c.town;
    EXPECT_EQ(mission->getJobTypeHash(), jobType());
    EXPECT_EQ(mission->getSupplier()->index, c.supplierIndex) << c.town;
    EXPECT_EQ(mission->getCargo()->vehicleModelHash, c.model) << c.town;
    EXPECT_EQ(mission->getCargo()->propsetHash, hashOf(c.propset)) << c.town;
    EXPECT_EQ(mission->getDestination()->position, c.destination) << c.town;
    ASSERT_NE(mission->getChatPrompt(), nullptr);
    // The prompt exists from the start but stays hidden.
    EXPECT_FALSE(mission->getChatPrompt()->isVisible());
    EXPECT_EQ(mission->getProperty("driver_scenario_attempts"), 0u);
    // Making the job creates no wagon yet; that is left to the first pass.
    EXPECT_EQ(step(), Step::createWagon);
    jobsTest::runAsScript([this] { mission->cleanup(); });
  }
}

// A job that fails in its constructor must leave nothing behind: no prompt, no objective and
// nothing for cleanup to give back.
TEST_F(WagonProtectionProcessorTest, AJobThatCannotBePlayedFailsAtOnce) {
  struct Case {
    const char* why;
    Hash area;
    std::vector<int32_t> draws;
    std::string line;
    bool withTemplate = true;
  };
  // The log prints hashes as signed numbers, so some of them are negative.
  const Case cases[] = {
      {"no suppliers",
       areaIds::strawberry,
       {},
       "WagonProtectionProcessor: ERROR: no suppliers found in area: 427683330"},
      // Its two suppliers stand under the zone around the town.
      {"no suppliers",
       areaIds::tumbleweed,
       {},
       "WagonProtectionProcessor: ERROR: no suppliers found in area: -1524959147"},
      {"no template", areaIds::rhodes, {}, "WagonProtectionProcessor: ERROR: job config not found: -1843084250", false},
  };
  for (const Case& c : cases) {
    for (int32_t d : c.draws) world().entities.random.forceInt(d);
    // Without the manager the job finds no configuration. The pointer is put back right after the
    // constructor, before the passes and the cleanup.
    jobsManager = c.withTemplate ? manager.get() : nullptr;
    // Counted before the job is made, as earlier tests or cases may have left prompts in the
    // world.
    size_t prompts = world().ui.prompts.size();
    RecentLog log;
    make(c.area);
    jobsManager = manager.get();
    EXPECT_TRUE(world().entities.random.forced.empty()) << c.why;
    EXPECT_TRUE(log.has(c.line)) << c.why << "\n" << log.text();
    EXPECT_EQ(mission->getState(), MissionState::failed) << c.why;
    EXPECT_EQ(mission->getFailReason(), hashOf("FAILED_TO_INITIALIZE")) << c.why;
    EXPECT_EQ(mission->getChatPrompt(), nullptr) << c.why;
    EXPECT_EQ(world().ui.prompts.size(), prompts) << c.why;
    EXPECT_TRUE(world().hud.objectives.empty()) << c.why;
    // Its only pass does nothing, and there is nothing to hand back.
    uint64_t cleanups = game().callCount(VEHICLE_CLEANUP_CALL_A.hash);
    pass();
    jobsTest::runAsScript([this] { mission->cleanup(); });
    EXPECT_EQ(game().callCount(VEHICLE_CLEANUP_CALL_A.hash), cleanups) << c.why;
  }
}

TEST_F(WagonProtectionProcessorTest, ThePeeStopAndTheRaidAreDrawnWithTheirChances) {
  struct Case {
    const char* peeChance;  // "" for the default
    const char* raidChance;
    float peeDraw, raidDraw;
    uint32_t pee, raid;
  };
  // High draws mean yes: with the defaults a stop comes at 0.4 but not at 0.39, and a raid at 0.67
  // but not at 0.66, so they happen in about 60% and a third of jobs. With a chance of 1 even a
  // draw of 0 is enough, and with 0 even 0.999 is not.
  const Case cases[] = {
      {"", "", 0.4f, 0.67f, 1, 1},
      {"", "", 0.39f, 0.66f, 0, 0},
      {"1", "1", 0.0f, 0.0f, 1, 1},
      {"0", "0", 0.999f, 0.999f, 0, 0},
  };
  for (const Case& c : cases) {
    // An empty setting gives the default chance.
    keys().setString("driver_pee_stop_chance", c.peeChance);
    keys().setString("raid.chance", c.raidChance);
    // Supplier, configuration, cargo and destination each take the first entry; only the two
    // chances differ between the rows.
    for (int32_t d : {0, 0, 0, 0}) world().entities.random.forceInt(d);
    // The stop is drawn before the raid, so its value has to be queued first.
    world().entities.random.forceFloat(c.peeDraw);
    world().entities.random.forceFloat(c.raidDraw);
    make(areaIds::rhodes);
    EXPECT_TRUE(world().entities.random.forced.empty());
    EXPECT_EQ(mission->getProperty("should_driver_stop_for_pee"), c.pee) << c.peeDraw;
    EXPECT_EQ(mission->getProperty("should_raid_occur"), c.raid) << c.raidDraw;
    jobsTest::runAsScript([this] { mission->cleanup(); });
  }
}

// Outside debug mode a job of Strawberry fails for want of a supplier; here the one nearest the
// player is used instead.
TEST_F(WagonProtectionProcessorTest, InDebugModeTheNearestSupplierAlwaysRaidsAndNeverStops) {
  debugToolsOn = true;
  // By Valentine's general store, on a job of Strawberry, which has no
  // supplier: no draw of a supplier and none of the chances.
  standAt(Vector3(-320.0f, 790.0f, 116.0f));
  // Three draws are enough: configuration, cargo and destination.
  for (int32_t d : {0, 0, 0}) world().entities.random.forceInt(d);
  make(areaIds::strawberry);
  EXPECT_TRUE(world().entities.random.forced.empty());
  ASSERT_TRUE(mission->isRunning());
  EXPECT_EQ(mission->getSupplier()->index, 10u);
  EXPECT_EQ(mission->getProperty("should_driver_stop_for_pee"), 0u);
  EXPECT_EQ(mission->getProperty("should_raid_occur"), 1u);
}

TEST_F(WagonProtectionProcessorTest, TheWagonWaitsAtTheSupplierWithItsDriverNearby) {
  startRhodes();
  RecentLog log;
  // A single pass makes both the wagon and the driver and moves on to goToWagon.
  pass();
  ASSERT_NE(wagon(), 0u);
  ASSERT_NE(driver(), 0u);
  EXPECT_TRUE(log.has("WagonProtectionProcessor: wagon created"));
  EXPECT_EQ(step(), Step::goToWagon);
  EXPECT_EQ(lastObjective(), "Go to the wagon.");

  const sim::SimEntity& w = entity(wagon());
  EXPECT_EQ(w.model, 0x9735A3CFu);
  EXPECT_EQ(w.position, rhodesSupplier);
  EXPECT_NEAR(w.heading(), rhodesHeading, 0.001f);
  EXPECT_EQ(world().wagons.cargo.at(wagon()), hashOf("pg_veh_wagon05x_cotton"));
  EXPECT_EQ(world().traffic.owned.at(playerPed), wagon());
  EXPECT_EQ(sim::findVehicleState(world(), wagon())->exclusiveDriver, driver());

  const sim::SimEntity& d = entity(driver());
  EXPECT_EQ(d.model, hashOf("a_m_m_htlroughtravellers_01"));
  Vector3 off = d.position - rhodesSupplier;
  // The distance is measured on the ground plane, leaving height out. The driver stands in a ring
  // from 6 to below 10 around the supplier's point; the 0.001 allows for rounding at the inner
  // edge.
  float flat = std::sqrt(off.x * off.x + off.y * off.y);
  EXPECT_GE(flat, 6.0f - 0.001f);
  EXPECT_LT(flat, 10.0f);
  EXPECT_EQ(world().wagons.displayNames.at(driver()), "Teamster");
  EXPECT_EQ(world().traffic.optionB.count(driver()), 1u);
  // Order counts in this comparison: the wagon is tracked first, then the driver.
  EXPECT_EQ(mission->getTrackedEntities(), (std::vector<Entity>{wagon(), driver()}));

  // The wagon is marked on the map from the next pass on.
  pass();
  ASSERT_NE(mission->getWagonBlip(), 0u);
  const sim::BlipState& blip = world().ui.blips.at(mission->getWagonBlip());
  EXPECT_EQ(blip.entity, wagon());
  EXPECT_EQ(blip.name, "Supply Wagon");
}

TEST_F(WagonProtectionProcessorTest, AModelThatDoesNotLoadIsTriedAFewTimesWithoutPilingUpDrivers) {
  struct Case {
    const char* what;
    Hash model;
    size_t wagons;  // made in the end
    std::string line;
  };
  // When the driver fails, one wagon is left and not one for each try: the wagon made on the first
  // try is kept for the next ones.
  const Case cases[] = {
      {"wagon", 0x9735A3CF, 0, "WagonProtectionProcessor: ERROR: could not create the wagon"},
      {"driver", hashOf("a_m_m_htlroughtravellers_01"), 1,
       "WagonProtectionProcessor: ERROR: could not create the driver"},
  };
  for (const Case& c : cases) {
    modelLoads(c.model, true);
    startRhodes();
    RecentLog log;
    for (int32_t i = 0; i < WagonProtectionProcessor::creationAttempts; ++i) {
      // Still running before each try, the job fails exactly when the last one is used up.
      ASSERT_TRUE(mission->isRunning()) << c.what << " try " << i;
      pass();
    }
    EXPECT_TRUE(log.has(c.line)) << c.what;
    EXPECT_EQ(mission->getFailReason(), hashOf("FAILED_TO_INITIALIZE")) << c.what;
    // Checked before cleanup, to see what the tries themselves left behind; after cleanup no
    // vehicle may remain.
    EXPECT_EQ(liveOwned(sim::EntityKind::Vehicle), c.wagons) << c.what;
    EXPECT_EQ(liveOwned(sim::EntityKind::Ped), 0u) << c.what;
    jobsTest::runAsScript([this] { mission->cleanup(); });
    EXPECT_EQ(liveOwned(sim::EntityKind::Vehicle), 0u) << c.what;
    // Lets the model load again. The driver's case needs the wagon's model, which the first case
    // had blocked.
    modelLoads(c.model, false);
  }
}

TEST_F(WagonProtectionProcessorTest, AWagonLateToLoadIsMadeOnALaterTry) {
  // Longer than a creator waits (3 s, in 300 short waits): the first try
  // gives up.
  modelLoads(0x9735A3CF, false, 400);
  startRhodes();
  pass();
  EXPECT_EQ(wagon(), 0u);
  // Without a wagon no driver is left waiting either.
  EXPECT_EQ(driver(), 0u);
  // The first try used up about 300 of the 400 frames, so the rest fit into the second.
  pass();
  EXPECT_EQ(step(), Step::goToWagon);
  EXPECT_EQ(liveOwned(sim::EntityKind::Vehicle), 1u);
  EXPECT_EQ(liveOwned(sim::EntityKind::Ped), 1u);
}

TEST_F(WagonProtectionProcessorTest, AWagonWreckedBeforeTheJobBeginsFailsIt) {
  startRhodes();
  // Called directly instead of through a pass, so that the wagon can be wrecked before the mission
  // has run its first step.
  jobsTest::runAsScript([this] { mission->createWagonAndDriver(); });
  world().traffic.vehicles[wagon()].drivable = false;
  pass();
  EXPECT_EQ(mission->getFailReason(), hashOf("WAGON_DESTROYED"));
  EXPECT_EQ(lastObjective(), "The wagon was destroyed.");
}

TEST_F(WagonProtectionProcessorTest, TheDriverKeepsBusyNearTheWagonWhileThePlayerComes) {
  startRhodes();
  pass();
  const Vector3 at = entity(wagon()).position;
  auto playerAt = [&](float distance) { standAt(at + Vector3(distance, 0.0f, 0.0f)); };
  auto attempts = [&] { return mission->getProperty("driver_scenario_attempts"); };
  // The count comes first because the [] would add an empty entry for a driver who has no task.
  auto inScenario = [&] {
    return world().addon.tasks.count(driver()) && world().addon.tasks[driver()].kind != sim::PedTaskKind::None;
  };

  // Exactly 80.0 away the driver is left alone.
  playerAt(80.0f);
  // Well over the 2 s between looks, so that only the distance can be holding him back.
  world().clocks.gameTimer += 5000;
  // If this count stays the same, the pass has not touched the driver's waiting.
  uint64_t waits = game().callCount(SET_PED_OPTION_C.hash);
  pass();
  EXPECT_EQ(game().callCount(SET_PED_OPTION_C.hash), waits);
  EXPECT_FALSE(inScenario());

  // Nearer, he looks for something to do every 2 s while he has nothing.
  playerAt(79.0f);
  // The first pass in range only starts the 2 s; 1900 ms later is too soon, and another 100 ms
  // makes them full.
  pass();
  EXPECT_EQ(attempts(), 0u);
  world().clocks.gameTimer += 1900;
  pass();
  EXPECT_EQ(attempts(), 0u) << "less than 2 s since the first look";
  world().clocks.gameTimer += 100;
  pass();
  EXPECT_EQ(attempts(), 1u);
  EXPECT_TRUE(inScenario());
  world().clocks.gameTimer += 5000;
  pass();
  EXPECT_EQ(attempts(), 1u) << "busy in his scenario";
  // More than 2 s have already passed since his last try, so the next pass may look again at once.
  sim::clearTask(world(), driver());
  RecentLog log;
  pass();
  EXPECT_EQ(attempts(), 2u);
  EXPECT_TRUE(log.has("shuffling driver scenario"));

  // Two tries are all: then he waits on his seat.
  sim::clearTask(world(), driver());
  // With both tries used he is put straight onto the seat in this same pass, without an order to
  // walk there.
  pass();
  EXPECT_TRUE(log.has("no scenarios found for driver. setting driver into vehicle"));
  EXPECT_EQ(sim::driverOf(world(), wagon()), driver());
  world().clocks.gameTimer += 5000;
  pass();
  EXPECT_EQ(attempts(), 2u);
  EXPECT_EQ(step(), Step::goToWagon);

  // Within 5.0 the player is at the wagon.
  playerAt(5.01f);
  pass();
  EXPECT_EQ(step(), Step::goToWagon);
  playerAt(5.0f);
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: player arrived, waiting for player & driver to onboard"));
  EXPECT_EQ(step(), Step::board);
  EXPECT_EQ(lastObjective(), "Get on the wagon.");
}

TEST_F(WagonProtectionProcessorTest, PlayerAndDriverBoardAndTheDriveBegins) {
  startRhodes();
  meetWagon();
  pass();
  // He is sent to the driver's seat once, and not again while he gets in.
  auto& orders = world().traffic.orders;
  ASSERT_TRUE(orders.count(driver()));
  EXPECT_EQ(orders[driver()].now()->kind, sim::TrafficTaskKind::EnterVehicle);
  EXPECT_EQ(orders[driver()].now()->seat, -1);
  // A repeated order would start his getting in over again, so the count of orders must not grow
  // while he is on his way.
  uint64_t sent = game().callCount(TASK_ENTER_VEHICLE.hash);
  pass();
  EXPECT_EQ(game().callCount(TASK_ENTER_VEHICLE.hash), sent);
  EXPECT_EQ(step(), Step::board);

  // The driver alone on the wagon waits for the player.
  sim::boardWaitingPeds(world());
  pass();
  // The ride needs both of them seated; the driver alone keeps the step at board.
  EXPECT_EQ(step(), Step::board);

  RecentLog log;
  ASSERT_TRUE(sim::seatPed(world(), playerPed, wagon(), 0));
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: player & driver are on the wagon"));
  EXPECT_EQ(step(), Step::escort);
  EXPECT_EQ(mission->getProperty("player_boarded_wagon"), 1u);
  const sim::DriveOrder& drive = world().wagons.drives.at(driver());
  EXPECT_EQ(drive.vehicle, wagon());
  EXPECT_EQ(drive.target, saintDenisMarket);
  EXPECT_EQ(drive.speed, 5.0f);
  // The driver stops 8 short of the target, which is inside the 10 at which the wagon counts as
  // arrived, so the ride can end by itself.
  EXPECT_EQ(drive.stopRange, 8.0f);
  // The escort's objective is kept for the reveal control, not shown.
  EXPECT_STREQ(mission->getObjective(), "Protect the wagon.");
  EXPECT_EQ(lastObjective(), "Get on the wagon.");

  // On the way the destination is marked instead of the wagon.
  pass();
  EXPECT_EQ(mission->getWagonBlip(), 0u);
  ASSERT_NE(mission->getDestinationBlip(), 0u);
  const sim::BlipState& blip = world().ui.blips.at(mission->getDestinationBlip());
  EXPECT_EQ(blip.position, saintDenisMarket);
  EXPECT_EQ(blip.modifiers, std::vector<Hash>{hashOf("BLIP_MODIFIER_FORCE_GPS")});
}

// Up to the boarding the job needs its driver alive, unlike during the ride, where it goes on
// without him.
TEST_F(WagonProtectionProcessorTest, TheDriverKilledBeforeTheRideFailsTheJob) {
  for (Step at : {Step::goToWagon, Step::board}) {
    startRhodes();
    pass();
    if (at == Step::board) meetWagon();
    ASSERT_EQ(step(), at);
    killDriver();
    RecentLog log;
    pass();
    EXPECT_EQ(mission->getFailReason(), hashOf("VIP_KILLED")) << static_cast<int>(at);
    EXPECT_EQ(lastObjective(), "The driver was killed.");
    // The death must be reported as his and not be taken for the loss of the wagon.
    EXPECT_FALSE(log.has("WagonProtectionProcessor: FAIL: wagon destroyed"));
    jobsTest::runAsScript([this] { mission->cleanup(); });
  }
}

// Cleanup gives the entities back to the game in normal play and deletes them in debug mode;
// either way nothing stays owned by the script.
TEST_F(WagonProtectionProcessorTest, CleanupHandsBackWhatTheJobMade) {
  for (bool debug : {false, true}) {
    debugToolsOn = debug;
    startRhodes();
    board();
    // One pass beyond boarding, because the destination's marker appears only then.
    pass();
    // The handles are copied first: cleanup resets the job's own to 0 and drops its prompt, so
    // afterwards they could not be asked for.
    Vehicle madeWagon = wagon();
    Ped madeDriver = driver();
    PromptHandle prompt = mission->getChatPrompt()->getHandle();
    Blip destinationBlip = mission->getDestinationBlip();
    ASSERT_NE(destinationBlip, 0u);
    jobsTest::runAsScript([this] { mission->cleanup(); });
    EXPECT_EQ(world().wagons.loadRemoved.count(madeWagon), 1u);
    EXPECT_EQ(liveOwned(sim::EntityKind::Vehicle), 0u);
    EXPECT_EQ(liveOwned(sim::EntityKind::Ped), 0u);
    // Debug mode deletes what the job made, with the driver's marker.
    EXPECT_EQ(world().entities.exists(madeWagon), !debug);
    EXPECT_EQ(world().entities.exists(madeDriver), !debug);
    EXPECT_EQ(world().ui.blips.count(destinationBlip), 0u);
    EXPECT_TRUE(world().ui.prompts.at(prompt).deleted);
    EXPECT_EQ(mission->getChatPrompt(), nullptr);
    EXPECT_EQ(wagon(), 0u);
    EXPECT_EQ(driver(), 0u);
    // The step returns to its starting value and the tracked list is emptied, so the job holds on
    // to nothing it has handed back.
    EXPECT_EQ(step(), Step::createWagon);
    EXPECT_TRUE(mission->getTrackedEntities().empty());
  }
}

}  // namespace
