/*
 * Plays whole stories through JobsManager: the player enters and leaves towns, other scripts send
 * events, time passes, and the tests look at the jobs, posters, shared state and log afterwards.
 * change() hands the manager a town change directly, while post() queues a script event that is
 * not seen until pass() opens the inbox and runs execute(). Entering a town with a board tops up
 * its jobs and pins posters; leaving clears the board and tops up again. Job pointers belong to
 * the manager and can die in such a refresh, so tests copy an id before any step that may delete
 * the record.
 */
#include "jobs/EventInbox.h"
#include "jobs/JobsManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/JobTemplate.h"
#include "tests/unit/JobsTestSupport.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"

namespace {

using jobsTest::DataFolder;
using jobsTest::LogCapture;
using jobsTest::runAsScript;

sim::World& world() { return sim::Sim::get().world; }

// The manager logs hashes and salaries as signed numbers, so expected texts go through the same
// cast.
std::string signedText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

// Valentine offers three types; Rhodes two that share a category, so it
// keeps one job; Blackwater only the taxi; Heartlands, which has no board,
// the postman.
class JobsManagerTest : public ::testing::Test {
 protected:
  // The order counts: the config files are written before the manager is made, because it takes
  // its templates from them. Everything reset above that lives in globals or the shared simulation
  // and survives from test to test.
  void SetUp() override {
    world().events.clear();
    world().clock = sim::ClockWorld{};
    world().player.missionActive = false;
    world().entities.random.forced.clear();
    settings.clear();
    playerPed = world().playerPed;
    // Starts the player outside the towns, so that a pass does not report a town change the test
    // did not ask for.
    standAt("wild");
    // Lowest and highest salary are equal in each file, which makes the pay known without forcing
    // a draw. "Transport" here and "transport" in Ferry.dat differ in case on purpose, for the
    // test of clashing categories.
    folder.writeConfig("Taxi.dat",
                       "min_salary=20\nmax_salary=20\ncategory=Transport\n"
                       "availability_areas=459833523,2046780049,1053078005\n");
    folder.writeConfig("Ferry.dat",
                       "min_salary=25\nmax_salary=25\ncategory=transport\navailability_areas=2046780049\n");
    folder.writeConfig("PestControl.dat", "min_salary=30\nmax_salary=30\navailability_areas=459833523\n");
    folder.writeConfig("Postman.dat", "min_salary=15\nmax_salary=15\navailability_areas=459833523,131399519\n");
    runAsScript([this] { manager = std::make_unique<JobsManager>(&state); });
    ASSERT_NE(manager, nullptr);
  }
  // The manager goes first, while the state it points to and the config folder still exist.
  void TearDown() override {
    manager.reset();
    world().events.clear();
  }

  static void standAt(const char* place) {
    Vector3 at;
    ASSERT_TRUE(world().zones.findPlace(place, at)) << place;
    world().entities.find(world().playerPed)->position = at;
  }

  // A town change as the area watcher tells it.
  void change(Hash left, Hash entered) {
    // A 0 on either side means no town. The record lives on the stack, which is enough because
    // runAsScript() has finished by the time change() returns.
    MapAreaChangeData data{left, entered, 1, {}};
    runAsScript([&] { manager->onEvent(&data); });
  }
  // Another script's event, read in the next pass.
  void post(const char* name, std::vector<uint32_t> words) {
    world().events.deliver(sim::otherScriptEvent(name, words));
  }
  // One round of the manager's loop. Events posted before it are read in the order they were
  // posted, then cleared so that the next pass does not handle them again.
  void pass() {
    runAsScript([this] {
      // Has to come before execute(), which reads the events through this inbox.
      eventInbox.beginPass();
      manager->execute();
    });
    world().events.clear();
  }

  // The list is a copy, but the jobs in it are the manager's own. After a refresh, fetch it again
  // and do not reuse old pointers.
  std::vector<Job*> jobsIn(Hash area) const { return manager->getJobsInArea(area); }
  uint32_t id(Job* job) const { return static_cast<uint32_t>(job->id); }
  // The world clock counts seconds: 25 hours are 90000.
  void laterBy(int64_t hours) { world().clock.advance(hours * 3600); }

