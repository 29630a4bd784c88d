/*
 * Runs the debug tools against a simulated game and checks what they leave behind in the world,
 * the job manager and the log. A test sends a key release, runs a DevTools pass as a script and
 * then reads the recorded state. The world, the key table, the console and the jobsManager and
 * mapAreas pointers are global and shared with the tools, so the fixture resets them around a
 * test. Its SetUp depends on order: the job files are written before the manager is built, and the
 * player enters the town before the manager is published through the global.
 */
#include "missions/DevTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Keyboard.h"
#include "frame/Logger.h"
#include "frame/SharedState.h"
#include "jobs/Job.h"
#include "jobs/JobsManager.h"
#include "tests/unit/JobsTestSupport.h"
#include "world/AreaIds.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"
#include "world/WorldGlobals.h"

namespace {

using jobsTest::DataFolder;
using jobsTest::LogCapture;
using jobsTest::runAsScript;

sim::World& world() { return sim::Sim::get().world; }

// Windows virtual-key codes: a letter has the value of its uppercase ASCII character, so z is 90,
// and the function keys count up from F1, so F11 is 112 + 10 = 122.
constexpr uint32_t f11 = 122, f1 = 112, f3 = 114, z = 90, k = 75, n = 78;
// Whole coordinates, because the K key logs the position as "-270,800,119" and the test looks for
// exactly that text.
const Vector3 valentineStreet(-270.0f, 800.0f, 119.0f);

// Debug mode is on and the player stands in Valentine, which keeps a postman
// and a dock worker job; taxi and pest control are offered only in Rhodes.
class DevToolsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings.clear();
    debugToolsOn = true;
    playerPed = world().playerPed;
    // The key table outlives a test, so a release left over from an earlier one could otherwise
    // act in this test's first tick.
    for (auto& key : keyStates) key.isUpNow = 0;
    // The console can be flipped but is not set to a state here, hence the check before the
    // toggle.
    if (debugConsole.isVisible()) debugConsole.toggle();
    world().events.clear();
    world().frame = sim::FrameState{};
    world().posters = sim::PosterWorld{};
    world().addon.playerLinkedEntity = 0;
    world().entities.aimedEntity = 0;
    player().weaponInHand[0] = player().weaponInHand[1] = 0;
    player().position = valentineStreet;
    // Equal minimum and maximum leave one possible salary, which lets tests expect an exact
    // amount. 459833523 is the area id of Valentine, the same number the tools print in their log
    // lines.
    folder.writeConfig("Postman.dat", "min_salary=20\nmax_salary=20\navailability_areas=459833523\n");
    folder.writeConfig("Dockworker.dat", "min_salary=30\nmax_salary=30\navailability_areas=459833523\n");
    // A virtual call, so a derived fixture decides which tool templates exist by the time the
    // manager is built.
    writeToolConfigs();
    runAsScript([this] { manager = std::make_unique<JobsManager>(&state); });
    ASSERT_NE(manager, nullptr);
    MapAreaChangeData entered{0, areaIds::valentine, 1, {}};
    // Valentine's jobs are expected once the manager has handled this area change. Several tests
    // index the town's list at 0 and 1, so the count of two is asserted here first.
    runAsScript([&] { manager->onEvent(&entered); });
    ASSERT_EQ(manager->getJobsInArea(areaIds::valentine).size(), 2u);
    // The tools reach the manager and the areas through these globals. Both point to objects the
    // fixture owns, so they must not outlive it.
    jobsManager = manager.get();
    mapAreas = &areas;
  }
  void TearDown() override {
    // The globals are cleared before the manager is destroyed, or they would point to a dead
    // object.
    mapAreas = nullptr;
    jobsManager = nullptr;
    debugToolsOn = false;
    if (debugConsole.isVisible()) debugConsole.toggle();
    // The boards are reached through the manager, so their objects have to be removed from the
    // world before manager.reset().
    for (auto& [id, board] : manager->getBoards()->boards) board->destroyObject(true);
    manager.reset();
    world().events.clear();
  }

  // Both templates name an area other than Valentine, so the town still starts with two jobs
  // although the manager has templates for four types.
  virtual void writeToolConfigs() {
    folder.writeConfig("Taxi.dat", "min_salary=40\nmax_salary=40\navailability_areas=2046780049\n");
    folder.writeConfig("PestControl.dat", "min_salary=25\nmax_salary=25\navailability_areas=2046780049\n");
  }

  // The player's ped must exist in the world, because the result of the lookup is dereferenced at
  // once.
  static sim::SimEntity& player() { return *world().entities.find(world().playerPed); }
  // Sends a key-up message. Its effect is checked after the next tick(), so tests use the two as a
  // pair.
  static void release(uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 1, 1); }
  static void tick() {
    runAsScript([] { DevTools::tick(); });
  }
  static bool drawn(const std::string& text) {
    const auto& d = world().hud.drawnThisFrame;
    return std::any_of(d.begin(), d.end(),
                       [&](const sim::DrawnText& t) { return t.text.find(text) != std::string::npos; });
  }
  // Word 0 of an event holds the hash of its name. The pointers lead into events.posted itself, so
  // use them before more events are posted or the list is cleared.
  static std::vector<const sim::GameEvent*> selections() {
    std::vector<const sim::GameEvent*> found;
    for (const sim::GameEvent& e : world().events.posted) {
      if (e.word(0) == sim::gameHash("POSTERS_BOARD_POSTER_SELECTED")) found.push_back(&e);
    }
    return found;
  }
  // A handle without an entity counts as not invincible.
  static bool invincible(Entity entity) {
    const sim::SimEntity* e = world().entities.find(entity);
    return e && e->invincible;
  }
  static size_t invincibleCount() {
    size_t n = 0;
    for (const auto& [handle, e] : world().entities.all) n += e.invincible ? 1 : 0;
    return n;
  }

  DataFolder folder;
  SharedState state;
  std::unique_ptr<JobsManager> manager;
  PaymentLocations locations;
  MapAreas areas{&locations};
};

