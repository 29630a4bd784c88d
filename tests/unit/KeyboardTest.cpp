/*
 * Checks when a key release counts as just up, by feeding messages to onKeyboardMessage and then
 * asking isKeyJustUp. Time is the simulated tick count, which the tests set directly, so none has
 * to wait. keyStates is global, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include "frame/Keyboard.h"
#include "sim/Sim.h"

namespace {

sim::TickClock& ticks() { return sim::Sim::get().world.clocks.tickCount; }

// The last argument marks the key as up, the one before it as down until now; an auto-repeat is
// therefore 1, 0.
void release(uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 1, 1); }
void press(uint32_t key) { onKeyboardMessage(key, 1, 0, 0, 0, 0, 0); }

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (auto& k : keyStates) {
      k.tickCount = 0;
      k.isUpNow = 0;
    }
  }
};

TEST_F(KeyboardTest, ReleaseCountsForHundredMillisecondsOfTickCount) {
  struct Case {
    uint32_t releasedAt;
    uint32_t testedAt;
    bool justUp;
  };
  // An age of 99 still counts and 100 does not. Unsigned subtraction keeps this true across the
  // wrap: 0x53 - 0xFFFFFFF0 is 99.
  const Case cases[] = {
      {1000, 1000, true},
      {1000, 1099, true},
      {1000, 1100, false},
      {1000, 1150, false},
      // Stamped just before the tick count wraps, tested just after it.
      {0xFFFFFFF0u, 0xFFFFFFFFu, true},
      {0xFFFFFFF0u, 0x00000010u, true},
      {0xFFFFFFF0u, 0x00000053u, true},
      {0xFFFFFFF0u, 0x00000054u, false},
  };
  for (const Case& c : cases) {
    ticks() = c.releasedAt;
    release(113);
    ticks() = c.testedAt;
    EXPECT_EQ(isKeyJustUp(113, false), c.justUp) << "released at " << c.releasedAt << ", tested at " << c.testedAt;
  }
}

TEST_F(KeyboardTest, ConsumingTestSeesReleaseOnce) {
  ticks() = 5000;
  release(113);
  EXPECT_TRUE(isKeyJustUp(113, false));
  EXPECT_TRUE(isKeyJustUp(113, false));
  // A consuming test still returns true itself, then clears the release for later tests.
  EXPECT_TRUE(isKeyJustUp(113, true));
  EXPECT_FALSE(isKeyJustUp(113, true));
  EXPECT_FALSE(isKeyJustUp(113, false));
}

TEST_F(KeyboardTest, HeldKeyAndUnknownKeysAreNeverJustUp) {
  ticks() = 7000;
  press(75);
  onKeyboardMessage(75, 1, 0, 0, 0, 1, 0);  // auto-repeat
  EXPECT_FALSE(isKeyJustUp(75, false));
  EXPECT_FALSE(isKeyJustUp(90, false));  // never had a message

  release(255);
  release(300);
  EXPECT_FALSE(isKeyJustUp(255, false));
  EXPECT_FALSE(isKeyJustUp(300, true));
  // Scanning the whole table also catches a release stored under another key.
  for (auto& k : keyStates) EXPECT_EQ(k.isUpNow.load(), 0u);
}

TEST_F(KeyboardTest, LaterPressEndsTheRelease) {
  ticks() = 9000;
  release(114);
  ticks() = 9010;
  // Only 10 ms have passed, so the press, not age, must end the release.
  press(114);
  EXPECT_FALSE(isKeyJustUp(114, false));
}

}  // namespace
