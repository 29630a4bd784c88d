/*
 * Checks how one job configuration file becomes a template. Construction derives the name, id and
 * path from the folder entry and takes default salaries from the tuning file; load() then reads
 * the keys, corrects or skips bad values and logs what it did. That order matters to every test
 * that sets tuning values. The last two tests draw salaries, once from real random numbers and
 * once with the game's answer fixed in advance.
 */
#include "jobs/JobTemplate.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "tests/unit/JobsTestSupport.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"

namespace {

using jobsTest::DataFolder;
using jobsTest::LogCapture;

// Towns are unsigned here, while the files write them as signed numbers: 0xD25EC74F is 3529426767,
// and less 2^32 that is -765540529.
constexpr uint32_t valentine = 459833523u;
constexpr uint32_t saintDenis = 0xD25EC74Fu;  // -765540529
constexpr uint32_t annesburg = 7359335u;
constexpr uint32_t rhodes = 2046780049u;

TEST(JobTemplateTest, BaseNameIdAndPathComeFromTheEntryName) {
  DataFolder folder;
  struct Case {
    const char* entry;
    const char* baseName;
  };
  // Only the first ".dat" is taken out, wherever it stands and only in lower case. So "Taxi.data"
  // leaves "Taxia", "a.dat.dat" leaves "a.dat", and "Taxi.DAT" stays whole.
  const Case cases[] = {
      {"Taxi.dat", "Taxi"},       {"Taxi.DAT", "Taxi.DAT"}, {"Taxi.data", "Taxia"},
      {"Old.dat.bak", "Old.bak"}, {"Notes", "Notes"},       {"a.dat.dat", "a.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    JobTemplate t(c.entry);
    EXPECT_STREQ(t.name, c.baseName);
    EXPECT_EQ(t.id, static_cast<int32_t>(joaat(c.baseName)));
    EXPECT_EQ(getTemplateName(t.id), c.baseName);
    ASSERT_NE(t.file, nullptr);
    EXPECT_EQ(t.file->getPath(), folder.configPath(c.entry));
  }
  // The hash ignores letter case; an extension kept in the base name does not.
  EXPECT_EQ(JobTemplate("taxi.dat").id, JobTemplate("Taxi.dat").id);
  EXPECT_NE(JobTemplate("Taxi.DAT").id, static_cast<int32_t>(joaat("Taxi")));
  EXPECT_EQ(getTemplateName(static_cast<int32_t>(joaat("NoSuchType"))), "");
}

// The id and the stored template name come from all 40 characters; only the name field stops at
// 30. Two long names with the same first 30 characters therefore remain different types.
TEST(JobTemplateTest, LongBaseNameIsShortenedForTheNameOnly) {
  DataFolder folder;
  std::string base = "AVeryLongJobTypeNameOfFortyCharacters_xx";
  ASSERT_EQ(base.size(), 40u);
  JobTemplate t((base + ".dat").c_str());
  EXPECT_EQ(std::string(t.name), base.substr(0, 30));
  EXPECT_EQ(t.id, static_cast<int32_t>(joaat(base.c_str())));
  EXPECT_EQ(getTemplateName(t.id), base);
}

TEST(JobTemplateTest, DefaultsComeFromGeneralMeta) {
  struct Case {
    const char* generalMeta;  // null: no tuning file loaded
    int32_t minSalary, maxSalary, expiryHours;
  };
  const Case cases[] = {
      {nullptr, 10, 30, 24},
      {"job_configs.default_min_salary=12\njob_configs.default_max_salary=40\njob.expiry_time_hours=36\n", 12, 40, 36},
      {"job.expiry_time_hours=500\n", 10, 30, 168},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.generalMeta ? c.generalMeta : "no GeneralMeta");
    DataFolder folder;
    // The tuning file must be in use before the template is constructed, because the default
    // salaries are checked ahead of load().
    if (c.generalMeta) folder.useGeneralMeta(c.generalMeta);
    folder.writeConfig("Plain.dat", "enabled=1\n");
    JobTemplate t("Plain.dat");
    EXPECT_EQ(t.minSalary, c.minSalary);
    EXPECT_EQ(t.maxSalary, c.maxSalary);
    ASSERT_TRUE(t.load());
    EXPECT_EQ(t.minSalary, c.minSalary);
    EXPECT_EQ(t.maxSalary, c.maxSalary);
    EXPECT_EQ(t.expiryHours, c.expiryHours);
    EXPECT_TRUE(t.enabled);
    EXPECT_TRUE(t.collectable);
    EXPECT_FALSE(t.isUnique);
    EXPECT_EQ(t.categoryHash, 0u);
    EXPECT_STREQ(t.name, "Plain");
  }
}

TEST(JobTemplateTest, CommonKeys) {
  const std::string thirty(30, 'n');
  const std::string thirtyOne(31, 'n');
  struct Case {
    std::string lines;
    int32_t expiryHours;
    bool enabled, collectable, isUnique;
    std::string name;
    const char* category;  // null: none
  };
  // The two switches treat 2 differently: enabled stays on, while is_unique stays off and needs 1.
  // Expiry is held between 1 and 168 hours, so 0 and -3 both give 1. A display name of 31
  // characters is refused, not shortened, and the base name remains. The category hash ignores
  // letter case.
  const Case cases[] = {
      {"expiry_time_hours=0\n", 1, true, true, false, "Keys", nullptr},
      {"expiry_time_hours=500\n", 168, true, true, false, "Keys", nullptr},
      {"expiry_time_hours=-3\n", 1, true, true, false, "Keys", nullptr},
      {"expiry_time_hours=72\n", 72, true, true, false, "Keys", nullptr},
      {"enabled=0\n", 24, false, true, false, "Keys", nullptr},
      {"enabled=2\ncollectable=0\n", 24, true, false, false, "Keys", nullptr},
      {"is_unique=1\n", 24, true, true, true, "Keys", nullptr},
      {"is_unique=2\n", 24, true, true, false, "Keys", nullptr},
      {"display_name=" + thirty + "\n", 24, true, true, false, thirty, nullptr},
      {"display_name=" + thirtyOne + "\n", 24, true, true, false, "Keys", nullptr},
      {"display_name=Pest Control\ncategory=Announcements\n", 24, true, true, false, "Pest Control", "announcements"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    DataFolder folder;
    // A valid salary range keeps the salary fallback, and its log line, out of these cases.
    folder.writeConfig("Keys.dat", c.lines + "min_salary=5\nmax_salary=9\n");
    JobTemplate t("Keys.dat");
    LogCapture log;
    ASSERT_TRUE(t.load());
    EXPECT_EQ(t.expiryHours, c.expiryHours);
    EXPECT_EQ(t.enabled, c.enabled);
    EXPECT_EQ(t.collectable, c.collectable);
    EXPECT_EQ(t.isUnique, c.isUnique);
    EXPECT_EQ(std::string(t.name), c.name);
    EXPECT_EQ(t.categoryHash, c.category ? joaat(c.category) : 0u);
    EXPECT_TRUE(
        log.has("JobTemplate: loaded complete: " + c.name + ", status: " + (c.enabled ? "ENABLED" : "DISABLED")));
  }
}

TEST(JobTemplateTest, SalaryRange) {
  struct Case {
    std::string lines;
    int32_t minSalary, maxSalary;
    bool defaultLine;
  };
  // The range is taken or replaced as a pair: with 50 and 20, or with only one bound given, both
  // defaults apply, never a mix. The minimum must be at least 1, and equal bounds are valid.
  // Without the check, a key that is missing reads as 0.
  const Case cases[] = {
      {"min_salary=20\nmax_salary=20\n", 20, 20, false},
      {"min_salary=15\nmax_salary=45\n", 15, 45, false},
      {"min_salary=50\nmax_salary=20\n", 10, 30, true},
      {"min_salary=0\nmax_salary=30\n", 10, 30, true},
      {"min_salary=-5\nmax_salary=30\n", 10, 30, true},
      {"max_salary=30\n", 10, 30, true},
      {"", 10, 30, true},
      {"min_salary=1\nmax_salary=2147483647\n", 1, INT32_MAX, false},
      // Nobody takes the poster of a type that is not collectable: the
      // values stand unchecked.
      {"collectable=0\n", 0, 0, false},
      {"collectable=0\nmin_salary=50\nmax_salary=20\n", 50, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    DataFolder folder;
    folder.writeConfig("Pay.dat", c.lines);
    JobTemplate t("Pay.dat");
    LogCapture log;
    ASSERT_TRUE(t.load());
    EXPECT_EQ(t.minSalary, c.minSalary);
    EXPECT_EQ(t.maxSalary, c.maxSalary);
    EXPECT_EQ(
        log.has("JobTemplate: " + folder.configPath("Pay.dat") + ": missing / invalid salary range, using default"),
        c.defaultLine);
  }
}

TEST(JobTemplateTest, AvailabilityAreas) {
  struct Case {
    std::string value;
    std::vector<uint32_t> areas;
    std::vector<std::string> skipped;
  };
  // An item may start with a space or a plus sign, and text after the number is ignored. A number
  // outside the signed 32-bit range is skipped, not wrapped: 3529426767 has the bits of Saint
  // Denis but does not count as it. Repeated towns are kept.
  const Case cases[] = {
      {"459833523,-765540529", {valentine, saintDenis}, {}},
      {"459833523,459833523", {valentine, valentine}, {}},
      {" 7359335,+2046780049", {annesburg, rhodes}, {}},
      {"459833523 Valentine", {valentine}, {}},
      {"2147483647,-2147483648", {0x7FFFFFFFu, 0x80000000u}, {}},
      {"Valentine,459833523", {valentine}, {"Valentine"}},
      // Saint Denis written unsigned, and numbers past 64 bits.
      {"3529426767,-765540529", {saintDenis}, {"3529426767"}},
      {"2147483648,-2147483649", {}, {"2147483648", "-2147483649"}},
      {"99999999999999999999999,7359335", {annesburg}, {"99999999999999999999999"}},
      {"459833523,,7359335", {valentine, annesburg}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DataFolder folder;
    folder.writeConfig("Areas.dat", "availability_areas=" + c.value + "\n");
    JobTemplate t("Areas.dat");
    LogCapture log;
    ASSERT_TRUE(t.load());
    EXPECT_EQ(t.areas, c.areas);
    std::string skipLine = "JobTemplate: " + folder.configPath("Areas.dat") +
                           ": availability_areas item is not a signed 32-bit number, skipped: ";
    EXPECT_EQ(log.count(skipLine), c.skipped.size());
    for (const std::string& item : c.skipped) EXPECT_TRUE(log.has(skipLine + item)) << item;
    // This holds even where every item was skipped: the list then stays empty and the job gets no
    // town. Only a file without the key falls back to all towns.
    EXPECT_FALSE(log.has("availability_areas is empty"));
  }
}

TEST(JobTemplateTest, NoAvailabilityAreasMeansEveryTown) {
  DataFolder folder;
  folder.writeConfig("Everywhere.dat", "min_salary=5\nmax_salary=9\n");
  JobTemplate t("Everywhere.dat");
  LogCapture log;
  ASSERT_TRUE(t.load());
  const std::vector<uint32_t> towns = {
      areaIds::blackwater, areaIds::saintDenis, areaIds::valentine, areaIds::emeraldRanch, areaIds::tumbleweed,
      areaIds::armadillo,  areaIds::strawberry, areaIds::rhodes,    areaIds::annesburg,    areaIds::vanHorn,
  };
  // Compares the order as well, so moving a town within the list fails here.
  EXPECT_EQ(allGameTowns, towns);
  EXPECT_EQ(t.areas, towns);
  EXPECT_TRUE(log.has("JobTemplate: " + folder.configPath("Everywhere.dat") +
                      ": availability_areas is empty, using all game towns"));
}

TEST(JobTemplateTest, FileThatDoesNotLoadReadsNoKey) {
  DataFolder folder;
  folder.useGeneralMeta("job.expiry_time_hours=30\n");
  // The first two lines are valid and ask for other values than the defaults. That enabled stays
  // true and the expiry stays at 30 shows that one bad line discards the whole file, not just the
  // rest after it.
  folder.writeConfig("Broken.dat", "enabled=0\nexpiry_time_hours=5\nthis line has no separator\n");
  std::filesystem::create_directories(folder.configs() / "Folder.dat");
  for (const char* entry : {"Broken.dat", "Missing.dat", "Folder.dat"}) {
    SCOPED_TRACE(entry);
    JobTemplate t(entry);
    LogCapture log;
    EXPECT_FALSE(t.load());
    EXPECT_TRUE(t.enabled);
    EXPECT_EQ(t.expiryHours, 30);
    EXPECT_TRUE(t.areas.empty());
    EXPECT_FALSE(log.has("JobTemplate: loaded complete"));
  }
}

TEST(JobTemplateTest, PathTooLongIsNeverCutToAnotherFile) {
  DataFolder folder;
  std::string prefix = folder.configPath("");
  // The lengths below are unsigned subtractions, so a folder path that is too long would wrap them
  // to huge values.
  ASSERT_LT(prefix.size(), 200u);
  // The entry's full path is 256 bytes; cut to 254 it would name the twin.
  std::string entry = std::string(256 - prefix.size() - 4, 'x') + ".dat";
  // Both files exist and are valid, so a shortened path would load the twin without any error.
  // Only the missing file object and the log line tell the difference.
  std::string twin = (prefix + entry).substr(prefix.size(), 254 - prefix.size());
  folder.writeConfig(entry, "min_salary=5\nmax_salary=9\n");
  folder.writeConfig(twin, "min_salary=5\nmax_salary=9\n");

  LogCapture log;
  JobTemplate t(entry.c_str());
  EXPECT_EQ(t.file, nullptr);
  EXPECT_FALSE(t.load());
  EXPECT_TRUE(log.has("JobTemplate: ERROR: path too long, skipped: " + (prefix + entry).substr(0, 100)));
  EXPECT_FALSE(log.has("loading data file: "));

  // A path of exactly 254 bytes still fits.
  JobTemplate fits(twin.c_str());
  ASSERT_NE(fits.file, nullptr);
  EXPECT_TRUE(fits.load());
}

TEST(JobTemplateTest, RandomSalaryCoversTheWholeRange) {
  DataFolder folder;
  folder.writeConfig("Pay.dat", "min_salary=10\nmax_salary=30\n");
  JobTemplate t("Pay.dat");
  ASSERT_TRUE(t.load());
  bool seen10 = false, seen30 = false;
  // The range holds 21 values. If the draws are even, 300 of them miss one given end with a chance
  // of about 1 in 2 million, so a failure points to the range and not to luck.
  for (int i = 0; i < 300; ++i) {
    int32_t salary = t.randomSalary();
    ASSERT_GE(salary, 10);
    ASSERT_LE(salary, 30);
    seen10 = seen10 || salary == 10;
    seen30 = seen30 || salary == 30;
  }
  EXPECT_TRUE(seen10);
  EXPECT_TRUE(seen30);
}

TEST(JobTemplateTest, RandomSalaryAsksTheGameForItsRange) {
  auto& random = sim::Sim::get().world.entities.random;
  // Answers left in the queue would be handed out before the ones this test sets.
  random.forced.clear();
  struct Case {
    int32_t minSalary, maxSalary;
    int32_t forced;  // what the game answers
    const char* asked;
    int32_t salary;
  };
  // The game's upper bound is exclusive, so 10 to 30 is asked as 10 to 31. With INT32_MAX as the
  // largest salary that extra 1 would overflow, so the range is asked one lower and the answer
  // raised by 1: 2147483646 becomes INT32_MAX. With INT32_MIN as the smallest there is no room
  // below either, and the bounds go through unchanged.
  const Case cases[] = {
      {10, 30, 30, "10, 31", 30},
      {10, 30, 10, "10, 31", 10},
      {20, 20, 20, "20, 21", 20},
      {0, 0, 0, "0, 1", 0},
      // The bound above the largest salary does not fit 32 bits.
      {1, INT32_MAX, 2147483646, "0, 2147483647", INT32_MAX},
      {1, INT32_MAX, 0, "0, 2147483647", 1},
      {INT32_MIN, INT32_MAX, INT32_MIN, "-2147483648, 2147483647", INT32_MIN},
  };
  DataFolder folder;
  // The template is never loaded, so the fields set in the loop are taken as they are, including
  // ranges that load() would replace, such as 0 to 0.
  JobTemplate t("Pay.dat");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minSalary << ".." << c.maxSalary);
    t.minSalary = c.minSalary;
    t.maxSalary = c.maxSalary;
    random.forceInt(c.forced);
    EXPECT_EQ(t.randomSalary(), c.salary);
    EXPECT_EQ(jobsTest::lastCallArgs(GET_RANDOM_INT_IN_RANGE), c.asked);
  }
}

}  // namespace
