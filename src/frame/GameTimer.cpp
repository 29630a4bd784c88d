/*
 * Measures time as the distance between the game clock and a stored start, and keeps a table of
 * shared timers found by number or by the hash of a name.
 */
#include "frame/GameTimer.h"

#include <map>

#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

namespace {
std::map<int32_t, GameTimer> namedTimers;
uint32_t now() { return GET_GAME_TIMER(); }
}  // namespace

GameTimer::GameTimer() : startMs(now()) {}
GameTimer::GameTimer(uint32_t tag) : tag(tag), startMs(now()) {}

uint32_t GameTimer::elapsedMs() const { return now() - startMs; }

// Made signed before the division, so a start 1500 ms ahead gives -1 here, while elapsedMs gives a
// huge number.
int32_t GameTimer::elapsedSeconds() const { return static_cast<int32_t>(now() - startMs) / 1000; }

void GameTimer::restart() { startMs = now(); }

// A positive offset puts the start in the future; a negative one counts as time already elapsed.
void GameTimer::restartWithOffset(int32_t offsetMs) { startMs = now() + static_cast<uint32_t>(offsetMs); }

GameTimer& namedTimer(uint32_t key) {
  auto it = namedTimers.find(static_cast<int32_t>(key));
  // A map never moves its entries, so references handed out earlier survive this insertion.
  if (it == namedTimers.end()) it = namedTimers.emplace(static_cast<int32_t>(key), GameTimer(key)).first;
  return it->second;
}

GameTimer& namedTimer(const char* name) { return namedTimer(joaat(name)); }
