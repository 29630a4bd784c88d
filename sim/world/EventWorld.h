#pragma once
// The stand-in world's event queues: queue 1 carries the scripts' events,
// queue 0 the game's own. An event posted during frame N is seen by every
// reader during frame N + 1 and by none after it: a longer life would pay a
// job twice, a shorter one would lose it. The test thread counts as the start
// of the coming frame: what it posts, readers see after the next frame has
// run.
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct GameEvent {
  int32_t queue = 1;
  Hash type = 0;
  std::vector<uint8_t> data;  // the bytes a read copies out
  bool readable = true;       // false: the game refuses GET_EVENT_DATA for it
  // What TRIGGER_SCRIPT_EVENT was given besides the payload.
  int32_t count = 0;
  int32_t kind = 0;
  int32_t flag = 0;
  std::string sender;  // the module that posted it; "host" the test thread, "scenario" a verb
  uint64_t frame = 0;  // the frame it was posted in

  size_t wordCount() const { return data.size() / 4; }
  // The 32-bit word at `i`, 0 past the data.
  uint32_t word(size_t i) const {
    uint32_t w = 0;
    if ((i + 1) * 4 <= data.size()) std::memcpy(&w, &data[i * 4], 4);
    return w;
  }
  // The low 32 bits of the 8-byte cell at `i`, as the game's own events carry values.
  uint32_t cell(size_t i) const { return word(i * 2); }
};

struct EventWorld {
  static constexpr int32_t queueCount = 2;

  // Posted this frame: readers see them only in the next one.
  std::array<std::vector<GameEvent>, queueCount> pending;
  // Posted in the frame before: what readers see now.
  std::array<std::vector<GameEvent>, queueCount> visible;
  // Every post so far, oldest first.
  std::vector<GameEvent> posted;
  // Readable names of event and type hashes, for the report.
  std::map<Hash, std::string> names;
  // Another script that posts this many script events of `floodName` in
  // every frame, each carrying the next number from `floodNext`. They are
  // left out of the record of posts, which would grow without end.
  int32_t floodPerFrame = 0;
  std::string floodName;
  uint32_t floodNext = 100000;

  static bool validQueue(int32_t queue) { return queue >= 0 && queue < queueCount; }

  // A post by a script in the frame now running (or by the test thread).
  void post(GameEvent e) {
    posted.push_back(e);
    pending[e.queue].push_back(std::move(e));
  }
  // A post by another script late in the frame that has just ended: readers
  // see it from now until the end of the next frame.
  void deliver(GameEvent e) {
    posted.push_back(e);
    visible[e.queue].push_back(std::move(e));
  }
  // The end of a frame: what was read is gone, what was posted comes up.
  void endFrame() {
    for (int32_t q = 0; q < queueCount; ++q) {
      visible[q] = std::move(pending[q]);
      pending[q].clear();
    }
  }
  const GameEvent* at(int32_t queue, int32_t index) const {
    if (!validQueue(queue) || index < 0 || static_cast<size_t>(index) >= visible[queue].size()) return nullptr;
    return &visible[queue][index];
  }
  // Empties the queues and the record of posts; the names stay.
  void clear() {
    for (int32_t q = 0; q < queueCount; ++q) {
      pending[q].clear();
      visible[q].clear();
    }
    posted.clear();
    floodPerFrame = 0;
  }
};

// A script event as another script posts it: word 0 the hash of `name`, then
// `words`, with the count of words as count and data covering count × 8
// bytes, zero past the words.
GameEvent otherScriptEvent(const std::string& name, const std::vector<uint32_t>& words);
// One of the game's own events: each value in the low half of an 8-byte cell.
GameEvent gameEvent(int32_t queue, Hash type, const std::vector<uint32_t>& cells);
// One line for the report: frame, sender, queue, name and words.
std::string describeEvent(const EventWorld& ev, const GameEvent& e);

}  // namespace sim
