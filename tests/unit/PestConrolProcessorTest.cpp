/*
 * Drives a pest control hunt through a simulated game and checks its setup, stages, kill counting,
 * waves and cleanup. The fixture holds one mission at a time: a test builds it, moves the player
 * or the clocks, injects damage events, and then runs a pass in which the mission reacts to what
 * changed. Random draws are forced where a case needs a known spot, kind or target. All cases of a
 * test share one world, so settings are written before a mission is built, and a finished mission
 * is cleaned up before the next one takes its place.
 */
#include "missions/PestConrolProcessor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/Keyboard.h"
#include "missions/PestControlTables.h"
#include "tests/unit/JobsTestSupport.h"
#include "tests/unit/MissionsTestSupport.h"
#include "tests/unit/RecentLog.h"
#include "toolkit/Positions.h"
#include "world/AreaIds.h"

namespace {

using missionsTest::asScript;
using missionsTest::game;
using missionsTest::MissionsWorld;
using missionsTest::standAt;
using missionsTest::world;

using Stage = PestConrolProcessor::Stage;

Hash kind(const char* name) { return sim::gameHash(name); }
// The log prints hashes as signed 32-bit numbers, so a hash with its top bit set shows as
// negative: 0xFFFFFFFF becomes "-1". Expected log lines must be built the same way or they would
// not match.
std::string signedText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

// A spot whose distances come out exact.
const Vector3 spot(1000.0f, 2000.0f, 50.0f);

class PestConrolProcessorTest : public ::testing::Test {
 protected:
  // The player starts 400 units from the spot, outside both the 30-unit arrival radius and the
  // default 250-unit abandon distance. The ground lies at the height of the spot, so animals
  // placed there have a surface to stand on.
  void SetUp() override {
    MissionsWorld::get().reset();
    world().entities.ground.height = spot.z;
    standAt(spot + Vector3(400.0f, 0.0f, 0.0f));
  }
  // Cleanup has to run before the world is reset, while the mission's blips and animals still
  // exist. Tests that already dropped their mission leave the pointer null, hence the check.
  void TearDown() override {
    if (mission) mission->cleanup();
    mission.reset();
    MissionsWorld::get().reset();
  }

  void setKey(const char* key, const char* value) { MissionsWorld::get().pestControl()->file->setString(key, value); }

  // A coyote hunt at the spot with a target of `target`.
  void start(int32_t target = 5) {
    // With spot and kind given, the target is the one value the constructor draws, so a single
    // forced number is enough. It must lie in the configured range, 5 to 7 by default; a test
    // wanting another target sets min_animals and max_animals first.
    world().entities.random.forceInt(target);
    mission = std::make_unique<PestConrolProcessor>(3, areaIds::valentine, 25, spot, kind("AT_COYOTE"));
    // A failed ASSERT returns from this helper only, not from the test that called it. The same
    // holds for arrive().
    ASSERT_TRUE(mission->isRunning());
  }
  void pass() {
    // One turn of the mission, run in the script's context. The inbox begins its pass first, so
    // that execute() finds the events delivered since the previous turn.
    asScript([this] {
      eventInbox.beginPass();
      mission->execute();
    });
  }
  // The area shown, then the player standing at the spot.
  void arrive() {
    // Each pass moves the mission on by one stage at most here: the first goes from showArea to
    // travel, and the second, with the player on the spot, from travel to hunt. Both are needed
    // before damage events or waves have an effect.
    pass();
    standAt(spot);
    pass();
    ASSERT_EQ(mission->getStage(), Stage::hunt);
  }
  // Moves the game timer by one full wave interval in milliseconds. Nothing appears until the next
  // pass looks at the timer.
  void waitForWave() { world().clocks.gameTimer += 30000; }

  // Puts an animal 5 units from the spot without telling the mission, so it is not among the
  // tracked entities. This lets tests show that counting depends on the kind of animal, not on who
  // spawned it.
  Entity animal(const char* model, bool ownedByJob = false) {
    return world()
        .entities
        .spawn(sim::EntityKind::Ped, sim::gameHash(model), spot + Vector3(5, 0, 0), 0, ownedByJob ? "Varnet" : "")
        .handle;
  }
  std::vector<Entity> animalsOfTheJob() const { return mission->getTrackedEntities(); }

