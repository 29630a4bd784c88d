#pragma once
#include <cstdint>

// A start point on the game's millisecond clock. Differences are taken in
// 32-bit unsigned arithmetic so a timer stays right across the clock's wrap.
class GameTimer {
 public:
  GameTimer();
  explicit GameTimer(uint32_t tag);
  static GameTimer create() { return GameTimer(); }

  uint32_t elapsedMs() const;
  int32_t elapsedSeconds() const;
  void restart();
  void restartWithOffset(int32_t offsetMs);

  uint32_t tag = 0;
  uint32_t startMs = 0;
};

// Timers kept for the plugin's run, started the first time they are asked for.
GameTimer& namedTimer(uint32_t key);
GameTimer& namedTimer(const char* name);
