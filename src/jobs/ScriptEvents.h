#pragma once
// Posting to and reading the game's script-event queue, the one channel by
// which a job travels from the board to the missions and the payments, and
// between the two plugins.
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "jobs/EventData.h"
#include "platform/Types.h"

// The plugins post and read on queue 1; queue 0 holds the game's own events.
inline constexpr int32_t scriptEventQueue = 1;
// The largest count a post takes: the add-on's 100 cells of 8 bytes.
inline constexpr int32_t maxScriptEventCount = 100;

// Posts `name` with `argCount` argument words after word 0. `count` is the
// count argument: the main plugin passes the payload's words with word 0, the
// add-on 100. The game may read count × 8 bytes, so the payload goes out from
// a buffer of our own, zeroed past the words, that covers them. A count that
// does not cover the words, or above the maximum, posts nothing: false.
bool postScriptEvent(const char* name, const uint32_t* args, int32_t argCount, int32_t count);

template <EventRecord T>
bool postScriptEvent(const char* name, const T& data, int32_t count = eventWordCount<T>) {
  uint32_t args[sizeof(T) / sizeof(uint32_t)];
  std::memcpy(args, &data, sizeof(T));
  return postScriptEvent(name, args, eventWordCount<T> - 1, count);
}

// One script event as a reader copied it out of the queue. Word 0 is the hash
// of the event's name; words the sender did not post read as 0.
class ScriptEvent {
 public:
  // The size asked of the game, in 8-byte cells: the whole 400-byte buffer.
  static constexpr int32_t cells = 50;
  static constexpr int32_t wordCount = cells * 2;

  uint32_t word(int32_t i) const { return i >= 0 && i < wordCount ? words[i] : 0; }
  // Word 0 is the hash of `name`.
  bool is(const char* name) const;
  // The record in the words after word 0.
  template <EventRecord T>
  T data() const {
    static_assert(sizeof(T) < sizeof(words), "a record fits the buffer");
    T out{};
    std::memcpy(static_cast<void*>(&out), &words[1], sizeof(T));
    return out;
  }

 private:
  friend class ScriptEventReader;
  alignas(8) uint32_t words[wordCount] = {};
};
static_assert(sizeof(ScriptEvent) == ScriptEvent::cells * 8, "the read buffer is 400 bytes");

// What a scan callback may return to end the scan early.
enum class ScanStep { next, stop };

// Reads the script events of the pass into one buffer it owns, so a scan
// allocates nothing. Every reader keeps one:
//   events.scan([&](const ScriptEvent& e) {
//     if (e.is(EventName::jobStarted)) onJobStarted(e.data<JobStartedEventData>());
//   });
// The callback sees each script event in queue order; one that returns
// ScanStep::stop ends the scan.
class ScriptEventReader {
 public:
  template <typename F>
  void scan(F&& onEvent) {
    const int32_t count = eventCount();
    if (count <= 0) return;
    const Hash scriptEventType = scriptEventTypeHash();
    for (int32_t i = 0; i < count; ++i) {
      if (!read(i, scriptEventType)) continue;
      if constexpr (std::is_same_v<std::invoke_result_t<F&, const ScriptEvent&>, ScanStep>) {
        if (onEvent(static_cast<const ScriptEvent&>(event)) == ScanStep::stop) return;
      } else {
        onEvent(static_cast<const ScriptEvent&>(event));
      }
    }
  }

 private:
  static int32_t eventCount();
  static Hash scriptEventTypeHash();
  // Copies the event at `index` when it is a script event the game hands out.
  bool read(int32_t index, Hash scriptEventType);

  ScriptEvent event;
};