  std::unique_ptr<PestConrolProcessor> mission;
};

// The constructor without a spot makes three draws in a fixed order: spot index, index into that
// spot's kinds, target. Forcing 5, 1, 6 for Rhodes, for example, must give its sixth spot, the
// second kind listed there (a fox) and a target of 6.
TEST_F(PestConrolProcessorTest, EachTownsSpotsGetTheirOwnKinds) {
  struct Case {
    Hash area;
    int32_t spotIndex;
    int32_t kindIndex;
    Vector3 position;
    const char* kind;
  };
  const Case cases[] = {
      {areaIds::rhodes, 0, 2, Vector3(1338.51f, -914.339f, 61.4655f), "AT_BOAR"},
      {areaIds::rhodes, 5, 1, Vector3(1259.6f, -155.887f, 97.5215f), "AT_FOX"},
      {areaIds::vanHorn, 1, 0, Vector3(2973.51f, 728.895f, 50.6898f), "AT_COYOTE"},
      {areaIds::saintDenis, 0, 0, Vector3(2144.25f, -746.42f, 41.5819f), "AT_GATOR"},
      {areaIds::saintDenis, 2, 0, Vector3(2034.28f, -519.315f, 41.7333f), "AT_GATOR"},
      {areaIds::saintDenis, 3, 2, Vector3(2223.07f, -192.615f, 47.2065f), "AT_GATOR"},
      {areaIds::saintDenis, 7, 1, Vector3(2138.7f, -868.778f, 41.083f), "AT_BOAR"},
      {areaIds::valentine, 4, 1, Vector3(-889.351f, 391.358f, 96.0205f), "AT_FOX"},
      // The sixth and seventh spots of Emerald Ranch are one point.
      {areaIds::emeraldRanch, 6, 0, Vector3(929.233f, 904.577f, 124.789f), "AT_COYOTE"},
  };
  for (const Case& c : cases) {
    // The spot, its kind, then the target; a value outside a draw's range
    // would end the run.
    world().entities.random.forceInt(c.spotIndex);
    world().entities.random.forceInt(c.kindIndex);
    world().entities.random.forceInt(6);
    // The log must be opened before the mission is built, because the starting line is written by
    // the constructor.
    RecentLog log;
    PestConrolProcessor m(1, c.area, 20);
    std::string name = signedText(c.area) + " spot " + std::to_string(c.spotIndex);
    EXPECT_EQ(m.getState(), MissionState::running) << name;
    EXPECT_EQ(m.getLocation(), c.position) << name;
    EXPECT_EQ(m.getAnimalType(), kind(c.kind)) << name;
    EXPECT_EQ(m.getTargetCount(), 6) << name;
    EXPECT_EQ(m.getJobTypeHash(), MissionsWorld::gameHash()) << name;
    // The line is matched in two pieces around the distance to the player, which is left
    // unchecked.
    EXPECT_TRUE(log.text().find("PestConrolProcessor: starting pest control mission at coords: " +
                                vector3ToString(c.position) + " (distance from player: ") != std::string::npos)
        << name;
    EXPECT_TRUE(log.text().find("), animal type: " + signedText(kind(c.kind)) + "\n") != std::string::npos) << name;
    // An empty queue proves that all three numbers were used. One left over would be taken by the
    // first draw of the next case and shift its results.
    EXPECT_TRUE(world().entities.random.forced.empty()) << name;
  }
}

// The generator leaves out its upper bound, so the configured maximum is passed on plus one: 3 to
// 12 is asked as "3, 13". The largest 32-bit maximum cannot be raised and goes through unchanged.
// Bounds in reverse order are not swapped: 9 and 4 give "9, 5".
TEST_F(PestConrolProcessorTest, TheTargetIsDrawnFromTheConfiguredRangeBothEndsIncluded) {
  struct Case {
    const char* minAnimals;  // "" for the default
    const char* maxAnimals;
    std::string range;  // as asked of the game's generator
  };
  const Case cases[] = {
      {"", "", "5, 8"},
      {"0", "0", "0, 1"},
      {"3", "12", "3, 13"},
      // The upper end of the largest count stays in 32 bits.
      {"1", "2147483647", "1, 2147483647"},
      {"9", "4", "9, 5"},
  };
  for (const Case& c : cases) {
    // The settings file outlives the mission of each case, so both keys are written every time and
    // nothing carries over from the case before.
    setKey("min_animals", c.minAnimals);
    setKey("max_animals", c.maxAnimals);
    PestConrolProcessor m(1, areaIds::valentine, 20, spot, kind("AT_FOX"));
    EXPECT_EQ(jobsTest::lastCallArgs(GET_RANDOM_INT_IN_RANGE), c.range) << c.minAnimals << ".." << c.maxAnimals;
    EXPECT_TRUE(m.isRunning());
  }
}

TEST_F(PestConrolProcessorTest, AJobWithoutItsDataFailsAtOnce) {
  struct Case {
    const char* name;
    bool withTemplate;
    Hash area;         // drawn from the table when type is "draw"
    const char* type;  // "draw", a kind, or "" for none
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a type whose file did not load",
       false,
       areaIds::valentine,
       "AT_FOX",
       {"PestConrolProcessor: ERROR: job config not found: " + signedText(MissionsWorld::gameHash())}},
      {"a town without hunting spots",
       true,
       areaIds::blackwater,
       "draw",
       {"PestControlLocations: area is not registerd: " + signedText(areaIds::blackwater),
        "PestConrolProcessor: ERROR: no hunting spot in area: " + signedText(areaIds::blackwater)}},
      {"an unknown kind",
       true,
       areaIds::valentine,
       "AT_WOLF",
       {"AnimalTypeData: animal type not registered: " + signedText(kind("AT_WOLF")) + " ",
        "PestConrolProcessor: ERROR: unknown animal type: " + signedText(kind("AT_WOLF"))}},
      {"no kind", true, areaIds::valentine, "", {"PestConrolProcessor: ERROR: no animal type for the hunting spot"}},
  };
  for (const Case& c : cases) {
    // Without a manager the job's template cannot be found. The global is put back at the end of
    // the iteration, since the later cases need it.
    if (!c.withTemplate) jobsManager = nullptr;
    size_t blips = world().ui.blips.size();
    RecentLog log;
    std::unique_ptr<PestConrolProcessor> m;
    if (std::string(c.type) == "draw") {
      m = std::make_unique<PestConrolProcessor>(9, c.area, 20);
    } else {
      // A kind of 0 means that no animal type was chosen, which is reported differently from a
      // hash that is merely unknown.
      Hash type = *c.type ? kind(c.type) : 0;
      m = std::make_unique<PestConrolProcessor>(9, c.area, 20, spot, type);
    }
    // Setup errors show up as a failed state straight after construction, so a caller has to check
    // the state before treating the job as started.
    EXPECT_EQ(m->getState(), MissionState::failed) << c.name;
    EXPECT_EQ(m->getFailReason(), sim::gameHash("FAILED_TO_INITIALIZE")) << c.name;
    for (const std::string& line : c.lines) EXPECT_TRUE(log.has(line)) << c.name << ": " << line << "\n" << log.text();
    EXPECT_FALSE(log.has("PestConrolProcessor: starting pest control mission")) << c.name;
    // The failed job does nothing more and leaves nothing behind.
    asScript([&] {
      eventInbox.beginPass();
      m->execute();
    });
    // The stage is still the first one, which shows that execute() returned early instead of
    // putting up an objective or a blip for a dead job.
    EXPECT_EQ(m->getStage(), Stage::showArea) << c.name;
    EXPECT_TRUE(world().hud.objectives.empty()) << c.name;
    m->cleanup();
    EXPECT_EQ(world().ui.blips.size(), blips) << c.name;
    jobsManager = MissionsWorld::get().manager;
  }