  // Declared in this order so that the manager, which holds a pointer to state, is destroyed
  // before it.
  DataFolder folder;
  SharedState state;
  std::unique_ptr<JobsManager> manager;
};

TEST_F(JobsManagerTest, EnteringATownTopsItUpAndPinsAPosterForEachJob) {
  LogCapture log;
  change(0, areaIds::valentine);

  EXPECT_TRUE(log.has("JobsManager: player entered town: 459833523"));
  EXPECT_TRUE(log.has("JobsManager: creating new jobs: 2"));
  std::vector<Job*> jobs = jobsIn(areaIds::valentine);
  // Valentine offers three types, but the number of jobs is topped up to two, as many as the board
  // API has slots.
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_NE(jobs[0]->jobTypeHash, jobs[1]->jobTypeHash);
  for (Job* job : jobs) {
    EXPECT_TRUE(log.has("JobsManager: job generated in area: 459833523 of type: " +
                        getTemplateName(static_cast<int32_t>(job->jobTypeHash)) + " (" + signedText(job->jobTypeHash) +
                        ") with salary: $" + signedText(job->salary) + " job id: " + std::to_string(job->id)));
  }

  BoardLocation* board = manager->getBoards()->find(static_cast<int32_t>(areaIds::valentine));
  ASSERT_NE(board, nullptr);
  EXPECT_NE(board->getObject(), 0u);
  // Each job hangs on its own place of the three, the lower id lower.
  JobsBoardAPI* api = manager->getBoardApi();
  // Collects which of the board's three places each poster hangs on. Comparing squared distance
  // with 1e-6 allows for rounding of up to 0.001 units.
  std::vector<int> places;
  for (int slot = 0; slot < 2; ++slot) {
    JobPoster* poster = api->getSlot(slot);
    ASSERT_NE(poster, nullptr);
    EXPECT_EQ(poster->getJob(), jobs[static_cast<size_t>(slot)]);
    const sim::SimEntity* object = world().entities.find(poster->getObject());
    ASSERT_NE(object, nullptr);
    for (int place = 0; place < 3; ++place) {
      Vector3 d = object->position - board->getPosterSlot(place);
      if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f) places.push_back(place);
    }
  }
  // Exactly two matches mean that each poster sits on one place; the strict order below also rules
  // out that both share it.
  ASSERT_EQ(places.size(), 2u);
  EXPECT_LT(places[0], places[1]);
  EXPECT_TRUE(log.has("JobsManager: posters refresh in town complete: 459833523"));
}

TEST_F(JobsManagerTest, LeavingFreesTheBoardAndReplacesAFinishedJob) {
  change(0, areaIds::valentine);
  std::vector<Job*> jobs = jobsIn(areaIds::valentine);
  ASSERT_EQ(jobs.size(), 2u);
  // Copied now, because the refresh on leaving deletes this job and the pointer with it.
  const int32_t finishedId = jobs[0]->id;
  post("VARNET_JOB_STARTED", {id(jobs[0])});
  // The second word says whether the job was completed. With 0 it ends without success, but it is
  // finished all the same and so may be replaced.
  post("VARNET_JOB_TERMINATED", {id(jobs[0]), 0});
  pass();
  EXPECT_EQ(manager->findJob(finishedId)->status, JobStatus::finished);

  LogCapture log;
  change(areaIds::valentine, 0);
  EXPECT_TRUE(log.has("JobsManager: player left town: 459833523"));
  // Leaving takes the board object away, and with it the posters of jobs that live on.
  EXPECT_EQ(manager->getBoards()->find(static_cast<int32_t>(areaIds::valentine))->getObject(), 0u);
  EXPECT_EQ(manager->getBoardApi()->findByJobId(jobs[1]->id), nullptr);
  EXPECT_TRUE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(finishedId)));
  EXPECT_TRUE(log.has("JobsManager: creating new jobs: 1"));
  EXPECT_EQ(manager->findJob(finishedId), nullptr);
  EXPECT_EQ(jobsIn(areaIds::valentine).size(), 2u);
}

