/*
 * Checks how a JobsStarter turns poster selections into missions and how it reports their start
 * and end. The tests queue selections with selectPoster, run the starter one pass at a time, then
 * compare its active job, the log and the plugin posts with what is expected. The world and its
 * events are shared state, so the fixture resets them around each test. Within a test, posts pile
 * up from pass to pass unless the events are cleared, so later expectations include earlier posts.
 */
#include "missions/JobsStarter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "missions/PestConrolProcessor.h"
#include "tests/unit/MissionsTestSupport.h"
#include "tests/unit/RecentLog.h"
#include "world/AreaIds.h"

namespace {

using missionsTest::asScript;
using missionsTest::MissionsWorld;
using missionsTest::pluginPosts;
using missionsTest::selectPoster;
using missionsTest::standAt;
using missionsTest::world;

// The starter logs a type hash as a signed number, so a hash with the top bit set must read as
// negative here: 0xFFFFFFFF gives "-1".
std::string signedText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

class JobsStarterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MissionsWorld::get().reset();
    standAt(Vector3(0.0f, 0.0f, 0.0f));
  }
  void TearDown() override {
    // A mission still running is ended as the starter ends it.
    if (starter.getActiveJob()) {
      // One more pass lets the starter see the death and end the mission before the world is reset
      // under it.
      sim::killPlayer(world());
      pass();
    }
    MissionsWorld::get().reset();
  }
  // One pass of the starter; what was posted in it is read in the next one.
  void pass() {
    asScript([this] {
      eventInbox.beginPass();
      starter.execute();
    });
  }
  // Keeps words 1 and 2 of each post, in order: the job id, then a flag that is 1 in
  // VARNET_JOB_TERMINATED for a completed job and 0 otherwise. Job 31 completed gives {31, 1}.
  static std::vector<std::vector<uint32_t>> posts(const char* name) {
    std::vector<std::vector<uint32_t>> out;
    for (const sim::GameEvent* e : pluginPosts(name)) out.push_back({e->word(1), e->word(2)});
    return out;
  }

  // GoogleTest builds a new fixture for each test, so no active job carries over from the test
  // before.
  JobsStarter starter;
};

TEST_F(JobsStarterTest, OnlyTheFirstBuiltInSelectionOfAPassStartsAMission) {
  struct Case {
    const char* name;
    std::vector<std::pair<int32_t, const char*>> selections;  // job id and type, in queue order
    int32_t started;                                          // 0 for none
    std::vector<int32_t> logged;                              // selection lines, by job id
  };
  const Case cases[] = {
      {"the add-on's job is left to the add-on", {{4, "Postman"}}, 0, {4}},
      {"two of ours: the second is not read", {{5, "PestControl"}, {6, "PestControl"}}, 5, {5}},
      {"another type, then ours", {{7, "Dockworker"}, {8, "PestControl"}}, 8, {7, 8}},
  };
  for (const Case& c : cases) {
    // Drops the previous case's posts; the check below expects exactly one VARNET_JOB_STARTED.
    world().events.clear();
    for (const auto& [id, type] : c.selections) selectPoster(id, type, areaIds::rhodes, 30);
    RecentLog log;
    pass();
    for (const auto& [id, type] : c.selections) {
      std::string line = "JobsStarter: POSTERS_BOARD_POSTER_SELECTED. job id: " + std::to_string(id) +
                         ", type: " + signedText(sim::gameHash(type));
      // Lines that must be absent are checked too: job 6 must not be logged once job 5 has
      // started, while job 7 is logged although its type starts nothing.
      bool expected = std::find(c.logged.begin(), c.logged.end(), id) != c.logged.end();
      EXPECT_EQ(log.has(line), expected) << c.name << ": " << line;
    }
    if (c.started == 0) {
      EXPECT_EQ(starter.getActiveJob(), nullptr) << c.name;
      EXPECT_TRUE(posts("VARNET_JOB_STARTED").empty()) << c.name;
      continue;
    }
    ASSERT_NE(starter.getActiveJob(), nullptr) << c.name;
    EXPECT_EQ(starter.getActiveJob()->getJobId(), static_cast<uint32_t>(c.started)) << c.name;
    EXPECT_EQ(starter.getActiveJob()->getAreaId(), areaIds::rhodes) << c.name;
    EXPECT_EQ(starter.getActiveJob()->getSalary(), 30u) << c.name;
    EXPECT_TRUE(log.has("JobsStarter: starting pest control job")) << c.name;
    std::vector<std::vector<uint32_t>> started = {{static_cast<uint32_t>(c.started), 0}};
    EXPECT_EQ(posts("VARNET_JOB_STARTED"), started) << c.name;
    // Ends this case's mission so the next case begins idle. The respawn comes after the pass,
    // which has to find the player dead.
    sim::killPlayer(world());
    pass();
    sim::respawnPlayer(world());
    EXPECT_EQ(starter.getActiveJob(), nullptr) << c.name;
  }
}