  RecentLog log;
  // A spot with an empty list of kinds yields 0, the same value the "no kind" case passes to the
  // constructor. Together the two checks cover the path from an empty table entry to a failed job.
  EXPECT_EQ(PestConrolProcessor::drawAnimalType(PestControlLocation{spot, {}}), 0u);
  EXPECT_TRUE(log.has("PestConrolProcessor: ERROR: hunting spot has no animal types: 1000,2000,50"));
}

TEST_F(PestConrolProcessorTest, ThePlayerIsShownTheAreaThenTheAnimalsToKill) {
  start(5);
  pass();
  EXPECT_EQ(mission->getStage(), Stage::travel);
  EXPECT_EQ(world().hud.objectives.back(), "Go to the ~COLOR_YELLOW~hunting area~COLOR_WHITE~.");
  // Has to stop the test on 0, because the lookup below uses at(), which throws when the blip is
  // missing.
  ASSERT_NE(mission->getAreaBlip(), 0u);
  const sim::BlipState& blip = world().ui.blips.at(mission->getAreaBlip());
  EXPECT_EQ(blip.kind, sim::BlipKind::Area);
  EXPECT_EQ(blip.position, spot);
  EXPECT_FLOAT_EQ(blip.radius, 30.0f);
  EXPECT_EQ(blip.name, "Pest Control");
  EXPECT_EQ(blip.style, 0x1857A152u);
  EXPECT_EQ(blip.sprite, sim::gameHash("blip_objective"));
  Blip areaBlip = mission->getAreaBlip();

  // No abandon test on the way: the player may be anywhere.
  standAt(spot + Vector3(0.0f, 5000.0f, 0.0f));
  pass();
  EXPECT_EQ(mission->getStage(), Stage::travel);
  EXPECT_TRUE(mission->isRunning());

  struct Step {
    float distance;
    Stage stage;
  };
  // The arrival radius includes its edge: at 30.5 units the player is still travelling, at exactly
  // 30.0 the hunt begins. The same mission runs through both steps, so the farther one must come
  // first.
  for (const Step& s : {Step{30.5f, Stage::travel}, Step{30.0f, Stage::hunt}}) {
    standAt(spot + Vector3(0.0f, -s.distance, 0.0f));
    pass();
    EXPECT_EQ(mission->getStage(), s.stage) << s.distance;
  }
  // Arrival removes the area blip from the map and also clears the stored handle, so later cleanup
  // has no stale handle to remove.
  EXPECT_EQ(world().ui.blips.count(areaBlip), 0u);
  EXPECT_EQ(mission->getAreaBlip(), 0u);
  EXPECT_EQ(world().hud.objectives.back(), "Kill ~COLOR_YELLOW~5~COLOR_WHITE~ animals (Coyote) in the hunting area.");
  EXPECT_STREQ(mission->getObjective(), "Kill ~COLOR_YELLOW~5~COLOR_WHITE~ animals (Coyote) in the hunting area.");
}

