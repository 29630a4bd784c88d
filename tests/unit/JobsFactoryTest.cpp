/*
 * Checks how JobsFactory turns a town and a type hash into a Job: numbering, expiry, salary, the
 * random choice of type and the failures that give null. The fixture's add() writes a config file,
 * loads it as a JobTemplate and registers it with the loader that the factory reads. Jobs come
 * back as plain pointers, so the tests put them into a unique_ptr at once. Clock and random
 * numbers belong to the shared simulation; SetUp resets them, and a test that needs an exact draw
 * forces it just before the call.
 */
#include "jobs/JobsFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "jobs/JobConfigsLoader.h"
#include "jobs/JobTemplate.h"
#include "tests/unit/JobsTestSupport.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"

namespace {

using jobsTest::DataFolder;
using jobsTest::LogCapture;

// Type ids are the hash of the template's name without ".dat", so "Taxi" finds the template that
// add("Taxi", ...) registered.
uint32_t typeHash(const char* name) { return joaat(name); }

// Templates from files of the test's folder, registered without a scan.
class JobsFactoryTest : public ::testing::Test {
 protected:
  // The simulation is one shared object, so forced numbers or clock changes left by an earlier
  // test would otherwise reach this one. The clock starts at 2 days and 9 hours, 205200 seconds.
  void SetUp() override {
    sim::Sim::get().world.entities.random.forced.clear();
    sim::Sim::get().world.clock = sim::ClockWorld{};
    sim::Sim::get().world.clock.seconds = 2 * 86400 + 9 * 3600;
    sim::Sim::get().world.clocks.frameTimeMs = 33;
  }

  // Writes, loads and registers one template. The pointer is handed to the loader and not deleted
  // here; the returned copy is for looking at only.
  JobTemplate* add(const std::string& type, const std::string& lines) {
    folder.writeConfig(type + ".dat", lines);
    auto* t = new JobTemplate((type + ".dat").c_str());
    EXPECT_TRUE(t->load()) << type;
    loader.registerTemplate(t);
    return t;
  }

  // The order of these members matters: the factory keeps a pointer to the loader, so the loader
  // is made before it and destroyed after it.
  DataFolder folder;
  JobConfigsLoader loader;
  JobsFactory factory{&loader};
};

TEST_F(JobsFactoryTest, JobsAreNumberedFromOne) {
  add("Taxi", "min_salary=10\nmax_salary=30\n");
  // Postman lists a single town, yet a step below creates one in Saint Denis: asking for a type by
  // name does not look at the list.
  add("Postman", "min_salary=10\nmax_salary=30\navailability_areas=459833523\n");
  struct Step {
    uint32_t area;
    const char* type;
    int32_t id;  // 0: no job
  };
  // The unknown type sits in the middle to show that a failed request uses up no number: the ids
  // run 1, 2, none, 3, 4.
  const Step steps[] = {
      {areaIds::valentine, "Taxi", 1}, {areaIds::saintDenis, "Postman", 2}, {areaIds::rhodes, "Unknown", 0},
      {areaIds::armadillo, "Taxi", 3}, {areaIds::valentine, "Postman", 4},
  };
  LogCapture log;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.type);
    std::unique_ptr<Job> job(factory.createJob(s.area, typeHash(s.type)));
    if (s.id == 0) {
      EXPECT_EQ(job, nullptr);
      continue;
    }
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->id, s.id);
    EXPECT_EQ(job->areaId, s.area);
    EXPECT_EQ(job->jobTypeHash, typeHash(s.type));
    // The factory takes the hash unsigned while the loader looks it up signed, hence the cast.
    EXPECT_EQ(job->jobTemplate, loader.getTemplate(static_cast<int32_t>(typeHash(s.type))));
    EXPECT_EQ(job->status, JobStatus::open);
  }
  EXPECT_TRUE(log.has("JobsFactory: ERROR: job config not found: " +
                      std::to_string(static_cast<int32_t>(typeHash("Unknown")))));
}

