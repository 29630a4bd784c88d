/*
 * Checks the toolkit's random helpers against the simulated game. randomInt, randomFloat and
 * randomElement are steered through the random source of the simulated world, by queued values or
 * a seed, while shuffledRange is steered by std::srand. That source belongs to the process-wide
 * Sim, so a test has to use up the values it forces.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>

#include "sim/Sim.h"
#include "toolkit/Random.h"

namespace {

sim::RandomSource& gameRandom() { return sim::Sim::get().world.entities.random; }

TEST(RandomTest, RandomIntPassesTheGamesNumbersThrough) {
  gameRandom().forceInt(4);
  gameRandom().forceInt(-3);
  EXPECT_EQ(randomInt(0, 10), 4);
  EXPECT_EQ(randomInt(-5, 0), -3);
  // An empty queue shows that each call drew exactly one number.
  EXPECT_TRUE(gameRandom().forced.empty());
}

TEST(RandomTest, UpperBoundIsExcluded) {
  gameRandom().seed(99);
  for (int i = 0; i < 200; ++i) {
    // A range one wide has a single legal result, so an inclusive bound would soon show up as a 1
    // here or a 6 below.
    EXPECT_EQ(randomInt(0, 1), 0);
    EXPECT_EQ(randomInt(5, 6), 5);
    int32_t v = randomInt(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
    float f = randomFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
  }
}

TEST(RandomTest, SameSeedSameNumbers) {
  gameRandom().seed(1234);
  std::vector<int32_t> first;
  for (int i = 0; i < 20; ++i) first.push_back(randomInt(0, 1000));
  gameRandom().seed(1234);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(randomInt(0, 1000), first[static_cast<size_t>(i)]) << i;
}

TEST(RandomTest, RandomElementPicksByTheGamesIndex) {
  std::string a = "a", b = "b", c = "c";
  std::vector<std::string*> list = {&a, &b, &c};
  // Nothing is forced for the empty list: it has no index to pick, and the result is null.
  EXPECT_EQ(randomElement(std::vector<std::string*>{}), nullptr);
  gameRandom().forceInt(2);
  EXPECT_EQ(randomElement(list), &c);
  gameRandom().forceInt(0);
  EXPECT_EQ(randomElement(list), &a);

  std::vector<const char*> names = {"x", "y"};
  gameRandom().forceInt(1);
  EXPECT_STREQ(randomElement(names), "y");
}

TEST(RandomTest, MakeRange) {
  // b is excluded, so 3..3 and the reversed 4..2 are both empty. The last case ends at INT32_MAX,
  // where counting past b would overflow.
  struct Case {
    int32_t a, b;
    std::vector<int32_t> want;
  } cases[] = {
      {0, 3, {0, 1, 2}}, {-2, 1, {-2, -1, 0}}, {3, 3, {}},
      {4, 2, {}},        {7, 8, {7}},          {INT32_MAX - 1, INT32_MAX, {INT32_MAX - 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(makeRange(c.a, c.b), c.want) << c.a << ".." << c.b;
}

// Sorting the by-value copy and comparing it with the plain range catches missing, repeated and
// out-of-range numbers alike.
bool isPermutation(std::vector<int32_t> v, int32_t a, int32_t b) {
  std::sort(v.begin(), v.end());
  return v == makeRange(a, b);
}

TEST(RandomTest, ShuffledRangeIsAPermutation) {
  // 70000 numbers are more than rand() can tell apart where RAND_MAX is 32767, the least the
  // standard allows.
  struct Case {
    int32_t a, b;
  } cases[] = {{0, 0}, {5, 6}, {0, 3}, {-4, 4}, {10, 60}, {0, 70000}};
  std::srand(5);
  for (const Case& c : cases) EXPECT_TRUE(isPermutation(shuffledRange(c.a, c.b), c.a, c.b)) << c.a << ".." << c.b;
}

TEST(RandomTest, ShuffledRangeFollowsTheRuntimeSeed) {
  std::srand(42);
  std::vector<int32_t> first = shuffledRange(0, 40);
  std::srand(42);
  EXPECT_EQ(shuffledRange(0, 40), first);
  std::srand(43);
  EXPECT_NE(shuffledRange(0, 40), first);
  // Rules out a shuffle that repeats itself only because it leaves the range in order.
  EXPECT_NE(first, makeRange(0, 40));
}

// Every order of three must be about equally likely: a draw that is off by
// one or biased shows up as a missing or crowded order.
TEST(RandomTest, ShuffledRangeGivesEveryOrderEvenly) {
  std::srand(2024);
  std::map<std::vector<int32_t>, int> seen;
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) ++seen[shuffledRange(0, 3)];
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    // Each order is expected 6000 / 6 = 1000 times; the bounds work out at 800 and 1200, both
    // excluded.
    EXPECT_GT(count, draws / 6 * 8 / 10);
    EXPECT_LT(count, draws / 6 * 12 / 10);
  }
}

}  // namespace