TEST_F(PestConrolProcessorTest, TheKillObjectiveKeepsOtherPercentsAndIsCut) {
  std::string tail(120, 'z');
  // A hand-edited text with a third placeholder: only the first two are
  // filled, the rest stays as written.
  MissionsWorld::get().texts->setString("pest_control.objectives.kill_animals",
                                        ("100% sure: %s x %s %d %s" + tail).c_str());
  start(7);
  arrive();
  // An objective holds at most 99 characters. The filled text up to the second leftover
  // placeholder takes 27 of them, so 72 of the 120 letters survive. The percent sign in "100%"
  // must not be taken for a placeholder.
  std::string expected = ("100% sure: 7 x Coyote %d %s" + tail).substr(0, 99);
  EXPECT_EQ(world().hud.objectives.back(), expected);
}

TEST_F(PestConrolProcessorTest, LeavingTheAreaFailsTheHunt) {
  struct Case {
    const char* abandonDistance;
    float distance;
    bool fails;
  };
  // The limit itself already counts as leaving: 249.5 passes and 250.0 fails by default, and with
  // a limit of 100 the same happens at 99 and 100.
  const Case cases[] = {{"", 249.5f, false}, {"", 250.0f, true}, {"100", 100.0f, true}, {"100", 99.0f, false}};
  for (const Case& c : cases) {
    setKey("abandon_distance", c.abandonDistance);
    start();
    arrive();
    // Emptied so that the size check below proves the failure put up exactly one message.
    world().hud.objectives.clear();
    RecentLog log;
    standAt(spot + Vector3(c.distance, 0.0f, 0.0f));
    pass();
    EXPECT_EQ(mission->getState(), c.fails ? MissionState::failed : MissionState::running) << c.distance;
    EXPECT_EQ(log.has("PestConrolProcessor: FAIL: area abandoned"), c.fails) << c.distance;
    if (c.fails) {
      EXPECT_EQ(mission->getFailReason(), sim::gameHash("AREA_ABANDONED"));
      ASSERT_EQ(world().hud.objectives.size(), 1u);
      EXPECT_EQ(world().hud.objectives.back(), "You left the hunting area.");
      EXPECT_FALSE(world().player.missionActive);
    }
    // The next start() overwrites the pointer, so this mission has to give up its blips and
    // animals first.
    mission->cleanup();
    mission.reset();
  }
}

