#pragma once
// Posting to the game's script-event queue, the one channel by which a job
// travels from the board to the missions and the payments, and between the
// two plugins, and the events as a reader is handed them (the reading itself
// is the event inbox's).
#include <cstdint>
#include <cstring>

#include "jobs/EventData.h"
#include "platform/Types.h"

// The plugins post and read on queue 1; queue 0 holds the game's own events.
inline constexpr int32_t scriptEventQueue = 1;
// The largest count a post takes: the add-on's 100 cells of 8 bytes.
inline constexpr int32_t maxScriptEventCount = 100;

// The hashes the event side compares with, made once: the first call hashes
// every event name and the two event types (start-up makes that call).
struct EventHashes {
  Hash names[eventNameCount] = {};
  Hash scriptEventType = 0;  // "EVENT_NETWORK_SCRIPT_EVENT"
  Hash entityDamaged = 0;    // "EVENT_ENTITY_DAMAGED", on queue 0

  Hash of(EventName name) const { return names[static_cast<size_t>(name)]; }
};
const EventHashes& eventHashes();

// Posts `name` with `argCount` argument words after word 0. `count` is the
// count argument: the main plugin passes the payload's words with word 0, the
// add-on 100. The game may read count × 8 bytes, so the payload goes out from
// a buffer of our own, zeroed past the words, that covers them. A count that
// does not cover the words, or above the maximum, posts nothing: false.
bool postScriptEvent(EventName name, const uint32_t* args, int32_t argCount, int32_t count);

template <EventRecord T>
bool postScriptEvent(EventName name, const T& data, int32_t count = eventWordCount<T>) {
  uint32_t args[sizeof(T) / sizeof(uint32_t)];
  std::memcpy(args, &data, sizeof(T));
  return postScriptEvent(name, args, eventWordCount<T> - 1, count);
}

// One script event of a name the plugin reads, as the inbox caught it. Word
// 0 is the hash of the name; the words after it are the first ones the
// sender posted (no event carries more), and words it did not post read as 0.
class ScriptEvent {
 public:
  static constexpr int32_t wordCount = 8;

  ScriptEvent() = default;
  ScriptEvent(EventName name, const uint32_t* from) : eventName(name) { std::memcpy(words, from, sizeof words); }

  EventName name() const { return eventName; }
  bool is(EventName name) const { return eventName == name; }
  uint32_t word(int32_t i) const { return i >= 0 && i < wordCount ? words[i] : 0; }
  // The record in the words after word 0.
  template <EventRecord T>
  T data() const {
    static_assert(sizeof(T) < sizeof(words), "a record fits the words kept");
    T out{};
    std::memcpy(static_cast<void*>(&out), &words[1], sizeof(T));
    return out;
  }

 private:
  EventName eventName = EventName::inspectTriggered;
  uint32_t words[wordCount] = {};
};

// What a scan callback may return to end the scan early.
enum class ScanStep { next, stop };