TEST_F(JobsManagerTest, TownsKeepFewerJobsWhenTypesOrCategoriesClash) {
  // Rejected attempts are logged only with this setting on, and the test counts them.
  settings["DevTools"] = "1";
  struct Case {
    Hash town;
    const char* only;  // the type it keeps
  };
  const Case cases[] = {
      {areaIds::blackwater, "Taxi"},  // one type
      {areaIds::rhodes, nullptr},     // two types of one category, in any letter case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(signedText(c.town));
    LogCapture log;
    change(0, c.town);
    std::vector<Job*> jobs = jobsIn(c.town);
    ASSERT_EQ(jobs.size(), 1u);
    if (c.only) {
      EXPECT_EQ(jobs[0]->jobTypeHash, joaat(c.only));
    }
    // The manager gives up after 20 attempts instead of looping forever. In Blackwater the first
    // job is a Taxi and each further draw is a Taxi again, so all 20 are rejected and the town
    // stays at one job.
    EXPECT_EQ(log.count("job creation skipped due to duplication, attempt: "), 20u);
    EXPECT_TRUE(log.has("job creation skipped due to duplication, attempt: 20"));
    EXPECT_TRUE(log.has("JobsManager: job refresh done"));
    // Done after the counting, because leaving refreshes the town as well and would add another
    // series of attempts to the log.
    change(c.town, 0);
  }
  // Without the setting the attempts are not logged.
  settings["DevTools"] = "0";
  LogCapture quiet;
  // The town still has one job of the two wanted, so attempts are made again; they are just not
  // logged.
  change(0, areaIds::blackwater);
  EXPECT_EQ(quiet.count("job creation skipped"), 0u);
}

TEST_F(JobsManagerTest, ExpiredJobsMakeWayForFreshOnes) {
  change(0, areaIds::valentine);
  change(areaIds::valentine, 0);
  std::vector<Job*> before = jobsIn(areaIds::valentine);
  ASSERT_EQ(before.size(), 2u);
  // The ids have to outlive the jobs, which are deleted further down.
  std::set<int32_t> oldIds{before[0]->id, before[1]->id};

  // The templates set no expiry time, so jobs last 24 hours: after 23 a visit must leave them
  // alone.
  laterBy(23);
  LogCapture early;
  change(0, areaIds::valentine);
  EXPECT_FALSE(early.has("JobsManager: clearing finished / expired job: "));
  change(areaIds::valentine, 0);

  // Makes 25 hours in all, past the limit of 24.
  laterBy(2);
  LogCapture log;
  change(0, areaIds::valentine);
  for (int32_t old : oldIds)
    EXPECT_TRUE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(old)));
  EXPECT_TRUE(log.has("JobsManager: creating new jobs: 2"));
  // Replacements get new ids; an old one here would mean that an expired job had been kept.
  for (Job* job : jobsIn(areaIds::valentine)) EXPECT_EQ(oldIds.count(job->id), 0u);
}

// A job the player is doing outlives its expiry: its end must still find it,
// be paid and free the boards.
TEST_F(JobsManagerTest, JobInProgressIsKeptPastItsExpiryUntilItEnds) {
  change(0, areaIds::valentine);
  std::vector<Job*> jobs = jobsIn(areaIds::valentine);
  ASSERT_EQ(jobs.size(), 2u);
  Job* taken = jobs[0];
  // The other job expires and is deleted below, so its id is taken while the record can still be
  // read.
  const int32_t takenId = taken->id, otherId = jobs[1]->id;
  post("VARNET_JOB_STARTED", {id(taken)});
  pass();
  EXPECT_EQ(taken->status, JobStatus::inProgress);
  EXPECT_EQ(state.get("activeJobId"), takenId);
  // Starting a job also raises the game's mission flag, which has to come down again together with
  // activeJobId.
  EXPECT_TRUE(world().player.missionActive);

  laterBy(25);
  LogCapture log;
  change(areaIds::valentine, 0);
  EXPECT_TRUE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(otherId)));
  EXPECT_FALSE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(takenId)));
  // The very same record, not a copy or a successor: the pointer has to stay usable while the job
  // is played.
  ASSERT_EQ(manager->findJob(takenId), taken);
  // One and not two: the kept job still counts towards the town's number.
  EXPECT_TRUE(log.has("JobsManager: creating new jobs: 1"));

  post("VARNET_JOB_TERMINATED", {id(taken), 1});
  pass();
  EXPECT_FALSE(log.has("JobsManager: job not found: "));
  EXPECT_EQ(taken->status, JobStatus::finished);
  EXPECT_EQ(state.get("activeJobId"), 0);
  EXPECT_FALSE(world().player.missionActive);

  // Once finished, the job has lost its protection, so the next refresh removes it.
  change(0, areaIds::valentine);
  EXPECT_TRUE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(takenId)));
  EXPECT_EQ(manager->findJob(takenId), nullptr);
}

