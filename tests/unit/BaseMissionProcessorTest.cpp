/*
 * Runs missions against the simulated game and checks how the base class handles state, failure
 * reason, objective text and tracked entities. ProbeMission records each update and state change
 * the base passes on, while the simulated world shows the effects on the game: the mission flag,
 * the objectives displayed and the native calls made. Most tests walk a table of cases and build a
 * new mission for each. The world and several globals outlive a test, so the fixture resets them
 * and single cases set what they depend on.
 */
#include "missions/BaseMissionProcessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Globals.h"
#include "missions/BaseJobProcessor.h"
#include "platform/Natives.h"
#include "sim/Sim.h"
#include "tests/unit/RecentLog.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// One call of onStateChanged. The reason is read during the call, so it proves that the base had
// already stored or cleared it before telling the mission.
struct Change {
  MissionState from;
  MissionState to;
  uint32_t reasonSeen;  // getFailReason inside onStateChanged
  // Needed to compare whole vectors of changes, which checks their number and order as well as
  // their content.
  bool operator==(const Change&) const = default;
};

// A mission that records what the base does with it.
class ProbeMission : public BaseMissionProcessor {
 public:
  explicit ProbeMission(MissionState initial) : BaseMissionProcessor(initial) {}
  void update() override { ++updates; }
  void onStateChanged(MissionState from, MissionState to) override { changes.push_back({from, to, getFailReason()}); }
  int updates = 0;
  std::vector<Change> changes;
};

constexpr MissionState pending = MissionState::pending;
constexpr MissionState running = MissionState::running;
constexpr MissionState completed = MissionState::completed;
constexpr MissionState failed = MissionState::failed;
constexpr uint32_t reasonA = 0x1111;
constexpr uint32_t reasonB = 0x2222;

// The simulated world is shared by all tests. A dead player, a raised flag, debug mode or
// objectives left by an earlier test would change the results, so SetUp clears them; TearDown
// revives the player and ends debug mode for whatever runs next.
class BaseMissionProcessorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playerPed = world().playerPed;
    sim::respawnPlayer(world());
    debugToolsOn = false;
    world().player.missionActive = false;
    world().hud.objectives.clear();
  }
  void TearDown() override {
    sim::respawnPlayer(world());
    debugToolsOn = false;
  }
  // Gives a ped that cleanup can be judged by: afterwards it is either gone from the world or
  // still there with scriptOwned off.
  Entity spawnOwned() {
    return world()
        .entities.spawn(sim::EntityKind::Ped, sim::gameHash("a_c_fox_01"), Vector3(1, 2, 3), 0, "Varnet")
        .handle;
  }
  // Pressed in the frame running now.
  void pressRevealHud() { sim::holdControl(world(), sim::gameHash("INPUT_REVEAL_HUD"), world().clocks.frame, 1); }
};

TEST_F(BaseMissionProcessorTest, StateChangesKeepTheReasonAndTellTheMissionOnce) {
  struct Step {
    bool isFail;
    // Holds either meaning so that fail and setState calls can be mixed in one list; the state is
    // cast to a number in the lambda below and back again in the loop.
    uint32_t value;  // the reason, or the state for setState
  };
  struct Case {
    const char* name;
    MissionState initial;
    std::vector<Step> steps;
    MissionState state;
    uint32_t reason;
    bool flag;
    std::vector<Change> changes;
  };
  auto fail = [](uint32_t r) { return Step{true, r}; };
  auto set = [](MissionState s) { return Step{false, static_cast<uint32_t>(s)}; };
  const Case cases[] = {
      {"failing twice keeps the later reason, told once with the first",
       running,
       {fail(reasonA), fail(reasonB)},
       failed,
       reasonB,
       false,
       {{running, failed, reasonA}}},
      {"running again switches the flag on, clears the reason, tells nothing",
       running,
       {set(running)},
       running,
       0,
       true,
       {}},
      {"a failed state set again keeps its reason",
       running,
       {fail(reasonA), set(failed)},
       failed,
       reasonA,
       false,
       {{running, failed, reasonA}}},
      {"completing clears the reason",
       running,
       {fail(reasonA), set(completed)},
       completed,
       0,
       false,
       {{running, failed, reasonA}, {failed, completed, 0}}},
      {"a pending mission fails", pending, {fail(reasonA)}, failed, reasonA, false, {{pending, failed, reasonA}}},
      {"a completed mission can still fail",
       completed,
       {fail(reasonB)},
       failed,
       reasonB,
       false,
       {{completed, failed, reasonB}}},
  };
  for (const Case& c : cases) {
    ProbeMission m(c.initial);
    // Starts the flag at the opposite of the expected value, so a case passes only if one of its
    // steps wrote it. This comes after the constructor, whose own effect on the flag must not
    // count.
    world().player.missionActive = !c.flag;
    for (const Step& s : c.steps) {
      if (s.isFail) {
        m.fail(s.value);
      } else {
        m.setState(static_cast<MissionState>(s.value));
      }
    }
    EXPECT_EQ(m.getState(), c.state) << c.name;
    EXPECT_EQ(m.getFailReason(), c.reason) << c.name;
    EXPECT_EQ(world().player.missionActive, c.flag) << c.name;
    // For two failures in a row the list holds one entry with reasonA, although getFailReason
    // returns reasonB by then: the second call replaces the reason without a new notification.
    EXPECT_EQ(m.changes, c.changes) << c.name;
    // Pending counts as running by this rule, though no case here ends in that state.
    EXPECT_EQ(m.isRunning(), c.state == pending || c.state == running) << c.name;
  }
}

