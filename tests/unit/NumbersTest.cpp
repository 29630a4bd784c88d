#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>

#include "frame/Numbers.h"

namespace {

// The C runtime's own strtof in the "C" locale is the measure: the reader
// must find a number where it does, and the same float, sign and all.
TEST(NumbersTest, LeadingFloatReadsAsStrtofInTheCLocale) {
  ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  const char* const texts[] = {
      "2", "2.5", "1e3", "  -1.5x", "+0.25", ".5", "1,5", "\t7 ;comment", "16:9", "", "abc", "-", ".", "e5", "+-1",
      "-+1", "inf", "-INFINITY", "infinit", "nan", "NaN(abc)", "nan(", "-0", "1e", "1e+", "1e-",
      // Hexadecimal, and the "0x" that starts none.
      "0x2", "0X1A", "0x1.8p1", "-0x.8", "+0x10", "0x1p", "0x1p+", "0x", "-0x", "0xg", "0x.", "0x.p1", "0xinf",
      "0x1P-3 rest",
      // Too small for a float: the nearest float, which may be 0.
      "1e-50", "-1e-50", "1e-40", "1e-45", "7e-46", "7.1e-46", "1.17549435e-38", "00000000000000000000001e-50",
      "0.000000000000000000000000000000000000000000000000001", "1e-99999999999999999999", "0x1p-149", "0x1p-150",
      "0x1.8p-150", "0x1p-99999999999999999999",
      // Too large: infinity.
      "1e999", "-1e999", "3.4028235e38", "3.4028236e38", "1e99999999999999999999",
      "100000000000000000000000000000000000000000", "0x1p128", "-0x1p128", "0x1.fffffep127", "0x1p99999999999999999999",
      // Zero whatever its exponent.
      "0e99999", "0x0p99999"};
  for (const char* text : texts) {
    char* end = nullptr;
    float expected = std::strtof(text, &end);
    bool found = end != text;
    float v = -99.0f;
    ASSERT_EQ(parseLeadingFloat(text, v), found) << '"' << text << '"';
    if (!found) continue;
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(v)) << text;
    } else {
      EXPECT_EQ(v, expected) << text;
      EXPECT_EQ(std::signbit(v), std::signbit(expected)) << text;
    }
  }
  float v = -99.0f;
  EXPECT_FALSE(parseLeadingFloat(nullptr, v));
  EXPECT_EQ(v, -99.0f);
}

TEST(NumbersTest, FixedNotationHasSixDecimals) {
  EXPECT_EQ(formatFixed(1.0), "1.000000");
  EXPECT_EQ(formatFixed(-0.5), "-0.500000");
  EXPECT_EQ(formatFixed(201.1234567), "201.123457");
  EXPECT_EQ(formatFixed(0.0), "0.000000");
}

}  // namespace