TEST_F(JobsManagerTest, OnlyTheEndOfTheActiveJobClearsIt) {
  change(0, areaIds::valentine);
  std::vector<Job*> jobs = jobsIn(areaIds::valentine);
  ASSERT_EQ(jobs.size(), 2u);
  // 999 stands for a job whose record no longer exists; the factory's small running numbers do not
  // reach it here.
  const int32_t a = jobs[0]->id, b = jobs[1]->id, gone = 999;
  struct Case {
    const char* what;
    int32_t active;
    int32_t terminated;
    int32_t activeAfter;
    bool flagAfter;
    bool notFound;
  };
  // The comparison goes by id, not by record: the end of job 999 frees the player even though its
  // record is gone. The last case guards the meaning of 0: an event for id 0 while no job is
  // active must not count as the active job ending, so the flag stays up.
  const Case cases[] = {
      {"the active job", a, a, 0, false, false},
      {"another job", a, b, a, true, false},
      {"the active job, whose record is gone", gone, gone, 0, false, true},
      {"an unknown job", a, gone, a, true, true},
      {"id 0 with no job running", 0, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first case finishes job a, so the status is set afresh; a job not in progress would have
    // its termination ignored.
    for (Job* job : jobs) job->status = JobStatus::inProgress;
    state.set("activeJobId", c.active);
    // Raised by hand so that a wrongly cleared flag shows, whichever job the case calls active.
    world().player.missionActive = true;
    LogCapture log;
    post("VARNET_JOB_TERMINATED", {static_cast<uint32_t>(c.terminated), 1});
    pass();
    EXPECT_TRUE(log.has("JobsManager: event: VARNET_JOB_TERMINATED. job id: " + std::to_string(c.terminated)));
    EXPECT_EQ(log.has("JobsManager: job not found: " + std::to_string(c.terminated)), c.notFound);
    EXPECT_EQ(state.get("activeJobId"), c.activeAfter);
    EXPECT_EQ(world().player.missionActive, c.flagAfter);
    if (Job* job = manager->findJob(c.terminated)) {
      EXPECT_EQ(job->status, JobStatus::finished);
    }
  }
}

// The event is logged before the lookup fails, and neither the active job nor the mission flag may
// be touched.
TEST_F(JobsManagerTest, StartOfAnUnknownJobChangesNothing) {
  LogCapture log;
  post("VARNET_JOB_STARTED", {77});
  pass();
  EXPECT_TRUE(log.has("JobsManager: event: VARNET_JOB_STARTED. job id: 77"));
  EXPECT_TRUE(log.has("JobsManager: job not found: 77"));
  EXPECT_EQ(state.get("activeJobId"), 0);
  EXPECT_FALSE(world().player.missionActive);
}

// The pay of a job is due once: when the job was in progress and ends
// completed. A termination of a job nobody started, or a repeated one,
// creates no money; the job nobody started stays on offer.
TEST_F(JobsManagerTest, OnlyAJobInProgressIsFinishedAndItsPayMadeDue) {
  change(0, areaIds::valentine);
  std::vector<Job*> jobs = jobsIn(areaIds::valentine);
  ASSERT_EQ(jobs.size(), 2u);
  Job* played = jobs[0];
  Job* untouched = jobs[1];
  const std::string untouchedId = std::to_string(untouched->id);

  LogCapture log;
  post("VARNET_JOB_TERMINATED", {id(untouched), 1});
  pass();
  EXPECT_TRUE(
      log.has("JobsManager: job is not in progress, termination ignored: " + untouchedId + ", current status: 0"));
  // Still open, so the player can take this job later, as the last part of the test does.
  EXPECT_EQ(untouched->status, JobStatus::open);
  EXPECT_FALSE(untouched->payDue);

  post("VARNET_JOB_STARTED", {id(played)});
  pass();
  // Sent in a pass of its own, after the start has taken effect.
  post("VARNET_JOB_TERMINATED", {id(played), 1});
  pass();
  EXPECT_EQ(played->status, JobStatus::finished);
  EXPECT_TRUE(played->payDue);
  EXPECT_EQ(state.get("activeJobId"), 0);

  // The payments have paid it; a repeated termination or a start then a
  // termination of the finished job make nothing due again.
  played->payDue = false;
  post("VARNET_JOB_TERMINATED", {id(played), 1});
  pass();
  post("VARNET_JOB_STARTED", {id(played)});
  post("VARNET_JOB_TERMINATED", {id(played), 1});
  pass();
  EXPECT_EQ(played->status, JobStatus::finished);
  EXPECT_FALSE(played->payDue);
  // Two lines: one for the lone termination and one for the termination after the ignored start.
  // The job stayed at status 2, finished, throughout.
  EXPECT_EQ(log.count("JobsManager: job is not in progress, termination ignored: " + std::to_string(played->id) +
                      ", current status: 2"),
            2u);
  EXPECT_TRUE(log.has("JobsManager: job already finished, start ignored: " + std::to_string(played->id)));
  EXPECT_EQ(state.get("activeJobId"), 0);

  // A failed job is finished with nothing due.
  post("VARNET_JOB_STARTED", {id(untouched)});
  // The 0 means not completed. Start and end arrive in the same pass and are handled in that
  // order, or the end would be ignored.
  post("VARNET_JOB_TERMINATED", {id(untouched), 0});
  pass();
  EXPECT_EQ(untouched->status, JobStatus::finished);
  EXPECT_FALSE(untouched->payDue);
}

// Another script's start of a second job while the player plays one marks
// that job in progress but leaves the boards' lock with the player's job:
// its end still frees them. Only the player's job outlives its expiry.
TEST_F(JobsManagerTest, AStartWhileAJobIsActiveLeavesTheActiveJob) {
  change(0, areaIds::valentine);
  std::vector<Job*> jobs = jobsIn(areaIds::valentine);
  ASSERT_EQ(jobs.size(), 2u);
  Job* played = jobs[0];
  Job* stray = jobs[1];
  post("VARNET_JOB_STARTED", {id(played)});
  pass();
  LogCapture log;
  post("VARNET_JOB_STARTED", {id(stray)});
  pass();
  // The status changes although the active job does not, so status alone cannot tell which job the
  // player is doing.
  EXPECT_EQ(stray->status, JobStatus::inProgress);
  EXPECT_EQ(state.get("activeJobId"), played->id);
  EXPECT_TRUE(log.has("JobsManager: job started while job " + std::to_string(played->id) +
                      " is active, the active job stays: " + std::to_string(stray->id)));

  // stray is deleted by the refresh below, so both ids are saved while the pointers are valid.
  const int32_t playedId = played->id, strayId = stray->id;
  laterBy(25);
  // Both jobs are in progress and past their 24 hours. What saves one of them is being the
  // activeJobId.
  change(areaIds::valentine, 0);
  EXPECT_TRUE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(strayId)));
  EXPECT_FALSE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(playedId)));
  EXPECT_EQ(manager->findJob(strayId), nullptr);
  ASSERT_EQ(manager->findJob(playedId), played);

  post("VARNET_JOB_TERMINATED", {id(played), 1});
  pass();
  EXPECT_EQ(state.get("activeJobId"), 0);
  EXPECT_FALSE(world().player.missionActive);
  EXPECT_TRUE(played->payDue);
}