// A job that fails to initialize still becomes the active job and posts its start; the following
// pass cleans it up and posts its end with flag 0.
TEST_F(JobsStarterTest, AJobThatCannotStartIsReportedNotCompletedInTheNextPass) {
  // Blackwater has no hunting spot.
  selectPoster(11, "PestControl", areaIds::blackwater, 30);
  pass();
  ASSERT_NE(starter.getActiveJob(), nullptr);
  EXPECT_EQ(starter.getActiveJob()->getFailReason(), sim::gameHash("FAILED_TO_INITIALIZE"));
  EXPECT_EQ(posts("VARNET_JOB_STARTED"), (std::vector<std::vector<uint32_t>>{{11, 0}}));
  EXPECT_TRUE(posts("VARNET_JOB_TERMINATED").empty());

  RecentLog log;
  pass();
  EXPECT_EQ(starter.getActiveJob(), nullptr);
  EXPECT_TRUE(log.has("BaseMissionProcessor: cleanup"));
  EXPECT_EQ(posts("VARNET_JOB_TERMINATED"), (std::vector<std::vector<uint32_t>>{{11, 0}}));

  // Idle again: the next selection starts a job.
  selectPoster(12, "PestControl", areaIds::vanHorn, 30);
  pass();
  ASSERT_NE(starter.getActiveJob(), nullptr);
  EXPECT_EQ(starter.getActiveJob()->getJobId(), 12u);
}

TEST_F(JobsStarterTest, SelectionsWhileAMissionRunsAreNotRead) {
  selectPoster(21, "PestControl", areaIds::valentine, 30);
  pass();
  ASSERT_NE(starter.getActiveJob(), nullptr);
  selectPoster(22, "PestControl", areaIds::rhodes, 30);
  RecentLog log;
  pass();
  // Without this line in the log, the selection was not read at all, rather than read and refused.
  EXPECT_FALSE(log.has("JobsStarter: POSTERS_BOARD_POSTER_SELECTED. job id: 22"));
  EXPECT_EQ(starter.getActiveJob()->getJobId(), 21u);
  EXPECT_EQ(posts("VARNET_JOB_STARTED").size(), 1u);
}

TEST_F(JobsStarterTest, ACompletedMissionIsEndedAndReportedInThePassItCompletes) {
  // With both bounds at 0 the mission has no animals to kill, so it can complete without any being
  // shot.
  MissionsWorld::get().pestControl()->file->setString("min_animals", "0");
  MissionsWorld::get().pestControl()->file->setString("max_animals", "0");
  selectPoster(31, "PestControl", areaIds::saintDenis, 30);
  pass();
  auto* mission = dynamic_cast<PestConrolProcessor*>(starter.getActiveJob());
  ASSERT_NE(mission, nullptr);
  standAt(mission->getLocation());
  pass();  // the area is shown
  pass();  // the player is there
  // Three passes have run and the job is still active; the fourth must both complete it and post
  // its end.
  EXPECT_NE(starter.getActiveJob(), nullptr);
  EXPECT_TRUE(posts("VARNET_JOB_TERMINATED").empty());
  pass();  // nothing left to kill
  EXPECT_EQ(starter.getActiveJob(), nullptr);
  EXPECT_EQ(posts("VARNET_JOB_TERMINATED"), (std::vector<std::vector<uint32_t>>{{31, 1}}));

  // The player's death ends a job not completed.
  selectPoster(32, "PestControl", areaIds::saintDenis, 30);
  pass();
  ASSERT_NE(starter.getActiveJob(), nullptr);
  sim::killPlayer(world());
  pass();
  EXPECT_EQ(starter.getActiveJob(), nullptr);
  // The events were not cleared, so job 31's post is still first.
  EXPECT_EQ(posts("VARNET_JOB_TERMINATED"), (std::vector<std::vector<uint32_t>>{{31, 1}, {32, 0}}));
}

}  // namespace