TEST_F(JobsFactoryTest, UnknownTypeIsReportedAsSignedDecimal) {
  LogCapture log;
  // The same 32 bits read as signed: 0xD25EC74F is 3529426767, and 3529426767 - 4294967296 =
  // -765540529, the number expected in the log.
  EXPECT_EQ(factory.createJob(areaIds::valentine, 0xD25EC74Fu), nullptr);
  EXPECT_TRUE(log.has("JobsFactory: ERROR: job config not found: -765540529"));
  // The counter did not move.
  add("Taxi", "min_salary=10\nmax_salary=30\n");
  std::unique_ptr<Job> job(factory.createJob(areaIds::valentine, typeHash("Taxi")));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->id, 1);
}

TEST_F(JobsFactoryTest, ExpiryFollowsTheClock) {
  add("Taxi", "min_salary=10\nmax_salary=30\n");
  add("Long", "min_salary=10\nmax_salary=30\nexpiry_time_hours=168\n");
  sim::ClockWorld& clock = sim::Sim::get().world.clock;
  struct Case {
    const char* type;
    int64_t clockAt;
    uint32_t lasts;
  };
  // Without expiry_time_hours a job lasts 24 hours. The first case is created at 205200 and
  // expires at 205200 + 86400 = 291600; "Long" is created at 432000 and lasts 168 hours, 604800
  // seconds, until 1036800.
  const Case cases[] = {
      {"Taxi", 2 * 86400 + 9 * 3600, 24 * 3600},
      {"Taxi", 2 * 86400 + 9 * 3600 + 25 * 3600, 24 * 3600},
      {"Long", 5 * 86400, 168 * 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    clock.seconds = c.clockAt;
    std::unique_ptr<Job> job(factory.createJob(areaIds::valentine, typeHash(c.type)));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->createdAt, static_cast<uint32_t>(c.clockAt));
    EXPECT_EQ(job->expiresAt, job->createdAt + c.lasts);
  }

  // As the game runs, the clock moves on at one minute every two seconds.
  clock.seconds = 86400;
  // Drops milliseconds left over from earlier frames, which could otherwise push the result below
  // to the next second.
  clock.pendingMs = 0;
  sim::Sim::get().world.clocks.frameTimeMs = 33;
  for (int i = 0; i < 60; ++i) sim::Sim::get().runFrame();  // 60 frames of 33 ms
  std::unique_ptr<Job> later(factory.createJob(areaIds::valentine, typeHash("Taxi")));
  ASSERT_NE(later, nullptr);
  // 1980 ms times 30 is 59400 ms; the job is stamped in whole seconds, so the remaining 400 ms do
  // not count.
  EXPECT_EQ(later->createdAt, 86400u + 59u);  // 1980 ms × 30
  EXPECT_EQ(later->expiresAt, 86400u + 59u + 24u * 3600u);
}

TEST_F(JobsFactoryTest, SalaryIsDrawnInTheTemplatesRange) {
  add("Taxi", "min_salary=10\nmax_salary=30\n");
  add("Fixed", "min_salary=20\nmax_salary=20\n");
  add("Unpaid", "collectable=0\n");
  // A range that ends at the largest signed 32-bit number, where a careless "max + 1" would
  // overflow.
  add("Top", "min_salary=2147483600\nmax_salary=2147483647\n");
  struct Case {
    const char* type;
    uint32_t low, high;
  };
  // Both ends belong to the range. Taxi has 21 possible salaries and Top has 48, so 400 draws are
  // plenty to meet the lowest and the highest. A template without salary keys pays 0.
  const Case cases[] = {{"Taxi", 10, 30}, {"Fixed", 20, 20}, {"Unpaid", 0, 0}, {"Top", 2147483600u, 2147483647u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    std::set<uint32_t> seen;
    for (int i = 0; i < 400; ++i) {
      std::unique_ptr<Job> job(factory.createJob(areaIds::valentine, typeHash(c.type)));
      ASSERT_NE(job, nullptr);
      EXPECT_EQ(job->baseSalary, job->salary);
      ASSERT_GE(job->salary, c.low);
      ASSERT_LE(job->salary, c.high);
      seen.insert(job->salary);
    }
    EXPECT_TRUE(seen.count(c.low));
    EXPECT_TRUE(seen.count(c.high));
  }
}

TEST_F(JobsFactoryTest, TheGameCanForceTheTopSalary) {
  add("Top", "min_salary=1\nmax_salary=2147483647\n");
  // The forced number is counted from the minimum: 1 + 2147483646 = 2147483647.
  sim::Sim::get().world.entities.random.forceInt(2147483646);
  std::unique_ptr<Job> job(factory.createJob(areaIds::valentine, typeHash("Top")));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->salary, 2147483647u);
}

