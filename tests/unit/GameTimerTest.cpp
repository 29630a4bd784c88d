#include "frame/GameTimer.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "sim/Sim.h"
#include "toolkit/GameUtils.h"

namespace {

uint32_t& gameClock() { return sim::Sim::get().world.clocks.gameTimer; }

TEST(GameTimerTest, ElapsedMillisecondsAcrossTheClockWrap) {
  struct Case {
    uint32_t start;
    uint32_t now;
    uint32_t elapsedMs;
    int32_t elapsedSeconds;
  };
  const Case cases[] = {
      {1000, 1000, 0, 0},
      {1000, 2999, 1999, 1},
      {UINT32_MAX - 295, 200, 496, 0},
      {UINT32_MAX - 999, 4000, 5000, 5},
      {UINT32_MAX, 0, 1, 0},
      {0x7FFFFFF0u, 0x80000010u, 0x20, 0},
  };
  for (const Case& c : cases) {
    gameClock() = c.start;
    GameTimer timer;
    EXPECT_EQ(timer.startMs, c.start);
    gameClock() = c.now;
    EXPECT_EQ(timer.elapsedMs(), c.elapsedMs) << c.start << " to " << c.now;
    EXPECT_EQ(timer.elapsedSeconds(), c.elapsedSeconds) << c.start << " to " << c.now;
  }
}

TEST(GameTimerTest, RestartWithOffsetReadsNegativeUntilTheOffsetPassed) {
  struct Case {
    uint32_t after;  // ms after the restart
    int32_t seconds;
  };
  const Case cases[] = {
      {0, -5}, {500, -4}, {3999, -1}, {4000, -1}, {4001, 0}, {5000, 0}, {5999, 0}, {6000, 1}, {7500, 2},
  };
  // Once well clear of the wrap and once with the offset reaching across it.
  for (uint32_t base : {1000000u, UINT32_MAX - 2000u}) {
    for (const Case& c : cases) {
      gameClock() = base;
      GameTimer timer;
      timer.restartWithOffset(5000);
      gameClock() = base + c.after;
      EXPECT_EQ(timer.elapsedSeconds(), c.seconds) << base << " + " << c.after;
    }
  }
  gameClock() = 1000000;
  GameTimer timer;
  timer.restartWithOffset(-1500);
  EXPECT_EQ(timer.elapsedMs(), 1500u);
  EXPECT_EQ(timer.elapsedSeconds(), 1);
  timer.restartWithOffset(1500);
  EXPECT_EQ(timer.elapsedSeconds(), -1);
}

TEST(GameTimerTest, RestartStartsOverNow) {
  gameClock() = 5000;
  GameTimer timer = GameTimer::create();
  EXPECT_EQ(timer.tag, 0u);
  gameClock() = 9000;
  EXPECT_EQ(timer.elapsedMs(), 4000u);
  timer.restart();
  EXPECT_EQ(timer.elapsedMs(), 0u);
  gameClock() = 9250;
  EXPECT_EQ(timer.elapsedMs(), 250u);
}

TEST(GameTimerTest, NamedTimersStartOnceAndKeepRunning) {
  // A name no mission uses: the timers live for the process, and a mission
  // test run earlier may have started its own.
  const char* name = "GameTimerTest_raid";
  gameClock() = 20000;
  GameTimer& raid = namedTimer(name);
  EXPECT_EQ(raid.tag, joaat(name));
  gameClock() = 26000;
  GameTimer& again = namedTimer(name);
  EXPECT_EQ(&again, &raid);
  EXPECT_EQ(again.elapsedMs(), 6000u);
  EXPECT_EQ(&namedTimer(joaat(name)), &raid);

  // An entity handle is a key like a hash; a fresh key starts now.
  GameTimer& passenger = namedTimer(0xFEDC1234u);
  EXPECT_NE(&passenger, &raid);
  EXPECT_EQ(passenger.tag, 0xFEDC1234u);
  EXPECT_EQ(passenger.elapsedMs(), 0u);

  // A restart through the reference is what the next lookup sees, and the
  // reference stays good while more timers are made.
  raid.restart();
  for (uint32_t key = 1; key < 200; ++key) namedTimer(key);
  gameClock() = 27000;
  EXPECT_EQ(namedTimer(name).elapsedMs(), 1000u);
  EXPECT_EQ(raid.elapsedMs(), 1000u);
}

}  // namespace
