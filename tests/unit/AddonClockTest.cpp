#include <gtest/gtest.h>

#include "platform/Natives.h"
#include "sim/FixedArgs.h"
#include "sim/Sim.h"

namespace {

// The game's clock hour and its jump to a time, as the postman's sleep
// reads and moves it.
class AddonClockTest : public ::testing::Test {
 protected:
  void SetUp() override { clock = sim::ClockWorld{}; }
  void TearDown() override { clock = sim::ClockWorld{}; }
  sim::ClockWorld& clock = sim::Sim::get().world.clock;
};

TEST_F(AddonClockTest, HourFollowsTheTimeOfDay) {
  for (int32_t hour : {0, 4, 12, 23}) {
    clock.setTimeOfDay(hour, 59, 59);
    EXPECT_EQ(GET_CLOCK_HOURS(), hour);
  }
}

TEST_F(AddonClockTest, AdvancesToTheNextMomentOfThatTime) {
  sim::FixedArgsOff anyMinute(ADVANCE_CLOCK_TO_TIME);  // the stand-in's clock, asked for times of the test's own
  struct Case {
    int32_t fromHour, fromMinute;
    int32_t toHour, toMinute;
    int64_t days;  // later than the day it was
    int32_t hour, minute;
  };
  const Case cases[] = {
      {20, 10, 28, 0, 1, 4, 0},   // an hour past the day lies in the next
      {20, 10, 23, 0, 0, 23, 0},  // later the same day
      {20, 10, 8, 0, 1, 8, 0},    // already past today: tomorrow
      {20, 10, 20, 10, 0, 20, 10}, {3, 0, 48, 30, 2, 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fromHour << ":" << c.fromMinute << " to " << c.toHour);
    clock = sim::ClockWorld{};
    clock.setTimeOfDay(c.fromHour, c.fromMinute, 0);
    const int64_t day = clock.day();
    ADVANCE_CLOCK_TO_TIME(c.toHour, c.toMinute, 0);
    EXPECT_EQ(clock.day() - day, c.days);
    EXPECT_EQ(clock.hours(), c.hour);
    EXPECT_EQ(clock.minutes(), c.minute);
  }
}

TEST_F(AddonClockTest, ANegativeTimeLeavesTheClock) {
  clock.setTimeOfDay(9, 30, 0);
  const uint32_t before = GET_CLOCK_SECONDS();
  ADVANCE_CLOCK_TO_TIME(-1, 0, 0);
  EXPECT_EQ(GET_CLOCK_SECONDS(), before);
}

}  // namespace