// createJob() carries out an explicit request, so neither a disabled template nor a town missing
// from its list stops it. Those two limits belong to createRandomJob().
TEST_F(JobsFactoryTest, CreateJobIgnoresEnabledAndTowns) {
  add("Off", "min_salary=10\nmax_salary=30\nenabled=0\navailability_areas=7359335\n");
  std::unique_ptr<Job> job(factory.createJob(areaIds::tumbleweed, typeHash("Off")));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->areaId, areaIds::tumbleweed);
}

TEST_F(JobsFactoryTest, RandomJobsComeFromTheTownsEnabledTypes) {
  // Valentine is listed by First, Second and Third, but First and Third are disabled, so Second
  // has to come out of every draw. Everywhere names no town and is disabled as well.
  add("First", "min_salary=10\nmax_salary=30\nenabled=0\navailability_areas=459833523\n");
  add("Second", "min_salary=10\nmax_salary=30\navailability_areas=459833523,2046780049\n");
  add("Third", "min_salary=10\nmax_salary=30\nenabled=0\navailability_areas=459833523\n");
  add("Twice", "min_salary=10\nmax_salary=30\navailability_areas=2046780049,2046780049\n");
  add("Everywhere", "min_salary=10\nmax_salary=30\nenabled=0\n");

  for (int i = 0; i < 20; ++i) {
    std::unique_ptr<Job> job(factory.createRandomJob(areaIds::valentine));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->jobTypeHash, typeHash("Second"));
    EXPECT_EQ(job->areaId, areaIds::valentine);
  }

  // Rhodes lists Second once and Twice twice: the draw is over three.
  struct Draw {
    int32_t forced;
    const char* type;
  };
  // The forced number is an index into the town's list in order of registration: Second, Twice,
  // Twice. Naming a town twice therefore doubles a type's chance there.
  for (const Draw& d : {Draw{0, "Second"}, Draw{1, "Twice"}, Draw{2, "Twice"}}) {
    sim::Sim::get().world.entities.random.forceInt(d.forced);
    std::unique_ptr<Job> job(factory.createRandomJob(areaIds::rhodes));
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->jobTypeHash, typeHash(d.type)) << d.forced;
  }
}

TEST_F(JobsFactoryTest, TownWithoutTypesGetsNoJob) {
  add("Off", "min_salary=10\nmax_salary=30\nenabled=0\navailability_areas=-765540529\n");
  add("Here", "min_salary=10\nmax_salary=30\navailability_areas=459833523\n");
  LogCapture log;
  EXPECT_EQ(factory.createRandomJob(areaIds::saintDenis), nullptr);
  EXPECT_EQ(factory.createRandomJob(areaIds::tumbleweed), nullptr);
  // The whole log is compared, so each failure writes exactly one line. Saint Denis has a template
  // that is switched off, which is a normal state; Tumbleweed has none at all, which is logged as
  // an error.
  EXPECT_EQ(log.lines(), (std::vector<std::string>{
                             "JobsFactory: area does not have any enabled configs: -765540529",
                             "JobsFactory: ERROR: area does not have any registered configs: -1524959147",
                         }));
  // Neither took an id.
  std::unique_ptr<Job> job(factory.createRandomJob(areaIds::valentine));
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(job->id, 1);
}

// Uses no fixture, so nothing has been registered: both ways of making a job have to return null
// and name the reason.
TEST(JobsFactoryWithoutTemplatesTest, EveryRequestFails) {
  JobConfigsLoader empty;
  JobsFactory factory(&empty);
  LogCapture log;
  EXPECT_EQ(factory.createRandomJob(areaIds::valentine), nullptr);
  EXPECT_EQ(factory.createJob(areaIds::valentine, joaat("Taxi")), nullptr);
  EXPECT_TRUE(log.has("JobsFactory: ERROR: area does not have any registered configs: 459833523"));
  EXPECT_TRUE(
      log.has("JobsFactory: ERROR: job config not found: " + std::to_string(static_cast<int32_t>(joaat("Taxi")))));
}

}  // namespace
