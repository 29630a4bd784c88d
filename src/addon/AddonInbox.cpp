#include "addon/AddonInbox.h"

#include <cstring>

#include "addon/AddonEvents.h"
#include "platform/Hook.h"
#include "platform/Natives.h"

namespace ExtraWork {

namespace {

constexpr int32_t queue = 1;

EventInbox theInbox;
// The loop's one read buffer, reused every frame.
ReadEvent readBuffer;

}  // namespace

EventInbox& inbox() { return theInbox; }

void EventInbox::beginPass() {
  if (!opened) {
    eventHashes();
    opened = true;
  }
  // Before this frame is read: the intake has had its turn at the last batch.
  batchBegin = batchEnd;
  readFrame();
  batchEnd = head;
}

void EventInbox::readFrame() {
  const EventHashes& hashes = eventHashes();
  const int32_t count = GET_EVENT_COUNT(queue);
  for (int32_t i = 0; i < count; ++i) {
    if (GET_EVENT_TYPE(queue, i) != hashes.scriptEventType) continue;
    // Zeroed, so a short payload leaves no words of the event read before
    // it, and a read the game refuses leaves a word 0 that names nothing.
    std::memset(readBuffer.words, 0, sizeof readBuffer.words);
    GET_EVENT_DATA(queue, i, readBuffer.words, ReadEvent::cells);
    if (readBuffer.words[0] != hashes.posterSelected) continue;
    CaughtSelection& slot = slots[head % capacity];
    std::memcpy(slot.words, readBuffer.words, sizeof slot.words);
    ++head;
  }
}

void waitInPass(uint32_t ms) {
  if (!theInbox.isOpen()) {
    scriptWait(ms);
    return;
  }
  const uint32_t start = GET_GAME_TIMER();
  do {
    scriptWait(0);
    theInbox.readFrame();
  } while (GET_GAME_TIMER() - start < ms);
}

}  // namespace ExtraWork