// Each case builds a fresh hunt, sends one damage event and looks at the counter. To count, the
// hit must come from the player, the animal must be of the hunted kind, and its handled mark must
// not be 1. Death is not required, so a wounding hit is enough.
TEST_F(PestConrolProcessorTest, OnlyThePlayersHitsOnAnimalsThatCountAreCounted) {
  constexpr int32_t unmarked = -1;
  struct Case {
    const char* name;
    const char* model;
    bool killed;
    bool writhing;  // asked of the game; an animal never writhes
    bool byPlayer;
    int32_t mark;  // the handled decorator's value, or unmarked
    bool counts;
  };
  const Case cases[] = {
      {"a hit on the hunted kind counts at once", "a_c_coyote_01", false, false, true, unmarked, true},
      {"a hunted animal the job did not spawn counts too", "a_c_coyote_01", true, false, true, unmarked, true},
      {"someone else's kill does not count", "a_c_coyote_01", true, false, false, unmarked, false},
      {"an animal counted before does not count again", "a_c_coyote_01", true, false, true, 1, false},
      {"marked 0 by another script: counts", "a_c_coyote_01", true, false, true, 0, true},
      {"another kind, only hurt", "a_c_fox_01", false, true, true, unmarked, false},
      {"another kind, dead", "a_c_fox_01", true, false, true, unmarked, false},
      // The game's state asked of it is "in writhe": never so for a dead
      // animal, so another kind never counts.
      {"another kind, dead: never counts (a dead animal is not in writhe)", "a_c_fox_01", true, true, true, unmarked,
       false},
  };
  for (const Case& c : cases) {
    start(5);
    arrive();
    Entity victim = animal(c.model);
    if (c.writhing) world().wildlife.writhing.insert(victim);
    // Set before the damage, so the mission finds the mark already there when it reads the event.
    // A value of 0 is treated like no mark at all.
    if (c.mark != unmarked) world().decor.ints[{victim, "QX_PestControl_AnimalHandled"}] = c.mark;
    Entity attacker = c.byPlayer ? world().playerPed : animal("a_c_boar_01");
    RecentLog log;
    sim::damageEntity(world(), victim, attacker, c.killed);
    pass();
    EXPECT_EQ(mission->getKilled(), c.counts ? 1 : 0) << c.name;
    EXPECT_EQ(log.has("PestConrolProcessor: animal killed. status: 1 / 5"), c.counts) << c.name;
    // Counting an animal also writes the mark, even over an existing 0. That mark is what keeps
    // later events for the same animal from counting.
    if (c.counts) {
      EXPECT_EQ((world().decor.ints[{victim, "QX_PestControl_AnimalHandled"}]), 1) << c.name;
    }
    mission->cleanup();
    mission.reset();
  }
}

TEST_F(PestConrolProcessorTest, AnAnimalCountsOnceHoweverOftenItIsHit) {
  start(5);
  arrive();
  Entity coyote = animal("a_c_coyote_01");
  // Two hits wait in the same pass, so the mark has to be set while the events are being worked
  // through, not after the loop. The killing hit in the following pass then shows that the mark
  // also lasts from one pass to the next.
  sim::damageEntity(world(), coyote, world().playerPed, false);
  sim::damageEntity(world(), coyote, world().playerPed, false);
  pass();
  EXPECT_EQ(mission->getKilled(), 1);
  sim::damageEntity(world(), coyote, world().playerPed, true);
  pass();
  EXPECT_EQ(mission->getKilled(), 1);
  // Hits before the player reached the area were never read.
  EXPECT_EQ(mission->getStage(), Stage::hunt);
}