// SetUp leaves debug mode on, so the first toggle switches it off and the second switches it on
// again.
TEST_F(DevToolsTest, ToggleSwitchesDebugModeAndTellsThePlayer) {
  DevTools::toggle();
  EXPECT_FALSE(DevTools::isDebugOn());
  EXPECT_EQ(world().hud.objectives.back(), "Debug tools OFF");
  EXPECT_FALSE(invincible(playerPed));
  ASSERT_FALSE(world().frame.gameValuesA.empty());
  EXPECT_EQ(world().frame.gameValuesA.back(), 5);

  // Switching off records the value 5, while switching on adds nothing, so the count must stay the
  // same over the second toggle.
  const size_t gameValues = world().frame.gameValuesA.size();
  DevTools::toggle();
  EXPECT_TRUE(DevTools::isDebugOn());
  EXPECT_EQ(world().hud.objectives.back(), "Debug tools ON");
  EXPECT_TRUE(invincible(playerPed));
  EXPECT_EQ(world().frame.gameValuesA.size(), gameValues);
}

TEST_F(DevToolsTest, F11ShowsTheDebugLogInEveryPassUntilPressedAgain) {
  // Logged while the console is hidden, yet it has to appear once the console is shown: hiding
  // stops the drawing, not the collecting.
  Logger::log("a line for the screen");
  tick();
  EXPECT_FALSE(drawn("a line for the screen"));

  release(f11);
  tick();
  EXPECT_TRUE(debugConsole.isVisible());
  EXPECT_TRUE(drawn("a line for the screen"));
  EXPECT_TRUE(drawn("DevTools: debug log shown"));
  // No key was released since the last pass, so the console must neither flip back nor stop
  // drawing.
  tick();
  EXPECT_TRUE(drawn("a line for the screen"));

  release(f11);
  tick();
  EXPECT_FALSE(debugConsole.isVisible());
  EXPECT_FALSE(drawn("a line for the screen"));
}

TEST_F(DevToolsTest, EveryPassMakesThePlayerAndHisHorseInvincible) {
  // Starts from a world where nothing is invincible, since the count below runs over all entities
  // and one flag left set would make it 2.
  for (auto& [handle, e] : world().entities.all) e.invincible = false;
  tick();
  EXPECT_TRUE(invincible(playerPed));
  // Without a saddle horse the player alone is.
  EXPECT_EQ(invincibleCount(), 1u);

  const Entity horse =
      world()
          .entities.spawn(sim::EntityKind::Ped, sim::gameHash("a_c_horse_morgan_bay_01"), valentineStreet, 0.0f, "")
          .handle;
  // This link is what makes the spawned ped the player's horse for the tools; spawning it nearby
  // would not be enough.
  world().addon.playerLinkedEntity = horse;
  tick();
  EXPECT_TRUE(invincible(horse));
  // Switching debug mode off ends the player's invincibility only.
  DevTools::toggle();
  EXPECT_FALSE(invincible(playerPed));
  EXPECT_TRUE(invincible(horse));
}