TEST_F(BaseMissionProcessorTest, EachPassChecksThePlayerBeforeTheMissionsStep) {
  struct Case {
    MissionState state;
    bool playerDead;
    // Updates expected from a single pass. A death stops the step only for a running mission; a
    // pending one is still updated and stays pending, and a finished one gets no update even with
    // the player alive.
    int updates;
    MissionState after;
    std::vector<Change> changes;
  };
  const Case cases[] = {
      {running, false, 1, running, {}},
      // A death fails without a reason, so no failure text keyed by one shows.
      {running, true, 0, failed, {{running, failed, 0}}},
      {pending, true, 1, pending, {}},
      {completed, false, 0, completed, {}},
      {failed, false, 0, failed, {}},
  };
  for (const Case& c : cases) {
    ProbeMission m(c.state);
    // Raised by hand so that finding it lowered after a death shows that the failure cleared it.
    world().player.missionActive = true;
    if (c.playerDead) {
      sim::killPlayer(world());
    } else {
      // The player killed for one case stays dead for the next, so living cases must revive him
      // explicitly.
      sim::respawnPlayer(world());
    }
    // One pass covers both the check of the player and the mission's own step; calling update
    // directly would skip the check.
    m.execute();
    std::string name = std::to_string(static_cast<int>(c.state)) + (c.playerDead ? " dead" : " alive");
    EXPECT_EQ(m.updates, c.updates) << name;
    EXPECT_EQ(m.getState(), c.after) << name;
    EXPECT_EQ(m.changes, c.changes) << name;
    EXPECT_EQ(m.getFailReason(), 0u) << name;
    if (c.playerDead && c.state == running) {
      EXPECT_FALSE(world().player.missionActive) << name;
    }
  }
}

TEST_F(BaseMissionProcessorTest, TheRevealHudControlShowsTheObjectiveAgain) {
  ProbeMission m(running);
  // Passing false stores the text without showing it, so an objective that appears later can only
  // come from the control.
  m.setObjective("Ride to the ranch", false);
  EXPECT_TRUE(world().hud.objectives.empty());
  m.execute();
  EXPECT_TRUE(world().hud.objectives.empty());  // not without the control

  pressRevealHud();
  m.execute();
  ASSERT_EQ(world().hud.objectives.size(), 1u);
  EXPECT_EQ(world().hud.objectives.back(), "Ride to the ranch");

  // The property switches the feature off for this mission. The count staying at 1 means the
  // second press added nothing to the objective shown before.
  m.setProperty("showObjectiveOnHudTap", 0);
  pressRevealHud();
  m.execute();
  EXPECT_EQ(world().hud.objectives.size(), 1u);

  // A mission without an objective has nothing to show again, and the press must not display an
  // empty line. Its step still runs as usual.
  ProbeMission empty(running);
  pressRevealHud();
  empty.execute();
  EXPECT_EQ(world().hud.objectives.size(), 1u);
  EXPECT_EQ(empty.updates, 1);
}

TEST_F(BaseMissionProcessorTest, ObjectivesAreStoredWithinTheFieldAndShownWhole) {
  ProbeMission m(running);
  std::string longText(250, 'x');
  m.setObjective(longText.c_str(), true);
  // One character of the field is kept for the terminating zero, so the stored text is the first
  // objectiveSize - 1 characters.
  EXPECT_EQ(std::string(m.getObjective()), longText.substr(0, BaseMissionProcessor::objectiveSize - 1));
  ASSERT_EQ(world().hud.objectives.size(), 1u);
  // The display gets the text as passed in, not the shortened copy in the field.
  EXPECT_EQ(world().hud.objectives.back(), longText);

  m.setObjective("Kill the boars", false);
  EXPECT_STREQ(m.getObjective(), "Kill the boars");
  EXPECT_EQ(world().hud.objectives.size(), 1u);

  m.setObjective("", true);
  EXPECT_STREQ(m.getObjective(), "");
  // An empty text clears the stored objective but is not displayed even when asked for, so the
  // count stays at 1.
  EXPECT_EQ(world().hud.objectives.size(), 1u);
  // Null is accepted and clears the objective just as an empty string does.
  m.setObjective(nullptr, true);
  EXPECT_STREQ(m.getObjective(), "");
}