// Salaries are stored unsigned but treated as signed numbers by these events, so they may drop
// below zero.
TEST_F(JobsManagerTest, OtherScriptsChangeSalaries) {
  change(0, areaIds::valentine);
  Job* job = jobsIn(areaIds::valentine)[0];
  job->status = JobStatus::finished;  // the events work on a job in any status
  const std::string jobId = std::to_string(job->id);
  struct Step {
    const char* event;
    int32_t value;
    int32_t salary;  // afterwards
  };
  // Each step starts from the salary the one before left: 20, then 20 - 5 = 15, then 15 - 20 = -5.
  // Later, INT32_MAX - 10 plus 100 stays at INT32_MAX, and INT32_MIN + 10 minus 100 stays at
  // INT32_MIN. The last step adds INT32_MAX to INT32_MIN, which fits and gives -1.
  const Step steps[] = {
      {"VARNET_SET_JOB_SALARY", 20, 20},
      {"VARNET_ADD_TO_SALARY", -5, 15},
      {"VARNET_ADD_TO_SALARY", -20, -5},
      // Beyond the 32-bit range the sum holds at the bound.
      {"VARNET_SET_JOB_SALARY", INT32_MAX - 10, INT32_MAX - 10},
      {"VARNET_ADD_TO_SALARY", 100, INT32_MAX},
      {"VARNET_SET_JOB_SALARY", INT32_MIN + 10, INT32_MIN + 10},
      {"VARNET_ADD_TO_SALARY", -100, INT32_MIN},
      {"VARNET_ADD_TO_SALARY", INT32_MAX, -1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.event) + " " + std::to_string(s.value));
    LogCapture log;
    // Event data travels as unsigned 32-bit words; -5 goes out as 4294967291 and is read back as
    // -5.
    post(s.event, {static_cast<uint32_t>(job->id), static_cast<uint32_t>(s.value)});
    pass();
    EXPECT_EQ(static_cast<int32_t>(job->salary), s.salary);
    if (std::string(s.event) == "VARNET_SET_JOB_SALARY") {
      EXPECT_TRUE(log.has("JobsManager: event: VARNET_SET_JOB_SALARY. job id: " + jobId +
                          ", new salary: " + std::to_string(s.value)));
    } else {
      EXPECT_TRUE(log.has("JobsManager: event: VARNET_ADD_TO_SALARY. job id: " + jobId +
                          ", amount to add: " + std::to_string(s.value)));
      EXPECT_TRUE(log.has("JobsManager: job salary updated: " + jobId + ", new salary: " + std::to_string(s.salary)));
    }
  }

  LogCapture log;
  post("VARNET_ADD_TO_SALARY", {4242, 5});
  // An id is signed as well, so the log has to name -3 and not a large positive number.
  post("VARNET_SET_JOB_SALARY", {static_cast<uint32_t>(-3), 5});
  pass();
  EXPECT_TRUE(log.has("JobsManager: job not found: 4242"));
  EXPECT_TRUE(log.has("JobsManager: job not found: -3"));
  EXPECT_FALSE(log.has("JobsManager: job salary updated: 4242"));
}

