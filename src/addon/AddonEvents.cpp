#include "addon/AddonEvents.h"

#include <cstring>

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

void postJobStarted(uint32_t jobId) {
  startedBuffer.words[0] = joaat("VARNET_JOB_STARTED");
  startedBuffer.words[1] = jobId;
  post(startedBuffer);
}

void postJobTerminated(uint32_t jobId, bool completed) {
  terminatedBuffer.words[0] = joaat("VARNET_JOB_TERMINATED");
  terminatedBuffer.words[1] = jobId;
  terminatedBuffer.words[2] = completed ? 1 : 0;
  post(terminatedBuffer);
}

int32_t scriptEventCount() { return GET_EVENT_COUNT(queue); }

bool readScriptEvent(int32_t index, ReadEvent& into) {
  if (GET_EVENT_TYPE(queue, index) != joaat("EVENT_NETWORK_SCRIPT_EVENT")) return false;
  // A short payload fills only part of the buffer: the rest must not keep
  // the words of the event read before it.
  std::memset(into.words, 0, sizeof into.words);
  GET_EVENT_DATA(queue, index, into.words, ReadEvent::cells);
  return true;
}

}  // namespace ExtraWork
