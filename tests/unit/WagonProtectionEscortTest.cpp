/*
 * Takes a wagon job past boarding and plays the ride against the simulated world, one mission pass
 * at a time. A test puts the wagon, the player, the clock or the road nodes where it needs them,
 * runs pass(), and reads back the step, the log and the orders given to the simulated peds. Some
 * effects show only one pass after their cause, so the number of passes between two checks
 * matters. Random draws are answered from a queue of forced values in the world, which has to be
 * filled before the pass that draws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "missions/WagonProtectionProcessor.h"
#include "tests/unit/RecentLog.h"
#include "tests/unit/WagonTestSupport.h"

// The ride: the player off the wagon, the driver's stop by the road, the
// raid, a dead driver, the wrecked wagon and the arrival.
namespace {

using namespace wagonTest;

Hash hashOf(const char* name) { return sim::gameHash(name); }

// rideIntoOpenCountry stops short of the first pass in open country, so the test itself runs the
// pass that schedules the raid or begins the stop. startTheRaid builds on it and runs those passes
// too.
class WagonProtectionEscortTest : public WagonTest {
 protected:
  // On the way, in open country, facing east, as the job was asked.
  void rideIntoOpenCountry(bool peeStop, bool raid, int32_t raidDelaySeconds = 20) {
    startRhodes(2, peeStop, raid);
    board();
    placeWagon(openCountry);
    // A delay is queued only for a raid outside debug mode. In debug mode the raid is scheduled in
    // 0 seconds, and a queued value could be left for some later draw to take.
    if (raid && !debugToolsOn) world().entities.random.forceInt(raidDelaySeconds);
  }
  void playerOff() { sim::unseatPed(world(), playerPed); }
  // Seat 0 is beside the driver, whose own seat is -1. A failed ASSERT here leaves only this
  // helper, not the test that called it.
  void playerOn() { ASSERT_TRUE(sim::seatPed(world(), playerPed, wagon(), 0)); }
  size_t spoken(const char* line) const {
    size_t n = 0;
    // The && binds tighter than the ?:, so a line counts 1 only when both the speaker and the
    // words match.
    for (const sim::SpeechLine& s : world().addon.speech) n += s.ped == driver() && s.line == line ? 1 : 0;
    return n;
  }
  // Only moves the clock; the mission notices the time gone by on the next pass.
  void later(uint32_t ms) { world().clocks.gameTimer += ms; }
  // The raid started with its riders on their horses.
  void startTheRaid() {
    // The default delay of 20 s is queued here. The first pass below draws it, the clock then
    // moves 20000 ms, and the second pass finds the delay over and a road node 60 behind the
    // wagon, inside the 50 to 70 a raid needs.
    rideIntoOpenCountry(false, true);
    roadBehindWagon(60.0f);
    pass();
    later(20000);
    pass();
    ASSERT_EQ(step(), Step::raid);
  }
};

// The halt, the two complaints and the return are played in one ride, because the complaints are
// counted over the whole ride and not for each time the player gets off.
TEST_F(WagonProtectionEscortTest, ThePlayerOffTheWagonHaltsItAndTheDriverComplainsTwice) {
  startRhodes();
  board();
  world().addon.speech.clear();
  // Each line is over by the time of the next.
  world().traffic.speechFrames = 0;
  RecentLog log;
  playerOff();
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: player left the wagon"));
  EXPECT_EQ(step(), Step::playerLeftWagon);
  EXPECT_EQ(lastObjective(), "Get on the wagon.");
  EXPECT_EQ(world().wagons.halted.count(wagon()), 1u);
  // The markers follow the step one pass later: now the wagon is marked and the destination no
  // longer is.
  pass();
  ASSERT_NE(mission->getWagonBlip(), 0u);
  EXPECT_EQ(mission->getDestinationBlip(), 0u);

  struct Moment {
    uint32_t offMs;  // since the player got off
    size_t first, second;
  };
  // The first complaint falls between 18 and 19 s and the second between 36 and 37 s. The last
  // row, at 200 s, shows that no third one follows.
  const Moment moments[] = {{18000, 0, 0}, {19000, 1, 0}, {36000, 1, 0}, {37000, 1, 1}, {200000, 1, 1}};
  uint32_t now = 0;
  for (const Moment& m : moments) {
    // Offsets count from the moment the player got off, so the clock moves by the difference only:
    // from 18000 to 19000 it is 1000 ms.
    later(m.offMs - now);
    now = m.offMs;
    pass();
    EXPECT_EQ(spoken("WHATS_YOUR_PROBLEM"), m.first) << m.offMs;
    EXPECT_EQ(spoken("CUT_THAT_OUT"), m.second) << m.offMs;
  }
  EXPECT_TRUE(log.has("WagonProtectionProcessor: player left wagon angry response: WHATS_YOUR_PROBLEM"));
  // He keeps looking at the player while he waits.
  EXPECT_EQ(world().wagons.lookingAt.at(driver()).target, playerPed);
  // With a duration of -1 the look does not run out by itself, so it has to be cleared when the
  // player returns, as checked below.
  EXPECT_EQ(world().wagons.lookingAt.at(driver()).durationMs, -1);

  // Back on, the driver drives on and the halt is lifted.
  playerOn();
  // The first pass puts the step back to escort and ends the look; the lifted halt and the driving
  // are checked after one more.
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: player is back on the wagon"));
  EXPECT_EQ(step(), Step::escort);
  EXPECT_EQ(world().wagons.lookingAt.count(driver()), 0u);
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: stopping wagon halt"));
  EXPECT_TRUE(sim::isDriving(world(), driver()));

  // The complaints count across the times the player gets off.
  playerOff();
  pass();
  later(300000);
  pass();
  EXPECT_EQ(spoken("WHATS_YOUR_PROBLEM") + spoken("CUT_THAT_OUT"), 2u);
}

// Going on with the ride takes both of them on the wagon. Either one alone leaves the step at
// playerLeftWagon.
TEST_F(WagonProtectionEscortTest, ADriverThrownOffWhileThePlayerIsAwayIsSentBack) {
  startRhodes();
  board();
  playerOff();
  pass();
  sim::unseatPed(world(), driver());
  pass();
  auto& orders = world().traffic.orders;
  ASSERT_TRUE(orders.count(driver()));
  EXPECT_EQ(orders[driver()].now()->kind, sim::TrafficTaskKind::EnterVehicle);
  // The player alone on the wagon waits for him.
  playerOn();
  pass();
  EXPECT_EQ(step(), Step::playerLeftWagon);
  // Carries out the order to get in that the mission gave the driver, so the next pass finds both
  // seated.
  sim::boardWaitingPeds(world());
  pass();
  EXPECT_EQ(step(), Step::escort);
}

// Before the ride the driver's death fails the job; once the ride has begun the player becomes the
// wagon's exclusive driver and can still finish it.
TEST_F(WagonProtectionEscortTest, ADeadDriverLeavesTheWagonToThePlayer) {
  startRhodes();
  board();
  RecentLog log;
  killDriver();
  pass();
  EXPECT_TRUE(mission->isRunning());
  EXPECT_EQ(sim::findVehicleState(world(), wagon())->exclusiveDriver, playerPed);
  EXPECT_EQ(mission->getProperty("should_driver_stop_for_pee"), 0u);
  // The player may get off and on: nobody waits for him.
  playerOff();
  pass();
  EXPECT_EQ(step(), Step::escort);
  EXPECT_EQ(world().wagons.halted.count(wagon()), 0u);
  // The player now takes seat -1, the driver's, as nobody else is left to drive.
  ASSERT_TRUE(sim::seatPed(world(), playerPed, wagon(), -1));
  // In open country no stop comes.
  placeWagon(openCountry);
  // Should this pass draw a raid delay, it gets 100 s, so no raid can start before the arrival
  // below.
  world().entities.random.forceInt(100);
  pass();
  EXPECT_EQ(step(), Step::escort);
  EXPECT_FALSE(log.has("WagonProtectionProcessor: stopping for pee"));
  // At 5 from the market the wagon is within the 10 that count as arrival. The three passes then
  // go to arrived, to the completed step and to the completed state.
  placeWagon(saintDenisMarket + Vector3(5.0f, 0.0f, 0.0f));
  pass();
  pass();
  pass();
  EXPECT_EQ(mission->getState(), MissionState::completed);
  EXPECT_EQ(log.text().find("FAIL"), std::string::npos);
}

// One pass has to notice the wreck at whichever step it happens, so each case first walks the job
// to its step.
TEST_F(WagonProtectionEscortTest, AWreckedWagonFailsTheJobOnTheWay) {
  struct Case {
    const char* when;
    Step step;
  };
  const Case cases[] = {
      {"going to it", Step::goToWagon},      {"boarding", Step::board}, {"on the way", Step::escort},
      {"player off", Step::playerLeftWagon}, {"stopped", Step::peeing}, {"raided", Step::raid},
  };
  for (const Case& c : cases) {
    if (c.step == Step::raid) {
      startTheRaid();
    } else {
      // The stop is asked for only in the case that needs it, and no raid in any of these, so
      // neither can change the step under the other cases.
      startRhodes(2, c.step == Step::peeing, false);
      pass();
      if (c.step != Step::goToWagon) meetWagon();
      if (c.step != Step::goToWagon && c.step != Step::board) {
        playerOn();
        pass();
        sim::boardWaitingPeds(world());
        pass();
      }
      if (c.step == Step::playerLeftWagon) {
        playerOff();
        pass();
      }
      if (c.step == Step::peeing) {
        // Reaching peeing takes two passes: the first enters peeStop, the second gives the driver
        // his orders.
        placeWagon(openCountry);
        pass();
        pass();
      }
    }
    ASSERT_EQ(step(), c.step) << c.when;
    world().traffic.vehicles[wagon()].drivable = false;
    // Opened after the set-up, so the line looked for can only come from the pass below.
    RecentLog log;
    pass();
    EXPECT_TRUE(log.has("WagonProtectionProcessor: FAIL: wagon destroyed")) << c.when;
    EXPECT_EQ(mission->getFailReason(), hashOf("WAGON_DESTROYED")) << c.when;
    EXPECT_EQ(lastObjective(), "The wagon was destroyed.") << c.when;
    // The job is cleaned up before the next case starts a new one in the same world.
    jobsTest::runAsScript([this] { mission->cleanup(); });
  }
}

TEST_F(WagonProtectionEscortTest, TheDriverStopsOnceToRelieveHimself) {
  rideIntoOpenCountry(true, false);
  RecentLog log;
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: stopping for pee"));
  EXPECT_EQ(step(), Step::peeStop);
  // Position, heading and counts are taken while the step is still peeStop, before the pass that
  // sends the driver off, so they can be compared with what he is told.
  const Vector3 stoppedAt = entity(wagon()).position;
  const float heading = entity(wagon()).heading();
  uint64_t scenarios = game().callCount(TASK_START_SCENARIO_IN_PLACE.hash);
  size_t sequences = world().traffic.sequences.size();
  pass();
  EXPECT_EQ(step(), Step::peeing);
  // The game's pool of task sequences is small: the one handed to the driver
  // is freed at once, and he goes on with it.
  EXPECT_EQ(world().traffic.sequences.size(), sequences);
  // Cleared as the stop begins, which is what keeps a second one from coming.
  EXPECT_EQ(mission->getProperty("should_driver_stop_for_pee"), 0u);
  EXPECT_EQ(game().callCount(TASK_START_SCENARIO_IN_PLACE.hash), scenarios + 1);
  // Off the wagon, four to its left, facing away from it.
  ASSERT_FALSE(world().wagons.sequenceGoTos.empty());
  // The entry with the highest key is taken, in case the world holds earlier ones.
  const sim::SequenceGoTo& walk = world().wagons.sequenceGoTos.rbegin()->second;
  // The factor is pi / 180, turning degrees into radians.
  const double yaw = heading * 0.017453292519943295;
  Vector3 spot = walk.position - stoppedAt;
  // At heading h the wagon's right is (cos h, sin h), so its left is the negative of that, times
  // 4. Facing east is heading 270, where cos is 0 and sin is -1: the spot is (0, 4), due north of
  // the wagon. Adding 90 to the heading turns the driver the same way, to the left.
  EXPECT_NEAR(spot.x, -4.0 * std::cos(yaw), 0.01);
  EXPECT_NEAR(spot.y, -4.0 * std::sin(yaw), 0.01);
  EXPECT_NEAR(walk.heading, heading + 90.0f, 0.01f);
  const sim::PedOrders& orders = world().traffic.orders.at(driver());
  // Only getting off and getting on again appear as steps here; the walk and the scenario are
  // recorded elsewhere and checked above.
  ASSERT_EQ(orders.steps.size(), 2u);
  EXPECT_EQ(orders.steps[0].kind, sim::TrafficTaskKind::LeaveVehicle);
  EXPECT_EQ(orders.steps[1].kind, sim::TrafficTaskKind::EnterVehicle);
  EXPECT_EQ(orders.steps[1].target, wagon());

  // The wagon waits until he is back on his seat.
  sim::unloadLeavingPeds(world());
  pass();
  EXPECT_EQ(step(), Step::peeing);
  sim::boardWaitingPeds(world());
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: finished pee"));
  EXPECT_EQ(step(), Step::escort);
  EXPECT_TRUE(sim::isDriving(world(), driver()));
  pass();
  pass();
  // First and last occurrence being the same means the line was logged once; the check above has
  // already shown that it is there at all.
  EXPECT_EQ(log.text().find("stopping for pee"), log.text().rfind("stopping for pee")) << "a second stop";
}

TEST_F(WagonProtectionEscortTest, TheRaidAndTheStopComeOnlyInOpenCountry) {
  struct Case {
    const char* where;
    Vector3 at;
    bool debug;
    bool open;
  };
  // Debug mode lifts the limit near the supplier but not the one near the destination: 144 from
  // the supplier opens up, while 448 from the destination stays closed.
  const Case cases[] = {
      {"in Saint Denis, far from both ends", Vector3(2250.0f, -1300.0f, 50.0f), false, false},
      {"outside Rhodes, 144 from the supplier", Vector3(1560.0f, -1300.0f, 70.0f), false, false},
      {"outside Rhodes, 144 from the supplier, debug mode", Vector3(1560.0f, -1300.0f, 70.0f), true, true},
      {"448 from the destination", Vector3(2868.97f, -760.0f, 46.0f), false, false},
      {"448 from the destination, debug mode", Vector3(2868.97f, -760.0f, 46.0f), true, false},
      {"between the towns", openCountry, false, true},
  };
  for (const Case& c : cases) {
    // Set before the job is made, since its set-up already behaves differently in debug mode.
    debugToolsOn = c.debug;
    startRhodes(2, true, true);
    board();
    placeWagon(c.at);
    if (!c.debug) world().entities.random.forceInt(60);
    RecentLog log;
    pass();
    // In open country a single pass both schedules the raid and begins the stop, so both can be
    // checked after it.
    EXPECT_EQ(loggedPart(log, "WagonProtectionProcessor: raid scheduled to start in "), c.open) << c.where;
    // Debug mode has no stop to make.
    EXPECT_EQ(step() == Step::peeStop, c.open && !c.debug) << c.where;
    if (!c.open && !c.debug) {
      // The forced 60 still in the queue proves that no delay was drawn.
      EXPECT_FALSE(world().entities.random.forced.empty()) << c.where;
    }
    // A value left over would answer the first draw of the next case's set-up.
    world().entities.random.forced.clear();
    jobsTest::runAsScript([this] { mission->cleanup(); });
  }
}

TEST_F(WagonProtectionEscortTest, TheRaidWaitsForItsDelayAndForARoadInRange) {
  rideIntoOpenCountry(false, true, 45);
  RecentLog log;
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: raid scheduled to start in 45 seconds"));
  EXPECT_EQ(step(), Step::escort);
  // A pass takes a frame or two of its own.
  later(43900);
  roadBehindWagon(60.0f);
  pass();
  EXPECT_EQ(step(), Step::escort) << "the delay has not passed";

  // Past the delay it waits for a road behind the wagon between 50 and 70
  // away; no node at all will not do either.
  later(600);
  // 49 and 71 lie just outside the range on either side. The 0 is no distance but marks the case
  // without any road node.
  for (float behind : {49.0f, 71.0f, 0.0f}) {
    if (behind == 0.0f) {
      world().entities.roadNodes.clear();
    } else {
      roadBehindWagon(behind);
    }
    pass();
    EXPECT_EQ(step(), Step::escort) << behind;
    // The raid is still due after a pass without a fitting road, so a later pass tries again.
    EXPECT_EQ(mission->getProperty("should_raid_occur"), 1u) << behind;
  }
  EXPECT_FALSE(loggedPart(log, "WagonProtectionProcessor: found spawn coords")) << "said only in debug mode";
  roadBehindWagon(60.0f);
  pass();
  EXPECT_TRUE(loggedPart(log, "WagonProtectionProcessor: starting raid. distance from destination: "));
  EXPECT_EQ(step(), Step::raid);
  // Cleared once the raid starts, so that it comes only once.
  EXPECT_EQ(mission->getProperty("should_raid_occur"), 0u);
  EXPECT_EQ(lastObjective(), "Lose the raiders.");
  const std::vector<Ped>& riders = mission->getEnemies();
  ASSERT_GE(riders.size(), 2u);
  ASSERT_LE(riders.size(), 5u);
  for (Ped rider : riders) {
    EXPECT_EQ(world().decor.ints.at({rider, "honor_override"}), 0);
    const sim::TrafficTask* task = world().traffic.orders.at(rider).now();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(task->kind, sim::TrafficTaskKind::Combat);
    EXPECT_EQ(task->target, playerPed);
  }
  // Rider and horse each, beside the wagon and the driver.
  EXPECT_EQ(mission->getTrackedEntities().size(), 2 + 2 * riders.size());
}

TEST_F(WagonProtectionEscortTest, InDebugModeTheRaidComesAtOnce) {
  debugToolsOn = true;
  rideIntoOpenCountry(false, true);
  // The range of 50 to 70 holds in debug mode too: 75 is refused, and the distance is logged.
  roadBehindWagon(75.0f);
  RecentLog log;
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: raid scheduled to start in 0 seconds"));
  EXPECT_TRUE(log.has(
      "WagonProtectionProcessor: found spawn coords but they are out of range. distance from wagon: 75.000000"));
  roadBehindWagon(60.0f);
  pass();
  EXPECT_EQ(step(), Step::raid);
}

TEST_F(WagonProtectionEscortTest, TheRaidEndsWhenEveryRiderIsDeadOrFarAway) {
  startTheRaid();
  // A copy keeps the handles for the checks after the raid, whatever the mission does to its own
  // list.
  std::vector<Ped> riders = mission->getEnemies();
  RecentLog log;
  sim::damageEntity(world(), riders[0], playerPed, true);
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: enemy killed / lost. left: " + std::to_string(riders.size() - 1)));
  EXPECT_EQ(step(), Step::raid);
  // The others fall back beyond 200.0.
  for (size_t i = 1; i < riders.size(); ++i)
    entity(riders[i]).position = entity(playerPed).position + Vector3(0, 201, 0);
  // One pass drops all the riders that are too far off and, with none left, ends the raid.
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: raid ended"));
  EXPECT_EQ(step(), Step::escort);
  EXPECT_EQ(lastObjective(), "Protect the wagon.");
  for (size_t i = 0; i < riders.size(); ++i) {
    EXPECT_FALSE(entity(riders[i]).scriptOwned) << i;
    // The living ones stop fighting as they are let go.
    if (i > 0) {
      EXPECT_EQ(world().traffic.orders.count(riders[i]), 0u) << i;
    }
  }
  // No second raid.
  later(200000);
  pass();
  EXPECT_EQ(step(), Step::escort);
}

TEST_F(WagonProtectionEscortTest, TheWagonArrivesWithin10OfTheDestination) {
  startRhodes(2, false, false);
  board();
  RecentLog log;
  // The limit includes 10 itself: 10.01 is still on the way, 10.0 has arrived.
  placeWagon(saintDenisMarket + Vector3(10.01f, 0.0f, 0.0f));
  pass();
  EXPECT_EQ(step(), Step::escort);
  placeWagon(saintDenisMarket + Vector3(10.0f, 0.0f, 0.0f));
  pass();
  EXPECT_TRUE(log.has("WagonProtectionProcessor: arrived at destination"));
  EXPECT_EQ(step(), Step::arrived);
  // The step is completed while the mission still runs: the player is told to get off and the
  // wagon is locked against driving. Being undriveable does not count as wrecked here, as the next
  // pass completes the job.
  pass();
  EXPECT_EQ(step(), Step::completed);
  EXPECT_EQ(world().traffic.orders.at(playerPed).now()->kind, sim::TrafficTaskKind::LeaveVehicle);
  EXPECT_EQ(world().addon.tasks.at(driver()).kind, sim::PedTaskKind::Nearest);
  EXPECT_TRUE(sim::findVehicleState(world(), wagon())->undriveable);
  EXPECT_FALSE(sim::vehicleDrivable(world(), wagon()));
  EXPECT_TRUE(mission->isRunning());
  pass();
  EXPECT_EQ(mission->getState(), MissionState::completed);
  EXPECT_FALSE(world().player.missionActive);
}

}  // namespace