TEST_F(PestConrolProcessorTest, ADamageEventThatReadsBadlyCountsNothing) {
  start(5);
  arrive();
  Entity first = animal("a_c_coyote_01");
  Entity second = animal("a_c_coyote_01");
  Entity third = animal("a_c_coyote_01");
  Hash damaged = sim::gameHash("EVENT_ENTITY_DAMAGED");
  // A whole event, then one that carries only its victim: the attacker of
  // the first must not carry over to it.
  world().events.deliver(sim::gameEvent(0, damaged, {first, world().playerPed, 0, 0, 0, 0, 0, 0, 0}));
  world().events.deliver(sim::gameEvent(0, damaged, {second}));
  sim::GameEvent refused = sim::gameEvent(0, damaged, {third, world().playerPed, 0, 0, 0, 0, 0, 0, 0});
  refused.readable = false;
  world().events.deliver(refused);
  // Taken as a baseline because the counter covers the whole simulation. The first two events each
  // ask for the animal type once, which gives the difference of 2 below; the refused event adds
  // none.
  uint64_t typeReads = game().callCount(GET_PED_ANIMAL_TYPE.hash);
  pass();
  EXPECT_EQ(mission->getKilled(), 1);
  // Uses count() because operator[] would create the entry whose absence is being checked.
  EXPECT_EQ(world().decor.ints.count({second, "QX_PestControl_AnimalHandled"}), 0u);
  EXPECT_EQ(world().decor.ints.count({third, "QX_PestControl_AnimalHandled"}), 0u);
  // The refused one is passed over before any test of its victim.
  EXPECT_EQ(game().callCount(GET_PED_ANIMAL_TYPE.hash) - typeReads, 2u);
}

TEST_F(PestConrolProcessorTest, AnimalsComeInWavesEveryThirtySeconds) {
  start(5);
  arrive();
  // Reaching the area does not bring animals at once: 25 seconds into the hunt there are still
  // none.
  world().clocks.gameTimer += 25000;
  pass();
  EXPECT_EQ(mission->getSpawned(), 0);

  waitForWave();
  RecentLog log;
  pass();
  int32_t firstWave = mission->getSpawned();
  // The size of the first wave is left to chance, so a range is checked here and the actual number
  // is kept for the comparison with the tracked entities.
  EXPECT_GE(firstWave, 2);
  EXPECT_LE(firstWave, 3);
  EXPECT_TRUE(log.has("PestConrolProcessor: spawning animal 1 of 5"));
  ASSERT_EQ(animalsOfTheJob().size(), static_cast<size_t>(firstWave));
  for (Entity e : animalsOfTheJob()) {
    const sim::SimEntity* a = world().entities.find(e);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->model, sim::gameHash("a_c_coyote_01"));
    EXPECT_TRUE(a->scriptOwned);
    // Animals appear in a ring around the spot, not on top of the player standing in its middle.
    float d = distanceBetweenPoints(a->position, spot);
    EXPECT_GE(d, 21.0f);
    EXPECT_LE(d, 34.0f);
  }

  // Once as many as the target have come, each wave brings one.
  while (mission->getSpawned() < mission->getTargetCount()) {
    waitForWave();
    pass();
  }
  for (int wave = 0; wave < 2; ++wave) {
    int32_t before = mission->getSpawned();
    waitForWave();
    pass();
    EXPECT_EQ(mission->getSpawned(), before + 1);
  }
  EXPECT_TRUE(mission->isRunning());
}

TEST_F(PestConrolProcessorTest, TheHuntCompletesWhenEnoughAnimalsAreCounted) {
  // A target of 2 lies outside the default range, so the range is narrowed to exactly 2 before the
  // draw is forced. The first wave brings at least two animals, enough to finish the hunt without
  // waiting again.
  setKey("min_animals", "2");
  setKey("max_animals", "2");
  start(2);
  arrive();
  waitForWave();
  pass();
  ASSERT_GE(animalsOfTheJob().size(), 2u);
  RecentLog log;
  for (size_t i = 0; i < 2; ++i) sim::damageEntity(world(), animalsOfTheJob()[i], world().playerPed, true);
  // Switched on by hand so that finding it off after the pass proves that completion cleared it.
  world().player.missionActive = true;
  pass();
  EXPECT_EQ(mission->getState(), MissionState::completed);
  EXPECT_TRUE(log.has("PestConrolProcessor: all required animals killed, completing job"));
  EXPECT_FALSE(world().player.missionActive);

  // Released to the game, not deleted: the living animal roams on.
  std::vector<Entity> animals = animalsOfTheJob();
  Blip none = 0;
  mission->cleanup();
  EXPECT_EQ(mission->getStage(), Stage::cleanedUp);
  for (Entity e : animals) {
    ASSERT_NE(world().entities.find(e), nullptr);
    EXPECT_FALSE(world().entities.find(e)->scriptOwned);
  }
  EXPECT_EQ(mission->getAreaBlip(), none);
  mission.reset();
}

