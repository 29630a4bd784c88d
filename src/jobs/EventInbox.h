#pragma once
// The main plugin's one reader of the game's event queues. An event can be
// read only in the frame after it was posted, and a pass may wait across
// many frames (a notification's icon, the board view's holster, a model, the
// poster view), so the inbox reads every frame the script thread sees: at
// the start of each pass, and after each frame spent waiting inside one.
// Readers take their events from it in their turn of the pass.
//
// Each pass hands all readers the same batch, in posting order: what the
// previous pass's waits caught, then what was on the queue when this pass
// began. What this pass's waits catch joins the next batch, so every reader
// handles an event in one pass, in the usual reader order.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "jobs/ScriptEvents.h"

// A reader's place in the inbox: the events it has been handed or passed over.
class InboxCursor {
 private:
  template <typename Entry>
  friend class EventRing;
  uint64_t next = 0;
};

// A bounded ring of caught events, each numbered in catching order. When it
// is full the oldest are dropped and counted.
template <typename Entry>
class EventRing {
 public:
  static constexpr uint64_t capacity = 256;

  void push(const Entry& entry) {
    // The slot taken holds an event that some reader may not have had yet
    // unless it came before the batch now being read.
    if (head >= capacity && head - capacity >= batchBegin) ++dropped;
    slots[head % capacity] = entry;
    ++head;
  }
  // A new pass: every reader has had its turn at the batch of the last one.
  void finishBatch() { batchBegin = batchEnd; }
  // What was caught so far becomes the batch of the pass now starting.
  void openBatch() { batchEnd = head; }
  // Forgets every event caught: nothing of it reaches a reader.
  void clear() {
    batchBegin = batchEnd = head;
    dropped = 0;
  }

  // Hands `reader` each event of the batch it has not had, in order. The
  // callback gets a copy, since a wait inside it may reuse the slot; one
  // that returns ScanStep::stop passes over the rest of the batch.
  template <typename F>
  void scan(InboxCursor& reader, F&& onEvent) {
    for (uint64_t seq = std::max({reader.next, batchBegin, oldest()}); seq < batchEnd;
         seq = std::max(seq + 1, oldest())) {
      reader.next = seq + 1;
      const Entry entry = slots[seq % capacity];
      if constexpr (std::is_same_v<std::invoke_result_t<F&, const Entry&>, ScanStep>) {
        if (onEvent(entry) == ScanStep::stop) break;
      } else {
        onEvent(entry);
      }
    }
    reader.next = std::max(reader.next, batchEnd);
  }
  // `reader` passes over every event caught until now, this pass's included.
  void passOver(InboxCursor& reader) const { reader.next = std::max(reader.next, head); }

  // The events dropped since the last call.
  uint32_t takeDropped() {
    const uint32_t n = dropped;
    dropped = 0;
    return n;
  }

 private:
  uint64_t oldest() const { return head > capacity ? head - capacity : 0; }

  Entry slots[capacity] = {};
  uint64_t head = 0;  // the number the next caught event gets
  uint64_t batchBegin = 0;
  uint64_t batchEnd = 0;
  uint32_t dropped = 0;
};

// A game damage event on queue 0, in the cells the pest control job reads:
// the damaged entity, the one that caused the damage, and a third value.
struct DamageEvent {
  uint32_t victim = 0;
  uint32_t attacker = 0;
  uint32_t extra = 0;
};

class EventInbox {
 public:
  // Hashes the names it keeps, once, and from now on reads the frames that
  // waits inside a pass hand to the game. Start-up calls it.
  void open();
  // The start of a pass: reads the frame, makes the batch of the pass and
  // logs what a full ring dropped since the last pass.
  void beginPass();
  // One frame spent waiting inside a pass; what it catches joins the next
  // batch.
  void readFrame();

  // Script events of the names the plugin reads.
  template <typename F>
  void scan(InboxCursor& reader, F&& onEvent) {
    scripts.scan(reader, std::forward<F>(onEvent));
  }
  // For a reader that its state keeps from listening: what arrived while it
  // did not listen is not kept for later.
  void passOver(InboxCursor& reader) const { scripts.passOver(reader); }

  // The game's damage events, read only while a hunt runs (its waits too),
  // so the game's many events never crowd out a script event.
  void listenForDamage(bool on);
  template <typename F>
  void scanDamage(InboxCursor& reader, F&& onEvent) {
    damage.scan(reader, std::forward<F>(onEvent));
  }

 private:
  void readScriptEvents(const EventHashes& hashes);
  void readDamageEvents(const EventHashes& hashes);

  EventRing<ScriptEvent> scripts;
  EventRing<DamageEvent> damage;
  bool opened = false;
  bool damageListening = false;
};

extern EventInbox eventInbox;