TEST_F(DevToolsTest, AimingAWeaponShowsTheAnimalTypeOfTheTarget) {
  const Hash revolver = sim::gameHash("WEAPON_REVOLVER_CATTLEMAN");
  const Hash fox = sim::gameHash("a_c_fox_01");
  // The readout prints the hash as a signed 32-bit number, so a hash with its top bit set appears
  // negative: 0xFFFFFFFF would read -1.
  const std::string foxType = std::to_string(static_cast<int32_t>(sim::gameHash("AT_FOX")));
  struct Case {
    const char* name;
    Hash weapon;
    bool aimAtFox;
    bool aimAtObject;
    const char* shown;  // null: no readout
  };
  // A readout needs both a weapon in hand and a target. It doesn't need an animal: the crate still
  // gets a line, with type 0.
  const Case cases[] = {
      {"a weapon on a fox", revolver, true, false, foxType.c_str()},
      {"empty hands on a fox", 0, true, false, nullptr},
      {"a weapon on nothing", revolver, false, false, nullptr},
      {"a weapon on a crate", revolver, false, true, "0"},
  };
  for (const Case& c : cases) {
    player().weaponInHand[0] = c.weapon;
    Vector3 ahead(valentineStreet.x, valentineStreet.y + 10.0f, valentineStreet.z);
    // The aimed entity stays set between rows, so without this reset "a weapon on nothing" would
    // still aim at the fox of the row before.
    world().entities.aimedEntity = 0;
    if (c.aimAtFox)
      world().entities.aimedEntity = world().entities.spawn(sim::EntityKind::Ped, fox, ahead, 0.0f, "").handle;
    if (c.aimAtObject) {
      world().entities.aimedEntity =
          world().entities.spawn(sim::EntityKind::Object, sim::gameHash("p_crate01x"), ahead, 0.0f, "").handle;
    }
    world().hud.drawnThisFrame.clear();
    tick();
    if (c.shown) {
      ASSERT_EQ(world().hud.drawnThisFrame.size(), 1u) << c.name;
      EXPECT_NE(world().hud.drawnThisFrame[0].text.find(c.shown), std::string::npos) << c.name;
    } else {
      EXPECT_TRUE(world().hud.drawnThisFrame.empty()) << c.name;
    }
  }
}

TEST_F(DevToolsTest, EachReleaseActsOnceInThePassOfTheRelease) {
  LogCapture log;
  // SetUp does not empty this list, so it is cleared here to make the count of 1 below stand for
  // F1 alone.
  world().boards.clearedAreas.clear();
  release(f1);
  tick();
  ASSERT_EQ(world().boards.clearedAreas.size(), 1u);
  const sim::ClearedArea& cleared = world().boards.clearedAreas.back();
  EXPECT_EQ(cleared.position, valentineStreet);
  EXPECT_FLOAT_EQ(cleared.radius, 20.0f);
  EXPECT_EQ(cleared.flags, 0x7FFFFFFF);
  // A pass without a new release must not clear the area again, which shows that the first pass
  // used the release up.
  tick();
  EXPECT_EQ(world().boards.clearedAreas.size(), 1u);

  release(k);
  tick();
  EXPECT_TRUE(log.has("-270,800,119"));

  release(n);
  tick();
  ASSERT_EQ(world().posters.clockSets.size(), 1u);
  EXPECT_EQ(world().clock.hours(), 18);
  EXPECT_EQ(world().clock.minutes(), 0);
  EXPECT_EQ(world().clock.secondsOfMinute(), 0);
  EXPECT_TRUE(log.has("DevTools: clock set to 18:00"));
}

TEST_F(DevToolsTest, F3PutsATaxiJobInPlaceOfTheTownsFirstJob) {
  std::vector<Job*> before = manager->getJobsInArea(areaIds::valentine);
  // The id and the type are copied out first, because F3 replaces the job behind before[0] and
  // that pointer must not be followed afterwards.
  const int32_t firstId = before[0]->id;
  const Hash secondType = before[1]->jobTypeHash;
  LogCapture log;
  release(f3);
  tick();
  Job* replaced = manager->findJob(firstId);
  ASSERT_NE(replaced, nullptr);
  EXPECT_EQ(replaced->jobTypeHash, sim::gameHash("Taxi"));
  EXPECT_EQ(replaced->areaId, areaIds::valentine);
  // 40 comes from Taxi.dat. That file doesn't list Valentine, so F3 places the job in the town
  // without regard to the template's areas.
  EXPECT_EQ(replaced->salary, 40u);
  EXPECT_EQ(replaced->status, JobStatus::open);
  std::vector<Job*> after = manager->getJobsInArea(areaIds::valentine);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1]->jobTypeHash, secondType);
  EXPECT_TRUE(log.has("DevTools: taxi job put in place of job id: " + std::to_string(firstId) + " in area: 459833523"));
}

