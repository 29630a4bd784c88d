/*
 * Checks how the simulated clock turns frames of game time into clock time and how it takes jumps
 * and a set time of day. The fixture resets the world's own clock in place, so the natives and the
 * direct calls read the same one. Frames move it by frame time multiplied by the rate, while jumps
 * act on it directly.
 */
#include "sim/world/ClockWorld.h"

#include <gtest/gtest.h>

#include "platform/Natives.h"
#include "sim/Sim.h"

namespace {

// The stand-in's clock, as the plugin reads it through the natives.
class ClockWorldTest : public ::testing::Test {
 protected:
  // The frame length is kept apart from the clock, so it has to be reset separately.
  void SetUp() override {
    clock = sim::ClockWorld{};
    sim::Sim::get().world.clocks.frameTimeMs = 33;
  }
  void TearDown() override {
    clock = sim::ClockWorld{};
    sim::Sim::get().world.clocks.frameTimeMs = 33;
  }
  void runFrames(int count) {
    for (int i = 0; i < count; ++i) sim::Sim::get().runFrame();
  }
  sim::ClockWorld& clock = sim::Sim::get().world.clock;
};

TEST_F(ClockWorldTest, StartsInTheMorningOfTheFirstDay) {
  EXPECT_EQ(clock.day(), 1);
  EXPECT_EQ(clock.hours(), 8);
  EXPECT_EQ(clock.minutes(), 0);
  // The count includes the day number itself: day 1 at 08:00 is 86400 + 28800 = 115200.
  EXPECT_EQ(GET_CLOCK_SECONDS(), static_cast<uint32_t>(86400 + 8 * 3600));
}

TEST_F(ClockWorldTest, RunsWithGameTimeAtItsRate) {
  struct Case {
    int64_t rate;
    uint32_t frameMs;
    int frames;
    uint32_t clockSeconds;  // passed
  };
  // Fractions of a second carry over between frames: 1000 frames of 33 ms at rate 30 make 990000
  // clock milliseconds, thus 990 seconds. Rate 0 stops the clock.
  const Case cases[] = {
      {30, 33, 1, 0},  // 990 clock milliseconds: not yet a second
      {30, 33, 2, 1},  // 1980
      {30, 1000, 120, 3600}, {30, 33, 1000, 990}, {1, 500, 3, 1}, {0, 1000, 100, 0}, {60, 1000, 60, 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rate << " " << c.frameMs << " " << c.frames);
    clock = sim::ClockWorld{};
    clock.rate = c.rate;
    sim::Sim::get().world.clocks.frameTimeMs = c.frameMs;
    uint32_t before = GET_CLOCK_SECONDS();
    runFrames(c.frames);
    EXPECT_EQ(GET_CLOCK_SECONDS() - before, c.clockSeconds);
  }
}

TEST_F(ClockWorldTest, JumpsAndTimeOfDay) {
  // From 08:00 on day 1, 25 hours lead to 09:00 on day 2.
  clock.advance(25 * 3600);
  EXPECT_EQ(clock.day(), 2);
  EXPECT_EQ(clock.hours(), 9);
  clock.advance(-50);  // the clock never goes back by a jump
  EXPECT_EQ(clock.hours(), 9);
  EXPECT_EQ(clock.minutes(), 0);

  clock.setTimeOfDay(23, 59, 30);
  EXPECT_EQ(clock.day(), 2);
  EXPECT_EQ(GET_CLOCK_SECONDS(), static_cast<uint32_t>(2 * 86400 + 23 * 3600 + 59 * 60 + 30));
  runFrames(2);  // 66 ms of game time make one whole clock second
  // The frames brought the clock to 23:59:31, so 30 more seconds pass midnight and end at 00:00:01
  // on day 3.
  clock.advance(30);
  EXPECT_EQ(clock.day(), 3);
  EXPECT_EQ(clock.hours(), 0);
  EXPECT_EQ(clock.minutes(), 0);
  EXPECT_EQ(clock.secondsOfMinute(), 1);
}

}  // namespace
