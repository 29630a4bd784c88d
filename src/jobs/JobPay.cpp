#include "jobs/JobPay.h"

#include <limits>

#include "frame/Settings.h"

int32_t jobPay(float multiplier, int32_t salary) {
  float product = multiplier * static_cast<float>(salary);
  // Written so that a product that is not a number fails the test and pays 1.
  if (!(product >= 1.0f)) return 1;
  // 2147483647 is not a float; the nearest one above it is 2^31, where the
  // cut to 32 bits would overflow.
  if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(product);
}

int32_t jobPay(int32_t salary) { return jobPay(getSettingFloat("SalaryMultiplier"), salary); }