TEST_F(BaseMissionProcessorTest, CleanupHandsBackEveryTrackedEntity) {
  struct Case {
    const char* name;
    bool debug;
    // Deleting takes both debug mode and this property; with either one off the entities are
    // released and stay in the world.
    uint32_t hardProperty;
    bool deleted;
  };
  const Case cases[] = {
      {"released outside debug mode", false, 1, false},
      {"deleted in debug mode", true, 1, true},
      {"released in debug mode without the hard clean-up", true, 0, false},
  };
  for (const Case& c : cases) {
    debugToolsOn = c.debug;
    ProbeMission m(running);
    m.setProperty("devToolsHardCleanup", c.hardProperty);
    Entity first = spawnOwned();
    Entity second = spawnOwned();
    // The handle comes back unchanged, so a spawn call can be wrapped in trackEntity.
    EXPECT_EQ(m.trackEntity(first), first);
    m.trackEntity(second);
    m.trackEntity(first);  // tracked twice, handed back twice
    m.fail(reasonA);
    m.setObjective("Go", false);
    // The call counts run on across cases and tests, so only the difference around cleanup says
    // anything.
    uint64_t deletes = game().callCount(DELETE_ENTITY.hash);
    uint64_t releases = game().callCount(RELEASE_ENTITY.hash);
    RecentLog log;

    m.cleanup();

    EXPECT_TRUE(log.has("BaseMissionProcessor: cleanup")) << c.name;
    // Three calls for two entities, because the list keeps the duplicate: first, second and first
    // again, the last one for an entity already deleted.
    EXPECT_EQ(game().callCount(DELETE_ENTITY.hash) - deletes, c.deleted ? 3u : 0u) << c.name;
    EXPECT_EQ(game().callCount(RELEASE_ENTITY.hash) - releases, c.deleted ? 0u : 3u) << c.name;
    for (Entity e : {first, second}) {
      const sim::SimEntity* s = world().entities.find(e);
      if (c.deleted) {
        EXPECT_EQ(s, nullptr) << c.name;
      } else {
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_FALSE(s->scriptOwned) << c.name;
      }
    }
    EXPECT_TRUE(m.getTrackedEntities().empty()) << c.name;
    EXPECT_STREQ(m.getObjective(), "") << c.name;
    // Cleanup empties the entity list and the objective but leaves the outcome alone, so state and
    // reason can still be read afterwards.
    EXPECT_EQ(m.getState(), failed) << c.name;
    EXPECT_EQ(m.getFailReason(), reasonA) << c.name;
  }
}

TEST_F(BaseMissionProcessorTest, AJobStartsRunningWithoutTouchingTheMissionFlag) {
  struct Job : BaseJobProcessor {
    Job() : BaseJobProcessor(7, 0xD25EC74F, 0xB9A3F1C2, 45) {}
    void update() override {}
  };
  // Counts calls instead of reading the flag, since writing the value it already had would go
  // unnoticed.
  uint64_t flagCalls = game().callCount(SET_MISSION_ACTIVE_FLAG.hash);
  JobsManager* manager = jobsManager;
  // With no manager there are no job templates to find, so getConfig must cope and return null.
  // The checks up to the restoring line use EXPECT, which does not leave the test early and so
  // lets the pointer be put back.
  jobsManager = nullptr;
  Job job;
  EXPECT_EQ(game().callCount(SET_MISSION_ACTIVE_FLAG.hash), flagCalls);
  EXPECT_EQ(job.getState(), running);
  EXPECT_EQ(job.getFailReason(), 0u);
  EXPECT_EQ(job.getJobId(), 7u);
  EXPECT_EQ(job.getAreaId(), 0xD25EC74Fu);
  EXPECT_EQ(job.getJobTypeHash(), 0xB9A3F1C2u);
  EXPECT_EQ(job.getSalary(), 45u);
  EXPECT_EQ(job.getConfig(), nullptr);  // no templates loaded
  // Both properties are on without having been set, which is why the earlier tests set them only
  // to switch them off or to state the value.
  EXPECT_EQ(job.getProperty("showObjectiveOnHudTap"), 1u);
  EXPECT_EQ(job.getProperty("devToolsHardCleanup"), 1u);
  jobsManager = manager;
}

}  // namespace
