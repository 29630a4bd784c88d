/*
 * Runs the job configuration loader over a temporary data folder and checks what it registers, in
 * which order, and what it logs. A test writes config files, scans them once through a script,
 * then looks templates up by type id, by town or as a whole list. The files have to be in place
 * before the scan, because a loader that has scanned refuses to scan again. The last test does the
 * same with the configurations the plugin ships, and checks their contents too.
 */
#include "jobs/JobConfigsLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "jobs/JobTemplate.h"
#include "tests/unit/JobsTestSupport.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"

namespace {

namespace fs = std::filesystem;
using jobsTest::DataFolder;
using jobsTest::LogCapture;
using jobsTest::runAsScript;

// Templates keep the unsigned name hash as a signed id, so lookups by type need the same cast.
int32_t typeId(const char* name) { return static_cast<int32_t>(joaat(name)); }

// Keeps order and duplicates, so a comparison also checks the sequence and how often a template is
// listed.
std::vector<std::string> namesOf(const std::vector<JobTemplate*>& templates) {
  std::vector<std::string> names;
  for (const JobTemplate* t : templates) names.push_back(t->name);
  return names;
}

// Runs the load inside a script and carries its result out by reference. The result starts as
// false, so a load that never ran counts as failed.
bool scan(JobConfigsLoader& loader) {
  bool result = false;
  runAsScript([&] { result = loader.load(); });
  return result;
}

// Valid salaries and one town, Valentine, keep the fallbacks for both out of play. The closing
// line break lets a test append more keys.
const std::string goodConfig = "min_salary=5\nmax_salary=9\navailability_areas=459833523\n";

TEST(JobConfigsLoaderTest, MissingFolderLeavesTheLoaderEmpty) {
  DataFolder folder;
  fs::remove_all(folder.configs());
  JobConfigsLoader loader;
  LogCapture log;
  EXPECT_FALSE(scan(loader));
  EXPECT_FALSE(loader.isLoaded());
  EXPECT_TRUE(loader.getAll().empty());
  EXPECT_TRUE(log.has("JobConfigsLoader: ERROR: configs folder not found: " + folder.folderText + "/JobConfigs"));
  EXPECT_FALSE(log.has("JobConfigsLoader: loaded "));

  // Nothing was scanned, so a later scan may still run.
  fs::create_directories(folder.configs());
  folder.writeConfig("Taxi.dat", goodConfig);
  EXPECT_TRUE(scan(loader));
  EXPECT_EQ(loader.getAll().size(), 1u);
}

// A scan that finds no file still succeeds and marks the loader as loaded, unlike a missing
// folder. Comparing all lines shows that nothing else is logged.
TEST(JobConfigsLoaderTest, EmptyFolderLoadsNothing) {
  DataFolder folder;
  JobConfigsLoader loader;
  LogCapture log;
  EXPECT_TRUE(scan(loader));
  EXPECT_TRUE(loader.isLoaded());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"JobConfigsLoader: loaded 0 job templates out of 0"});
}

// The eight entries are the seven files directly in the folder and the Archive directory;
// Inner.dat lies deeper and is not counted. Four register: the two taxis, Old.bak and the twin,
// which is disabled but still loads. Taxi.dat and taxi.dat are two files only where the file
// system tells letter case apart; elsewhere the counts would differ.
TEST(JobConfigsLoaderTest, EveryEntryCountsAndOnlyGoodFilesRegister) {
  DataFolder folder;
  folder.writeConfig("Taxi.dat", goodConfig + "display_name=Cab\n");
  folder.writeConfig("taxi.dat", goodConfig + "display_name=Second Cab\n");
  folder.writeConfig("Broken.dat", "enabled=1\nno separator here\n");
  folder.writeConfig("notes.txt", "a text file\n");
  folder.writeConfig("Old.dat.bak", goodConfig);
  fs::create_directories(folder.configs() / "Archive");
  folder.writeConfig("Archive/Inner.dat", goodConfig);
  // Too long for the data file's path; cut short it would name the twin.
  std::string prefix = folder.configPath("");
  std::string longEntry = std::string(260 - prefix.size() - 4, 'L') + ".dat";
  // The long entry's full path has 260 bytes and the twin's is its first 254, which ends before
  // the extension. If the long path were cut instead of skipped, the twin would load twice and the
  // count would be 5.
  std::string twin = (prefix + longEntry).substr(prefix.size(), 254 - prefix.size());
  folder.writeConfig(longEntry, goodConfig);
  folder.writeConfig(twin, goodConfig + "enabled=0\n");

  JobConfigsLoader loader;
  LogCapture log;
  ASSERT_TRUE(scan(loader));
  EXPECT_TRUE(log.has("JobConfigsLoader: loaded 4 job templates out of 8"));
  EXPECT_EQ(log.lines().back(), "JobConfigsLoader: loaded 4 job templates out of 8");
  // Lines count from 0: the bad line is the second in Broken.dat and the first in notes.txt.
  EXPECT_TRUE(log.has("data file '" + folder.configPath("Broken.dat") + "' is corruped at line: 1"));
  EXPECT_TRUE(log.has("data file '" + folder.configPath("notes.txt") + "' is corruped at line: 0"));
  EXPECT_TRUE(log.has("JobTemplate: ERROR: path too long, skipped: " + prefix));
  EXPECT_EQ(log.count("JobTemplate: loaded complete: "), 4u);

  // In the order the folder lists them: by name, letter case aside.
  std::vector<std::string> twinName = {(twin.size() > 30 ? twin.substr(0, 30) : twin)};
  std::vector<std::string> expected = {twinName[0], "Old.bak", "Cab", "Second Cab"};
  EXPECT_EQ(namesOf(loader.getAll()), expected);
  // Two files of one type: both offered, the later one found by type.
  JobTemplate* taxi = loader.getTemplate(typeId("Taxi"));
  ASSERT_NE(taxi, nullptr);
  EXPECT_STREQ(taxi->name, "Second Cab");
  // Both spellings hash to one id, so the later file also replaces the base name stored for it.
  EXPECT_EQ(getTemplateName(typeId("Taxi")), "taxi");
  EXPECT_EQ(namesOf(loader.getTemplatesForArea(areaIds::valentine)), expected);
  EXPECT_NE(loader.getTemplate(typeId("Old.bak")), nullptr);
  for (const char* absent : {"Broken", "notes.txt", "Archive", "Inner"}) {
    EXPECT_EQ(loader.getTemplate(typeId(absent)), nullptr) << absent;
  }
}