TEST_F(PestConrolProcessorTest, ATargetOfNoneCompletesOnTheFirstHuntingPass) {
  setKey("min_animals", "0");
  setKey("max_animals", "0");
  // Needs no forced draw: a range of 0 to 0 leaves 0 as the one possible result. The arrival pass
  // only changes the stage, and the kill count is compared with the target on the pass after it,
  // before any wave is due.
  mission = std::make_unique<PestConrolProcessor>(3, areaIds::valentine, 25, spot, kind("AT_BOAR"));
  EXPECT_EQ(mission->getTargetCount(), 0);
  arrive();
  EXPECT_TRUE(mission->isRunning());
  pass();
  EXPECT_EQ(mission->getState(), MissionState::completed);
  EXPECT_EQ(mission->getSpawned(), 0);
}

TEST_F(PestConrolProcessorTest, AnAnimalThatCannotBePlacedLeavesNothingBehind) {
  start(5);
  size_t entities = world().entities.all.size();
  struct Case {
    const char* name;
    bool probeFails;
    int32_t placementFailures;
  };
  const Case cases[] = {{"no ground height", true, 0}, {"not placed on the ground", false, 1}};
  for (const Case& c : cases) {
    world().entities.ground = sim::GroundModel{};
    world().entities.ground.height = spot.z;
    if (c.probeFails) world().entities.ground.probeFails.push_back({spot.x, spot.y, 5.0f});
    world().wildlife.placementFailures = c.placementFailures;
    // Starts as a non-zero handle, so the 0 below must have come from spawnAnimal().
    Ped ped = 1;
    asScript([&] { ped = mission->spawnAnimal(spot + Vector3(0, 0, 1)); });
    EXPECT_EQ(ped, 0u) << c.name;
    // In the second case the failure comes when the animal is set on the ground, so whatever was
    // created for it must be gone again. Neither the tracking list nor the counter may include it.
    EXPECT_EQ(world().entities.all.size(), entities) << c.name;
    EXPECT_TRUE(animalsOfTheJob().empty()) << c.name;
    EXPECT_EQ(mission->getSpawned(), 0) << c.name;
  }

  // A wave of which nothing can be placed is skipped animal by animal.
  world().entities.ground.probeFails.push_back({0, 0, -1.0f});
  standAt(spot);
  RecentLog log;
  bool placed = true;
  asScript([&] { placed = mission->spawnAnimals(2); });
  EXPECT_FALSE(placed);
  // The numbers in the log follow the attempts: the second line says 2 although nothing was
  // spawned. One failed animal does not end the wave.
  EXPECT_TRUE(log.has("PestConrolProcessor: animal 1 of 5 was not spawned "));
  EXPECT_TRUE(log.has("PestConrolProcessor: animal 2 of 5 was not spawned "));
  EXPECT_EQ(world().entities.all.size(), entities);
}

TEST_F(PestConrolProcessorTest, InDebugModeZBringsAWaveAndCleanupTakesEverythingAway) {
  struct Case {
    const char* name;
    bool debugAtCleanup;
    bool deleted;
  };
  const Case cases[] = {{"deleted in debug mode", true, true},
                        {"released once debug mode is off, their blips gone", false, false}};
  for (const Case& c : cases) {
    // Set again for each case, because the second one switches it off before its cleanup. That
    // also leaves debug mode off when the test is over.
    debugToolsOn = true;
    start(5);
    arrive();
    size_t blips = world().ui.blips.size();
    world().clocks.tickCount = 70000;
    // The game timer has not moved since arrival, so the two animals can only come from the key
    // press.
    onKeyboardMessage(90, 1, 0, 0, 0, 1, 1);
    pass();
    ASSERT_EQ(mission->getSpawned(), 2) << c.name;
    // In debug mode each spawned animal gets a blip of its own, on top of those that were there
    // before.
    EXPECT_EQ(world().ui.blips.size(), blips + 2) << c.name;
    std::vector<Entity> animals = animalsOfTheJob();
    // The flag is read at cleanup, not remembered from the time of spawning. The animals' blips
    // have to go either way, even when the animals themselves stay in the world.
    debugToolsOn = c.debugAtCleanup;
    mission->cleanup();
    mission.reset();
    EXPECT_EQ(world().ui.blips.size(), blips) << c.name;
    for (Entity e : animals) {
      const sim::SimEntity* a = world().entities.find(e);
      EXPECT_EQ(a == nullptr, c.deleted) << c.name;
      if (a) {
        EXPECT_FALSE(a->scriptOwned) << c.name;
      }
    }
    world().clocks.tickCount += 1000;
  }
}

}  // namespace
