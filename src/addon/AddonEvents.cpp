#include "addon/AddonEvents.h"

#include "addon/AddonInbox.h"
#include "addon/Wrappers.h"
#include "platform/Natives.h"

namespace ExtraWork {

namespace {

constexpr int32_t queue = 1;

// One buffer per event kind, posted again and again: the game may read
// count × 8 bytes of it, and every byte past the payload stays zero.
struct PostBuffer {
  alignas(8) uint32_t words[postCount * 2] = {};
};
static_assert(sizeof(PostBuffer) >= 800, "a post covers its count of 8-byte cells");

PostBuffer startedBuffer;
PostBuffer terminatedBuffer;

void post(PostBuffer& buffer) {
  int32_t one = 1;
  TRIGGER_SCRIPT_EVENT(queue, buffer.words, postCount, 2, &one);
}

}  // namespace

const EventHashes& eventHashes() {
  static const EventHashes hashes = [] {
    EventHashes h;
    h.posterSelected = joaat("POSTERS_BOARD_POSTER_SELECTED");
    h.jobStarted = joaat("VARNET_JOB_STARTED");
    h.jobTerminated = joaat("VARNET_JOB_TERMINATED");
    h.scriptEventType = joaat("EVENT_NETWORK_SCRIPT_EVENT");
    return h;
  }();
  return hashes;
}

void postJobStarted(uint32_t jobId) {
  startedBuffer.words[0] = eventHashes().jobStarted;
  startedBuffer.words[1] = jobId;
  post(startedBuffer);
}

void postJobTerminated(uint32_t jobId, bool completed) {
  terminatedBuffer.words[0] = eventHashes().jobTerminated;
  terminatedBuffer.words[1] = jobId;
  terminatedBuffer.words[2] = completed ? 1 : 0;
  post(terminatedBuffer);
  inbox().passOver();
}

}  // namespace ExtraWork
