#include <gtest/gtest.h>

#include <array>

#include "addon/Runtime.h"

namespace {

using ExtraWork::drawOpenEntries;
using ExtraWork::nextRandom;
using ExtraWork::seedRandom;

// The add-on's draws are those of the Windows runtime, on both builds.
TEST(AddonRandomTest, DrawsTheWindowsRuntimesSequence) {
  struct Case {
    uint32_t seed;
    std::array<int32_t, 5> draws;
  };
  const Case cases[] = {
      {1, {41, 18467, 6334, 26500, 19169}},
      {0, {38, 7719, 21238, 2437, 8855}},
      {7000, {22897, 11236, 27750, 18113, 22972}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    seedRandom(c.seed);
    for (int32_t expected : c.draws) EXPECT_EQ(nextRandom(), expected);
  }
}

TEST(AddonRandomTest, DrawsStayWithinFifteenBits) {
  seedRandom(123456789);
  for (int i = 0; i < 100000; ++i) {
    int32_t v = nextRandom();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 0x7FFF);
  }
}

int openCount(const bool* done, int32_t count) {
  int n = 0;
  for (int32_t i = 0; i < count; ++i) n += done[i] ? 0 : 1;
  return n;
}

// Whatever the draw, a job keeps at least one entry open, and only among
// its own entries; the entries beyond its count stay done.
TEST(AddonRandomTest, EveryDrawKeepsAnEntryOpen) {
  for (int32_t count : {1, 2, 4, 6, 7, 8, 11, 12}) {
    for (uint32_t seed = 0; seed < 2000; ++seed) {
      SCOPED_TRACE(testing::Message() << "count " << count << " seed " << seed);
      std::array<bool, 12> done;
      done.fill(true);
      seedRandom(seed);
      drawOpenEntries(done.data(), count);
      ASSERT_GE(openCount(done.data(), count), 1);
      for (size_t i = static_cast<size_t>(count); i < done.size(); ++i) ASSERT_TRUE(done[i]);
    }
  }
}

// Draws that drop every entry: the fallback opens the one the next draw
// names, and nothing else.
TEST(AddonRandomTest, ADrawThatDropsAllReopensOne) {
  struct Case {
    uint32_t seed;
    int32_t count;
    int32_t reopened;
  };
  const Case cases[] = {{7003, 4, 3}, {7076, 6, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    std::array<bool, 8> done;
    done.fill(true);
    seedRandom(c.seed);
    drawOpenEntries(done.data(), c.count);
    EXPECT_EQ(openCount(done.data(), c.count), 1);
    EXPECT_FALSE(done[static_cast<size_t>(c.reopened)]);
  }
}

// A draw keeps each entry with even odds: over many jobs about half.
TEST(AddonRandomTest, EntriesAreKeptWithEvenOdds) {
  int kept = 0;
  const int jobs = 4000;
  for (int job = 0; job < jobs; ++job) {
    std::array<bool, 8> done;
    done.fill(true);
    seedRandom(static_cast<uint32_t>(job) * 7919u);
    drawOpenEntries(done.data(), 8);
    kept += openCount(done.data(), 8);
  }
  EXPECT_NEAR(static_cast<double>(kept) / (jobs * 8), 0.5, 0.03);
}

}  // namespace
