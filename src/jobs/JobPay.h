#pragma once
// What a job pays in whole dollars: the larger of 1 and SalaryMultiplier
// times the salary, cut toward zero. The poster shows it and the payments
// pay it, so both take it from here.
#include <cstdint>

// Saturates at the largest 32-bit amount; a product that is not a number
// (an infinite multiplier times a salary of 0) pays 1.
int32_t jobPay(float multiplier, int32_t salary);
// With the multiplier of the settings.
int32_t jobPay(int32_t salary);