TEST_F(JobsManagerTest, OtherScriptsSwitchTemplates) {
  LogCapture log;
  post("VARNET_SET_CONFIG_AVAILABLE", {joaat("PestControl"), 0});
  post("VARNET_SET_CONFIG_AVAILABLE", {joaat("Postman"), 0});
  // Any value other than 0 switches a template on, and the log shows it reduced to 1 even though
  // no such template exists.
  post("VARNET_SET_CONFIG_AVAILABLE", {joaat("Unknown"), 5});
  pass();
  EXPECT_TRUE(log.has("JobsManager: event: VARNET_SET_CONFIG_AVAILABLE. job config: " +
                      signedText(joaat("PestControl")) + " value: 0"));
  EXPECT_TRUE(log.has("JobsManager: event: VARNET_SET_CONFIG_AVAILABLE. job config: " + signedText(joaat("Unknown")) +
                      " value: 1"));
  EXPECT_TRUE(log.has("JobsManager: job config not found: " + signedText(joaat("Unknown"))));

  // With PestControl and Postman off, Valentine has just Taxi left, and since types may not repeat
  // it gets one job.
  change(0, areaIds::valentine);
  std::vector<Job*> jobs = jobsIn(areaIds::valentine);
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0]->jobTypeHash, joaat("Taxi"));

  post("VARNET_SET_CONFIG_AVAILABLE", {joaat("PestControl"), 1});
  pass();
  // Leaving is enough for the top-up. Taxi is taken and Postman is still off, so the second job
  // has to be PestControl.
  change(areaIds::valentine, 0);
  jobs = jobsIn(areaIds::valentine);
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[1]->jobTypeHash, joaat("PestControl"));
}

