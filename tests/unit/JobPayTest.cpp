/*
 * Checks how a salary and a multiplier become a job's pay, first with the multiplier passed in,
 * then with it read from the settings. The product is cut toward zero and held between 1 and the
 * largest 32-bit integer, whatever the input. Both tests walk a table of cases.
 */
#include "jobs/JobPay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "frame/Globals.h"

namespace {

constexpr int32_t maxPay = std::numeric_limits<int32_t>::max();
constexpr int32_t minSalary = std::numeric_limits<int32_t>::min();
const float inf = std::numeric_limits<float>::infinity();
const float nan = std::numeric_limits<float>::quiet_NaN();

TEST(JobPayTest, PayIsAtLeastOneDollarCutTowardZeroAndSaturated) {
  struct Case {
    const char* what;
    float multiplier;
    int32_t salary;
    int32_t pay;
  };
  // The largest salary turns into 2^31 as a float, one more than an int32_t holds, so the limit
  // must apply before the cast. 2147483520 is the last float below 2^31 and has to pass unchanged.
  const Case cases[] = {
      {"multiplier 1", 1.0f, 25, 25},
      {"a fraction is cut off", 1.5f, 11, 16},
      {"1.5 times 10", 1.5f, 10, 15},
      {"salary 0 pays 1", 1.5f, 0, 1},
      {"just below 1 pays 1", 0.9f, 1, 1},
      {"multiplier 0 pays 1", 0.0f, 40, 1},
      {"negative salary pays 1", 2.0f, -30, 1},
      {"most negative salary pays 1", 1.0f, minSalary, 1},
      {"negative multiplier pays 1", -2.0f, 30, 1},
      {"both negative make a positive pay", -2.0f, -30, 60},
      {"largest salary", 1.0f, maxPay, maxPay},
      {"huge salary times 2 saturates", 2.0f, maxPay, maxPay},
      {"huge multiplier saturates", 1e30f, 20, maxPay},
      {"largest float multiplier", std::numeric_limits<float>::max(), 20, maxPay},
      {"infinite multiplier saturates", inf, 20, maxPay},
      {"infinite multiplier on salary 0 is no number: 1", inf, 0, 1},
      {"infinite multiplier on a negative salary pays 1", inf, -5, 1},
      {"NaN multiplier pays 1", nan, 20, 1},
      {"just below 2^31 stays below", 1.0f, 2147483520, 2147483520},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(jobPay(c.multiplier, c.salary), c.pay) << c.what;
  }
}

TEST(JobPayTest, TheSettingGivesTheMultiplier) {
  struct Case {
    const char* setting;
    int32_t salary;
    int32_t pay;
  };
  // Text that is no number counts as multiplier 0, not 1: a salary of 20 then pays 1.
  const Case cases[] = {
      {"1.5", 10, 15}, {"2", 40, 80}, {"1e30", 20, maxPay}, {"", 20, 1}, {"abc", 20, 1},
  };
  for (const Case& c : cases) {
    settings["SalaryMultiplier"] = c.setting;
    EXPECT_EQ(jobPay(c.salary), c.pay) << "SalaryMultiplier=" << c.setting;
  }
  // The settings are global, so the last case's "abc" would otherwise stay for later tests.
  settings.erase("SalaryMultiplier");
}

}  // namespace