TEST_F(DevToolsTest, F3LeavesTheJobBeingPlayed) {
  std::vector<Job*> before = manager->getJobsInArea(areaIds::valentine);
  Job* played = before[0];
  // A job in progress is passed over, so F3 has to take the next one in the town's list, here the
  // second.
  played->status = JobStatus::inProgress;
  const int32_t secondId = before[1]->id;
  release(f3);
  tick();
  // Comparing addresses shows that the job object itself survived, not merely that some job has
  // its id.
  EXPECT_EQ(manager->findJob(played->id), played);
  EXPECT_EQ(manager->findJob(secondId)->jobTypeHash, sim::gameHash("Taxi"));

  // With every job of the town being played there is nothing to replace.
  manager->findJob(secondId)->status = JobStatus::inProgress;
  const Job* taxi = manager->findJob(secondId);
  LogCapture log;
  release(f3);
  tick();
  EXPECT_TRUE(log.has("DevTools: no job to replace in area: 459833523"));
  EXPECT_EQ(manager->findJob(played->id), played);
  EXPECT_EQ(manager->findJob(secondId), taxi);
}

TEST_F(DevToolsTest, F3AndZDoNothingWithoutATownOrATemplate) {
  struct Case {
    const char* name;
    Vector3 at;
    uint32_t key;
    const char* line;
  };
  const Case cases[] = {
      {"F3 far from every town", Vector3(40000.0f, 40000.0f, 0.0f), f3, "DevTools: no town near the player"},
      {"Z far from every town", Vector3(40000.0f, 40000.0f, 0.0f), z, "DevTools: no town near the player"},
      // Blackwater keeps no job: the taxi job made for it is dropped.
      {"F3 in a town without jobs", Vector3(-799.0f, -1247.7f, 43.4f), f3,
       "DevTools: no job to replace in area: 1053078005"},
  };
  for (const Case& c : cases) {
    player().position = c.at;
    std::vector<Job*> valentine = manager->getJobsInArea(areaIds::valentine);
    LogCapture log;
    release(c.key);
    tick();
    EXPECT_TRUE(log.has(c.line)) << c.name;
    // The lists hold pointers, so equality means the same job objects in the same order.
    EXPECT_EQ(manager->getJobsInArea(areaIds::valentine), valentine) << c.name;
    // Id 0 is the one the Z key stores its job under, so finding nothing there means no job was
    // left behind.
    EXPECT_EQ(manager->findJob(0), nullptr) << c.name;
    EXPECT_TRUE(selections().empty()) << c.name;
  }
}

TEST_F(DevToolsTest, ZStartsAPestControlJobUnderIdZero) {
  LogCapture log;
  release(z);
  tick();
  Job* first = manager->findJob(0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->jobTypeHash, sim::gameHash("PestControl"));
  EXPECT_EQ(first->areaId, areaIds::valentine);
  ASSERT_EQ(selections().size(), 1u);
  // Words 1 to 4 carry the job's id, type, area and salary, the 25 coming from PestControl.dat.
  // With the name in word 0 that makes the count of 5.
  const sim::GameEvent& posted = *selections()[0];
  EXPECT_EQ(posted.word(1), 0u);
  EXPECT_EQ(posted.word(2), sim::gameHash("PestControl"));
  EXPECT_EQ(posted.word(3), areaIds::valentine);
  EXPECT_EQ(posted.word(4), 25u);
  EXPECT_EQ(posted.count, 5);
  EXPECT_TRUE(log.has("DevTools: pest control job made in area: 459833523, starting it"));

  // A second one before the first has started takes its place.
  release(z);
  tick();
  Job* second = manager->findJob(0);
  ASSERT_NE(second, nullptr);
  // Compared by address only: the first job has been replaced, so its pointer must not be
  // followed.
  EXPECT_NE(second, first);
  EXPECT_EQ(selections().size(), 2u);

  // Once the job is being played its record stays.
  second->status = JobStatus::inProgress;
  release(z);
  tick();
  EXPECT_EQ(manager->findJob(0), second);
  EXPECT_EQ(selections().size(), 2u);
  EXPECT_TRUE(log.has("DevTools: a job of the tools is running already"));
}

// Leaves the taxi and pest control templates out. This works because SetUp runs on the finished
// object, where the virtual call reaches the override; from the base constructor it would not.
class DevToolsWithoutTemplatesTest : public DevToolsTest {
 protected:
  void writeToolConfigs() override {}
};

TEST_F(DevToolsWithoutTemplatesTest, NoJobIsMadeOfATypeWithoutTemplate) {
  const std::vector<Job*> before = manager->getJobsInArea(areaIds::valentine);
  LogCapture log;
  release(f3);
  tick();
  EXPECT_TRUE(log.has("DevTools: no taxi job could be made in area: 459833523"));
  release(z);
  tick();
  EXPECT_TRUE(log.has("DevTools: no pest control job could be made in area: 459833523"));
  // A failed F3 must leave the town's list as it was, so the old job may go only after its
  // replacement has been made.
  EXPECT_EQ(manager->getJobsInArea(areaIds::valentine), before);
  EXPECT_EQ(manager->findJob(0), nullptr);
  EXPECT_TRUE(selections().empty());
}

}  // namespace
