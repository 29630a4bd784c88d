#pragma once
// The stand-in world's part that the clock natives read and change: the
// game's time of day, which runs on with game time at the game's rate.
#include <cstdint>

#include "platform/Types.h"

namespace sim {

struct ClockWorld {
  static constexpr int64_t secondsPerDay = 24 * 3600;

  // Game seconds since midnight of day 0; the game starts at 8:00 of day 1.
  int64_t seconds = secondsPerDay + 8 * 3600;
  // Game seconds per second of game time: one game minute every two seconds.
  int64_t rate = 30;
  // Scaled milliseconds that do not make a whole clock second yet.
  int64_t pendingMs = 0;

  // Lets `ms` milliseconds of game time pass.
  void run(uint32_t ms) {
    pendingMs += static_cast<int64_t>(ms) * rate;
    seconds += pendingMs / 1000;
    pendingMs %= 1000;
  }
  void advance(int64_t clockSeconds) {
    if (clockSeconds > 0) seconds += clockSeconds;
  }
  // On to the next moment the clock shows that time. An hour of 24 or more
  // counts on into the days after: 28:00 is 4:00 of the next day.
  void advanceToTime(int32_t hour, int32_t minute, int32_t second) {
    int64_t target = day() * secondsPerDay + static_cast<int64_t>(hour) * 3600 + minute * 60 + second;
    while (target < seconds) target += secondsPerDay;
    seconds = target;
    pendingMs = 0;
  }
  // The same day at that time.
  void setTimeOfDay(int32_t hour, int32_t minute, int32_t second) {
    seconds = day() * secondsPerDay + hour * 3600 + minute * 60 + second;
    pendingMs = 0;
  }

  int64_t day() const { return seconds / secondsPerDay; }
  int32_t hours() const { return static_cast<int32_t>(seconds % secondsPerDay / 3600); }
  int32_t minutes() const { return static_cast<int32_t>(seconds % 3600 / 60); }
  int32_t secondsOfMinute() const { return static_cast<int32_t>(seconds % 60); }
  // What GET_CLOCK_SECONDS answers: the running count of whole seconds.
  uint32_t clockSeconds() const { return static_cast<uint32_t>(seconds); }
};

}  // namespace sim
