#pragma once
// The add-on's one reader of the script-event queue, as the main plugin has
// its own (the add-on links none of its code). An event can be read only in
// the frame after it was posted, and the add-on's scenes wait up to 30 s
// inside a pass, so the inbox reads every frame the script thread sees: at
// the start of each pass, and after each frame spent waiting inside one. It
// keeps the taken posters for the intake, which reads them in its turn:
// what the previous pass's waits caught, then what was on the queue when
// this pass began; what this pass's waits catch comes in the next pass.
#include <algorithm>
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

// A taken poster as the inbox caught it: word 0 the hash of
// "POSTERS_BOARD_POSTER_SELECTED", then job id, job type hash, area id and
// salary; words the sender did not post read as 0.
struct CaughtSelection {
  uint32_t words[8] = {};
};

class EventInbox {
 public:
  // A bounded ring: when it is full the oldest are dropped (the add-on
  // keeps no log to say so).
  static constexpr uint64_t capacity = 256;

  // The start of a pass: reads the frame and makes the batch of the pass.
  void beginPass();
  // One frame spent waiting inside a pass.
  void readFrame();
  bool isOpen() const { return opened; }

  // Hands the intake each selection of the batch it has not had, in order.
  template <typename F>
  void scan(F&& onSelection) {
    for (uint64_t seq = std::max({next, batchBegin, oldest()}); seq < batchEnd; seq = std::max(seq + 1, oldest())) {
      next = seq + 1;
      const CaughtSelection caught = slots[seq % capacity];
      onSelection(caught);
    }
    next = std::max(next, batchEnd);
  }
  // The intake passes over every selection caught until now.
  void passOver() { next = std::max(next, head); }

 private:
  uint64_t oldest() const { return head > capacity ? head - capacity : 0; }

  CaughtSelection slots[capacity] = {};
  uint64_t head = 0;  // the number the next caught selection gets
  uint64_t batchBegin = 0;
  uint64_t batchEnd = 0;
  uint64_t next = 0;  // the intake's place
  bool opened = false;
};

EventInbox& inbox();

// Every wait inside a pass: as long as scriptWait(ms) would last (on the game
// timer the hook counts its waits on), a frame at a time, the inbox reading
// each. Before the main loop runs it is scriptWait(ms).
void waitInPass(uint32_t ms);

}  // namespace ExtraWork
