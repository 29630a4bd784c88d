#pragma once
// The add-on's side of the script events it shares with the main plugin.
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

// The add-on passes this count with every post; the buffer covers it.
inline constexpr int32_t postCount = 100;

void postJobStarted(uint32_t jobId);
void postJobTerminated(uint32_t jobId, bool completed);

// One script event copied out of queue 1: 50 cells, 400 bytes.
struct ReadEvent {
  static constexpr int32_t cells = 50;
  alignas(8) uint32_t words[cells * 2] = {};
};

// The number of events in queue 1.
int32_t scriptEventCount();
// Copies event `index` into `into` when it is a script event; false when not.
bool readScriptEvent(int32_t index, ReadEvent& into);

}  // namespace ExtraWork