// The second call returns false before it logs or registers anything, so a file added after the
// first scan stays unknown to this loader.
TEST(JobConfigsLoaderTest, SecondScanChangesNothing) {
  DataFolder folder;
  folder.writeConfig("Taxi.dat", goodConfig);
  JobConfigsLoader loader;
  ASSERT_TRUE(scan(loader));
  folder.writeConfig("Postman.dat", goodConfig);
  LogCapture log;
  EXPECT_FALSE(scan(loader));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(loader.getAll().size(), 1u);
  EXPECT_EQ(loader.getTemplate(typeId("Postman")), nullptr);
}

TEST(JobConfigsLoaderTest, IndexesByTypeAndTown) {
  DataFolder folder;
  folder.writeConfig("A.dat", "min_salary=5\nmax_salary=9\navailability_areas=459833523,-765540529,459833523\n");
  folder.writeConfig("B.dat", "min_salary=5\nmax_salary=9\navailability_areas=-765540529\nenabled=0\n");
  folder.writeConfig("C.dat", "min_salary=5\nmax_salary=9\n");
  JobConfigsLoader loader;
  ASSERT_TRUE(scan(loader));

  struct Case {
    uint32_t area;
    std::vector<std::string> names;
  };
  // A lists Valentine twice and therefore appears there twice. B is disabled and still indexed
  // under Saint Denis, so being listed does not mean being enabled. C names no town and gets all
  // of them, which is why Armadillo finds it alone.
  const Case cases[] = {
      {areaIds::valentine, {"A", "A", "C"}},
      {areaIds::saintDenis, {"A", "B", "C"}},
      {areaIds::armadillo, {"C"}},
      // An alias zone is not a town of the index.
      {areaIds::heartlands, {}},
      {0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(namesOf(loader.getTemplatesForArea(c.area)), c.names) << static_cast<int32_t>(c.area);
  }
  for (const char* name : {"A", "B", "C"}) {
    JobTemplate* t = loader.getTemplate(typeId(name));
    ASSERT_NE(t, nullptr) << name;
    EXPECT_STREQ(t->name, name);
  }
  EXPECT_EQ(loader.getTemplate(0), nullptr);

  // A copy: the caller's changes do not reach the index.
  std::vector<JobTemplate*> copy = loader.getTemplatesForArea(areaIds::valentine);
  copy.clear();
  EXPECT_EQ(loader.getTemplatesForArea(areaIds::valentine).size(), 3u);
}

TEST(JobConfigsLoaderTest, RegisterTemplateAppendsOncePerListedTown) {
  DataFolder folder;
  folder.writeConfig("X.dat", "min_salary=5\nmax_salary=9\navailability_areas=7359335,7359335\n");
  folder.writeConfig("Y.dat", "min_salary=5\nmax_salary=9\navailability_areas=7359335\n");
  // The towns are filled in by load(), so each template has to be loaded before it is registered.
  // Registering by hand does not mark the loader as loaded; only a scan does.
  auto* x = new JobTemplate("X.dat");
  auto* y = new JobTemplate("Y.dat");
  ASSERT_TRUE(x->load());
  ASSERT_TRUE(y->load());
  JobConfigsLoader loader;
  loader.registerTemplate(x);
  loader.registerTemplate(y);
  EXPECT_EQ(loader.getTemplatesForArea(areaIds::annesburg), (std::vector<JobTemplate*>{x, x, y}));
  EXPECT_EQ(loader.getAll(), (std::vector<JobTemplate*>{x, y}));
  EXPECT_FALSE(loader.isLoaded());
}

// The files the plugin ships, with the shipped tuning file.
// Installed as the read-me says: Varnet's folder, then the add-on's
// configurations copied over it.
TEST(JobConfigsLoaderTest, ShippedConfigurationsLoad) {
  // Three steps up from this source file, past unit and tests, is the project's root.
  fs::path data = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data";
  fs::path shipped = data / "Varnet";
  fs::path addon = data / "ExtraWork" / "Varnet";
  ASSERT_TRUE(fs::is_directory(shipped / "JobConfigs")) << shipped;
  ASSERT_TRUE(fs::is_directory(addon / "JobConfigs")) << addon;
  DataFolder folder;
  // The folder has to go first: a recursive copy without an overwrite option fails on a file that
  // already exists. For the same reason the add-on may not bring a file that the shipped folder
  // already has.
  fs::remove_all(folder.root / "Varnet");
  fs::copy(shipped, folder.root / "Varnet", fs::copy_options::recursive);
  fs::copy(addon, folder.root / "Varnet", fs::copy_options::recursive);
  // Has to come before the scan, because a template takes its default salaries from the tuning
  // values when it is constructed.
  folder.loadGeneralMeta();

  JobConfigsLoader loader;
  LogCapture log;
  ASSERT_TRUE(scan(loader));
  EXPECT_TRUE(log.has("JobConfigsLoader: loaded 6 job templates out of 6"));
  EXPECT_FALSE(log.has("missing / invalid salary range"));
  // Rules out both messages about this key: a skipped item and an empty list.
  EXPECT_FALSE(log.has("availability_areas"));

  using namespace areaIds;
  struct Case {
    const char* type;
    std::vector<uint32_t> towns;
  };
  // Only towns where the job can be played: the taxi needs a wagon's place,
  // wagon protection a supplier, pest control hunting spots, the add-on's
  // jobs their tables.
  const Case cases[] = {
      {"Taxi", {blackwater, saintDenis, valentine, tumbleweed, strawberry, rhodes, annesburg, vanHorn}},
      {"WagonProtection", {blackwater, saintDenis, valentine, emeraldRanch, rhodes, vanHorn}},
      {"PestControl", {emeraldRanch, valentine, vanHorn, saintDenis, rhodes}},
      {"Postman", {valentine, blackwater, rhodes, strawberry, saintDenis, annesburg, tumbleweed}},
      {"Dockworker", {saintDenis, annesburg, blackwater}},
      {"Ranchhand", {rhodes, emeraldRanch}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    JobTemplate* t = loader.getTemplate(typeId(c.type));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(getTemplateName(t->id), c.type);
    EXPECT_TRUE(t->enabled);
    EXPECT_TRUE(t->collectable);
    EXPECT_EQ(t->categoryHash, 0u);
    EXPECT_GT(t->minSalary, 0);
    EXPECT_LE(t->minSalary, t->maxSalary);
    // Order does not matter here but repeats do, since a town listed twice would put the job into
    // that town's list twice.
    EXPECT_EQ(std::multiset<uint32_t>(t->areas.begin(), t->areas.end()),
              std::multiset<uint32_t>(c.towns.begin(), c.towns.end()));
    // A job taken is not dropped before it can be done, also across the
    // postman's eight hours of sleep.
    EXPECT_GE(t->expiryHours, 48);
    for (const char* key : {"poster.header", "poster.job_title", "poster.job_description"}) {
      const auto& items = t->file->getList(key);
      EXPECT_FALSE(items.empty()) << key;
      for (const char* item : items) {
        EXPECT_NE(*item, '\0') << key;
        // The job type keeps its name in files; the posters speak of coaches.
        std::string text = item;
        // The unsigned char parameter matters: tolower is undefined for the negative values a
        // plain char can hold.
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::tolower(ch); });
        EXPECT_EQ(text.find("taxi"), std::string::npos) << key << ": " << item;
      }
    }
    // A header stands in the poster's large type above the title.
    for (const char* header : t->file->getList("poster.header")) EXPECT_LE(std::string(header).size(), 16u) << header;
  }

  // Every taxi town has destinations, each a town, an alias zone or a station.
  const std::set<uint32_t> places = {
      valentine,
      emeraldRanch,
      rhodes,
      saintDenis,
      blackwater,
      armadillo,
      tumbleweed,
      annesburg,
      vanHorn,
      strawberry,
      heartlands,
      rioBravo,
      bigValley,
      annesburgOutskirts,
      joaat("RiggsStation"),
      joaat("WallaceStation"),
      joaat("MacfarlanesRanch"),
      joaat("FlatneckStation"),
      joaat("BenedictPoint"),
  };
  JobTemplate* taxi = loader.getTemplate(typeId("Taxi"));
  ASSERT_NE(taxi, nullptr);
  for (uint32_t town : taxi->areas) {
    // Keys carry the town as a signed number, so Saint Denis is looked up as
    // "destinations.-765540529". The unsigned form would find no list.
    std::string key = "destinations." + std::to_string(static_cast<int32_t>(town));
    const auto& names = taxi->file->getList(key.c_str());
    EXPECT_FALSE(names.empty()) << key;
    for (const char* name : names) EXPECT_TRUE(places.count(joaat(name))) << key << ": " << name;
  }
}

}  // namespace