TEST_F(JobsManagerTest, ReplaceJobKeepsToTheJobsTown) {
  change(0, areaIds::rhodes);
  // Goes straight from one town to the other, so that both have jobs before the replacement is
  // tried.
  change(areaIds::rhodes, areaIds::valentine);
  Job* rhodes = jobsIn(areaIds::rhodes).at(0);
  Job* first = jobsIn(areaIds::valentine).at(0);
  const int32_t firstId = first->id;
  JobsFactory* factory = manager->getFactory();

  LogCapture log;
  // Held by a unique_ptr because a refused replaceJob() does not take the job over; both calls
  // below are refused.
  std::unique_ptr<Job> stray(factory->createJob(areaIds::valentine, joaat("Taxi")));
  EXPECT_FALSE(manager->replaceJob(4242, stray.get()));
  EXPECT_TRUE(log.has("JobsManager: replaceJob: job does not exist4242"));
  EXPECT_FALSE(manager->replaceJob(rhodes->id, stray.get()));
  EXPECT_TRUE(log.has("JobsManager: replaceJob: jobs does not belong to the same area. source area id: " +
                      signedText(areaIds::rhodes)));

  // From here on the manager owns the job, so the unique_ptr has to let go before the call that
  // succeeds.
  Job* replacement = stray.release();
  ASSERT_TRUE(manager->replaceJob(firstId, replacement));
  // The newcomer gives up its own number and takes the old one, so events sent with that id reach
  // it.
  EXPECT_EQ(replacement->id, firstId);
  EXPECT_EQ(manager->findJob(firstId), replacement);
  // Both places on the board are taken: the new job shows after the next visit.
  EXPECT_TRUE(log.has("JobsBoardAPI: no free slots"));
  EXPECT_EQ(manager->getBoardApi()->getSlot(0)->getJob(), first);

  // Leaving clears the slots and entering pins the town's jobs again, this time with the
  // replacement among them.
  change(areaIds::valentine, 0);
  change(0, areaIds::valentine);
  EXPECT_EQ(manager->getBoardApi()->getSlot(0)->getJob(), replacement);
}

// Posters pinned away from the town (the tools' replacement) still show
// their jobs when those expire; the records must stay readable until the
// board is cleared.
TEST_F(JobsManagerTest, NoPosterShowsADeletedJob) {
  change(0, areaIds::valentine);
  // The player leaves first so that both slots are free. That is what lets the replacement be
  // pinned at once, far from the board.
  change(areaIds::valentine, 0);
  const int32_t firstId = jobsIn(areaIds::valentine).at(0)->id;
  Job* replacement = manager->getFactory()->createJob(areaIds::valentine, joaat("Taxi"));
  ASSERT_TRUE(manager->replaceJob(firstId, replacement));
  JobsBoardAPI* api = manager->getBoardApi();
  ASSERT_EQ(api->getSlot(0)->getJob(), replacement);

  // Takes the pinned job past its expiry, so the next visit has to delete a record that a poster
  // still points to.
  laterBy(25);
  LogCapture log;
  change(0, areaIds::valentine);
  EXPECT_TRUE(log.has("JobsManager: clearing finished / expired job: " + std::to_string(firstId)));
  for (int slot = 0; slot < api->slotCount(); ++slot) {
    Job* shown = api->getSlot(slot)->getJob();
    ASSERT_NE(shown, nullptr);
    // Reading the id is the real test: had the board been cleared after the records were deleted
    // and not pinned anew, this would follow a dead pointer.
    EXPECT_NE(shown->id, 0);  // read through the poster's pointer: still a live record
  }
  change(areaIds::valentine, 0);
  EXPECT_EQ(api->getSlot(0)->getJob(), nullptr);
}

