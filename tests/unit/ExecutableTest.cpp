/*
 * Checks how Executable stores named 32-bit properties and when it reports them, with Recorder
 * collecting the reports so that they can be compared with the values stored.
 */
#include "frame/Executable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Recorder : Executable {
  std::vector<std::pair<std::string, uint32_t>> changes;
  void execute() override {}
  void onPropertyChanged(const char* name, uint32_t value) override { changes.emplace_back(name, value); }
};

TEST(ExecutableTest, PropertiesReportOnlyChanges) {
  struct Step {
    const char* name;
    uint32_t value;
    bool reported;
  };
  // The rows run in order on one object, so whether a row is reported depends on what the rows
  // before it stored.
  const Step steps[] = {
      {"raid_status", 0, false},  // absent reads as 0, so storing 0 changes nothing
      {"raid_status", 5, true},  {"raid_status", 5, false},
      {"chat_part", 5, true},  // each name has its own value
      {"raid_status", 0, true},  {"raid_status", UINT32_MAX, true},
  };
  Recorder r;
  EXPECT_EQ(r.getProperty("raid_status"), 0u);
  for (const Step& s : steps) {
    // Counting before the call ties a report to this step: the list must grow by one or stay as it
    // is.
    size_t before = r.changes.size();
    r.setProperty(s.name, s.value);
    EXPECT_EQ(r.getProperty(s.name), s.value) << s.name;
    ASSERT_EQ(r.changes.size(), before + (s.reported ? 1 : 0)) << s.name << "=" << s.value;
    if (s.reported) {
      EXPECT_EQ(r.changes.back(), std::make_pair(std::string(s.name), s.value));
    }
  }
  EXPECT_EQ(r.getProperty("never_set"), 0u);
}

TEST(ExecutableTest, EachObjectHasItsOwnProperties) {
  Recorder a, b;
  a.setProperty("trip_time", 7);
  EXPECT_EQ(b.getProperty("trip_time"), 0u);
  // Names are compared byte-wise: case and prefixes make other names.
  a.setProperty("Trip_time", 1);
  a.setProperty("trip", 2);
  EXPECT_EQ(a.getProperty("trip_time"), 7u);
}

TEST(ExecutableTest, DefaultHooksDoNothing) {
  struct Plain : Executable {
    int runs = 0;
    void execute() override { ++runs; }
  } plain;
  // Plain overrides neither cleanup nor onPropertyChanged, so these calls reach the base versions;
  // setProperty must still store the value.
  Executable& base = plain;
  base.execute();
  base.cleanup();
  base.setProperty("x", 3);
  EXPECT_EQ(plain.runs, 1);
  EXPECT_EQ(base.getProperty("x"), 3u);
}

}  // namespace
