#pragma once
// The add-on's side of the script events it shares with the main plugin.
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

// The add-on passes this count with every post; the buffer covers it.
inline constexpr int32_t postCount = 100;

// The hashes of the names the add-on posts and reads, and of the game's
// script-event type, made once: the first call hashes them (start-up makes
// that call).
struct EventHashes {
  Hash posterSelected = 0;
  Hash jobStarted = 0;
  Hash jobTerminated = 0;
  Hash scriptEventType = 0;
};
const EventHashes& eventHashes();

void postJobStarted(uint32_t jobId);
// The intake passes over every selection caught while the job ran; one that
// arrives from now on, during the job's closing scenes too, is taken once
// they are over.
void postJobTerminated(uint32_t jobId, bool completed);

// The buffer a read asks the game to fill: 50 cells, 400 bytes.
struct ReadEvent {
  static constexpr int32_t cells = 50;
  alignas(8) uint32_t words[cells * 2] = {};
};

}  // namespace ExtraWork
