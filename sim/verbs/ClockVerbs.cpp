// Verbs for the game's clock: its time of day, jumps and rate.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/Scenario.h"
#include "sim/Sim.h"

namespace sim {

namespace {

// Takes an exact count, as each clock verb has exactly one argument.
void need(const ScenarioContext& c, const std::vector<std::string>& a, size_t count) {
  if (a.size() != count) c.bad("wrong number of arguments");
}

// A span of clock time in whole seconds: 90, 90s, 30m, 25h, 2d.
int64_t clockSpan(const ScenarioContext& c, const std::string& text) {
  // The digits are read first and whatever follows them is the unit: 25h gives 25 and a factor of
  // 3600, so 90000 seconds. An unknown unit gives the factor 0.
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  std::string unit = end ? end : "";
  int64_t factor = unit.empty() || unit == "s" ? 1 : unit == "m" ? 60 : unit == "h" ? 3600 : unit == "d" ? 86400 : 0;
  // The order matters: factor == 0 is tested before the division by it. Dividing the limit of
  // 100000 days, instead of multiplying the value, keeps the test itself from overflowing, and a
  // number too long for strtoll comes back as the highest value and is refused here too.
  if (text.empty() || end == text.c_str() || factor == 0 || value < 0 || value > 100000LL * 86400 / factor) {
    c.bad("not a span of clock time: " + text);
  }
  return value * factor;
}

struct TimeOfDay {
  int32_t hour = 0, minute = 0, second = 0;
  bool withSeconds = false;
};

// Reads up to three fields between colons. For 6:05 the second field has no colon after it, so the
// loop ends with a count of 2; 6:05:30 ends with 3. In 6:05: the last field is empty and fails the
// digit test. A field has two digits at most, so atoi can't overflow.
TimeOfDay timeOfDay(const ScenarioContext& c, const std::string& text) {
  TimeOfDay t;
  int32_t* fields[] = {&t.hour, &t.minute, &t.second};
  size_t count = 0;
  bool digitsOnly = true;
  size_t start = 0;
  while (digitsOnly && count < 3) {
    size_t colon = text.find(':', start);
    std::string piece = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    digitsOnly = !piece.empty() && piece.size() <= 2 && piece.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly) *fields[count++] = std::atoi(piece.c_str());
    if (colon == std::string::npos) break;
    start = colon + 1;
    if (count == 3) digitsOnly = false;  // a fourth field
  }
  t.withSeconds = count == 3;
  if (!digitsOnly || count < 2 || t.hour > 23 || t.minute > 59 || t.second > 59) {
    c.bad("not a time of day (H:MM or H:MM:SS): " + text);
  }
  return t;
}

std::string shown(const ClockWorld& clock) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d of day %lld", clock.hours(), clock.minutes(), clock.secondsOfMinute(),
                static_cast<long long>(clock.day()));
  return buf;
}

}  // namespace

void registerClockVerbs() {
  addVerb("advance-clock", "advance-clock SPAN  (the clock jumps on: 90s, 30m, 25h, 2d)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            c.sim.world.clock.advance(clockSpan(c, a[0]));
          });
  addVerb("set-clock", "set-clock H:MM[:SS]  (that time of the same day)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1);
    TimeOfDay t = timeOfDay(c, a[0]);
    // Seconds left out are 0, so 6:05 sets the clock to 6:05:00.
    c.sim.world.clock.setTimeOfDay(t.hour, t.minute, t.second);
  });
  addVerb("clock-rate", "clock-rate N  (clock seconds per second of game time; 30 by default, 0 stops it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            int64_t rate = c.number(a[0]);
            // At the top rate a whole day passes in each second of game time.
            if (rate < 0 || rate > 86400) c.bad("not a clock rate: " + a[0]);
            c.sim.world.clock.rate = rate;
          });
  addVerb("expect-clock", "expect-clock H:MM[:SS]  (the clock shows that time now)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1);
    TimeOfDay t = timeOfDay(c, a[0]);
    const ClockWorld& clock = c.sim.world.clock;
    if (clock.hours() != t.hour || clock.minutes() != t.minute ||
        (t.withSeconds && clock.secondsOfMinute() != t.second)) {
      c.fail("the clock shows " + shown(clock));
    }
  });
}

}  // namespace sim
