#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "frame/Numbers.h"

namespace {

TEST(NumbersTest, LeadingFloatReadsAsStrtofInTheCLocale) {
  struct Case {
    const char* text;
    bool found;
    float value;
  };
  const Case cases[] = {
      {"2", true, 2.0f},      {"2.5", true, 2.5f},  {"1e3", true, 1000.0f}, {"  -1.5x", true, -1.5f},
      {"+0.25", true, 0.25f}, {".5", true, 0.5f},   {"1,5", true, 1.0f},    {"", false, 0.0f},
      {"abc", false, 0.0f},   {"+-1", false, 0.0f}, {"1e999", false, 0.0f}, {"\t7 ;comment", true, 7.0f},
  };
  for (const Case& c : cases) {
    float v = -99.0f;
    EXPECT_EQ(parseLeadingFloat(c.text, v), c.found) << c.text;
    if (c.found) {
      EXPECT_FLOAT_EQ(v, c.value) << c.text;
    }
  }
  float v = 0.0f;
  EXPECT_TRUE(parseLeadingFloat("inf", v));
  EXPECT_TRUE(std::isinf(v));
}

TEST(NumbersTest, FixedNotationHasSixDecimals) {
  EXPECT_EQ(formatFixed(1.0), "1.000000");
  EXPECT_EQ(formatFixed(-0.5), "-0.500000");
  EXPECT_EQ(formatFixed(201.1234567), "201.123457");
  EXPECT_EQ(formatFixed(0.0), "0.000000");
}

}  // namespace