TEST_F(JobsManagerTest, AddedJobsJoinTheirTown) {
  change(0, areaIds::valentine);
  change(areaIds::valentine, 0);
  std::vector<Job*> two = jobsIn(areaIds::valentine);
  ASSERT_EQ(two.size(), 2u);
  // A null job is ignored; the count of three further down shows that it added nothing.
  manager->addJob(nullptr);

  // A third job, as the tools make one, gets no poster.
  Job* third = manager->getFactory()->createJob(areaIds::valentine, joaat("Postman"));
  manager->addJob(third);
  EXPECT_EQ(manager->findJob(third->id), third);
  EXPECT_EQ(jobsIn(areaIds::valentine).size(), 3u);
  LogCapture log;
  change(0, areaIds::valentine);
  // The town has more than the two jobs wanted, so nothing is created, and the surplus one is not
  // thrown away either.
  EXPECT_FALSE(log.has("JobsManager: creating new jobs"));
  EXPECT_EQ(manager->getBoardApi()->findByJobId(third->id), nullptr);
  // The manager stops at the number of slots and does not offer the third job to the board, which
  // would have refused it with this line.
  EXPECT_FALSE(log.has("JobsBoardAPI: no free slots"));

  // A job under a taken id takes its place.
  const int32_t thirdId = third->id;
  Job* again = manager->getFactory()->createJob(areaIds::valentine, joaat("Taxi"));
  // Set before the job is added, because the manager files jobs under the id they carry.
  again->id = thirdId;
  manager->addJob(again);
  EXPECT_EQ(manager->findJob(thirdId), again);
  // Still three: the earlier holder of the id was replaced, not joined.
  EXPECT_EQ(jobsIn(areaIds::valentine).size(), 3u);
}

TEST_F(JobsManagerTest, TheWatcherTellsTownChangesInAPass) {
  // Moves the player without calling onEvent(), so the change has to be noticed during execute()
  // itself.
  standAt("Valentine");
  // The watcher works by the game timer, so time is moved on before each of the two passes.
  world().clocks.gameTimer += 600;
  LogCapture log;
  pass();
  EXPECT_TRUE(log.has("JobsManager: player entered town: 459833523"));
  EXPECT_EQ(jobsIn(areaIds::valentine).size(), 2u);

  standAt("wild");
  world().clocks.gameTimer += 600;
  pass();
  EXPECT_TRUE(log.has("JobsManager: player left town: 459833523"));
}

// A town without a board gets its jobs topped up when left, and nothing when
// entered.
TEST_F(JobsManagerTest, TownsWithoutABoardAreRefreshedOnlyWhenLeft) {
  LogCapture log;
  change(0, areaIds::heartlands);
  EXPECT_TRUE(log.has("JobsManager: player entered town: " + signedText(areaIds::heartlands)));
  EXPECT_FALSE(log.has("JobsManager: refreshing jobs in zone: "));
  EXPECT_EQ(jobsIn(areaIds::heartlands).size(), 0u);
  // One change with two sides: Heartlands is refreshed because it is left, Valentine because it is
  // entered.
  change(areaIds::heartlands, areaIds::valentine);
  EXPECT_TRUE(log.has("JobsManager: refreshing jobs in zone: " + signedText(areaIds::heartlands)));
  EXPECT_TRUE(log.has("JobsManager: refreshing jobs in zone: 459833523"));
  std::vector<Job*> outside = jobsIn(areaIds::heartlands);
  // One job and not two, since Postman is the only type that lists this town and a type is not
  // repeated.
  ASSERT_EQ(outside.size(), 1u);
  EXPECT_EQ(outside[0]->jobTypeHash, joaat("Postman"));
  EXPECT_EQ(jobsIn(areaIds::valentine).size(), 2u);
}

}  // namespace
