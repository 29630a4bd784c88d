// The event queues: posting script events and reading any event.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

// Far beyond any count the plugins pass; a larger one is a garbled call.
constexpr int32_t largestCount = 1000;

Hash scriptEventType() { return gameHash("EVENT_NETWORK_SCRIPT_EVENT"); }

// GET_EVENT_COUNT indexes an array with the queue number, so the number is checked before use. A
// bad queue fails the run instead of looking like an empty one.
void requireQueue(int32_t queue, const char* native) {
  if (!EventWorld::validQueue(queue)) {
    failRun(std::string(native) + " on event queue " + std::to_string(queue) + ": the game has queues 0 and 1");
  }
}

// A hash with no known name prints as eight hex digits, so 42 becomes 0x0000002A.
std::string nameOf(const EventWorld& ev, Hash h) {
  auto it = ev.names.find(h);
  if (it != ev.names.end()) return it->second;
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(h));
  return buf;
}

// Words as signed decimals, or as the name they are the hash of when the
// stand-in has seen that name.
std::string describeWords(const EventWorld& ev, const GameEvent& e, size_t from, size_t to, bool cells) {
  // Each word brings its own leading space, so the result can be appended directly, and an empty
  // range adds nothing. Values print as signed: 0xFFFFFFFF shows as -1. Script events pack their
  // words 4 bytes apart, while the game's own events hold one value in each 8-byte cell, hence the
  // cells switch.
  std::string out;
  for (size_t i = from; i < to; ++i) {
    uint32_t w = cells ? e.cell(i) : e.word(i);
    auto it = ev.names.find(w);
    out += ' ';
    out += it != ev.names.end() ? it->second : std::to_string(static_cast<int32_t>(w));
  }
  return out;
}

}  // namespace

std::string describeEvent(const EventWorld& ev, const GameEvent& e) {
  std::string out = "frame " + std::to_string(e.frame) + " " + e.sender + " queue " + std::to_string(e.queue) + ": ";
  if (e.type == scriptEventType()) {
    // The count is taken as a number of words, at least 1 and never past the data. A count of 3
    // brings 24 bytes, but at most the first 3 words are shown. Trimming the trailing zeros stops
    // at word 0, which names the event.
    size_t n = std::min(static_cast<size_t>(std::max(e.count, 1)), e.wordCount());
    size_t last = n;
    while (last > 1 && e.word(last - 1) == 0) --last;
    out += e.wordCount() ? nameOf(ev, e.word(0)) : "(no words)";
    // The add-on's posts carry a hundred words, nearly all of them zero.
    if (n - last > 4) {
      // With a count of 100 and the last non-zero word at index 2, last is 3: words 1 and 2 are
      // printed, then +97 zero words. Up to four trailing zeros are written out in full.
      out += describeWords(ev, e, 1, last, false);
      out += " +" + std::to_string(n - last) + " zero words";
    } else {
      out += describeWords(ev, e, 1, n, false);
    }
    out += " (count " + std::to_string(e.count) + ", " + std::to_string(e.data.size()) + " bytes)";
  } else {
    out += nameOf(ev, e.type) + " cells";
    out += describeWords(ev, e, 0, e.data.size() / 8, true);
  }
  if (!e.readable) out += " (unreadable)";
  return out;
}

GameEvent otherScriptEvent(const std::string& name, const std::vector<uint32_t>& words) {
  GameEvent e;
  e.queue = 1;
  e.type = scriptEventType();
  // The name's hash takes the first word, hence the one extra.
  e.count = static_cast<int32_t>(words.size()) + 1;
  e.kind = 2;
  e.flag = 1;
  // The buffer has 8 bytes for each counted word although the words are packed 4 bytes apart, so
  // the second half stays zero. Two words give a count of 3 and 24 bytes, of which the first 12
  // are used.
  e.data.assign(static_cast<size_t>(e.count) * 8, 0);
  Hash h = gameHash(name);
  std::memcpy(e.data.data(), &h, 4);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (!words.empty()) std::memcpy(e.data.data() + 4, words.data(), words.size() * 4);
  return e;
}

GameEvent gameEvent(int32_t queue, Hash type, const std::vector<uint32_t>& cells) {
  GameEvent e;
  e.queue = queue;
  e.type = type;
  e.data.assign(cells.size() * 8, 0);
  // Each value goes into the first 4 bytes of its cell; the other 4 keep the zero from assign.
  for (size_t i = 0; i < cells.size(); ++i) std::memcpy(e.data.data() + i * 8, &cells[i], 4);
  return e;
}

void registerEventNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  for (const char* name :
       {"POSTERS_BOARD_INSPECT_TRIGGERED", "POSTERS_BOARD_POSTER_SELECTED", "VARNET_JOB_STARTED",
        "VARNET_JOB_TERMINATED", "VARNET_SET_JOB_SALARY", "VARNET_ADD_TO_SALARY", "VARNET_SET_CONFIG_AVAILABLE",
        "VARNET_PAYMENT_ADDED", "VARNET_PAYMENT_COLLECTED", "EVENT_NETWORK_SCRIPT_EVENT", "EVENT_ENTITY_DAMAGED"}) {
    // Knowing these names beforehand lets the report print them where it would otherwise show bare
    // numbers.
    w.events.names[gameHash(name)] = name;
  }

  // The game copies count × 8 bytes from the sender's buffer during the call;
  // a buffer shorter than that is the sender's fault (and the sanitizer's find).
  n.on(TRIGGER_SCRIPT_EVENT,
       [&sim, &w](int32_t queue, const void* payload, int32_t count, int32_t kind, int32_t* flag) {
         requireQueue(queue, "TRIGGER_SCRIPT_EVENT");
         if (!payload) failRun("TRIGGER_SCRIPT_EVENT with no payload buffer");
         // The count must be checked before the copy: a negative one would turn into a huge size
         // when cast.
         if (count < 1 || count > largestCount) failRun("TRIGGER_SCRIPT_EVENT with count " + std::to_string(count));
         GameEvent e;
         e.queue = queue;
         e.type = scriptEventType();
         const auto* bytes = static_cast<const uint8_t*>(payload);
         e.data.assign(bytes, bytes + static_cast<size_t>(count) * 8);
         e.count = count;
         e.kind = kind;
         e.flag = flag ? *flag : 0;
         e.sender = sim.currentModule();
         e.frame = w.clocks.frame;
         w.events.post(std::move(e));
       });

  n.on(GET_EVENT_COUNT, [&w](int32_t queue) {
    requireQueue(queue, "GET_EVENT_COUNT");
    return static_cast<int32_t>(w.events.visible[queue].size());
  });

  n.on(GET_EVENT_TYPE, [&w](int32_t queue, int32_t index) -> Hash {
    requireQueue(queue, "GET_EVENT_TYPE");
    const GameEvent* e = w.events.at(queue, index);
    // An index with no event reads as type 0.
    return e ? e->type : 0;
  });

  // Copies at most the size asked, in 8-byte cells; the rest of the reader's
  // buffer is left as it was.
  n.on(GET_EVENT_DATA, [&w](int32_t queue, int32_t index, void* out, int32_t size) {
    requireQueue(queue, "GET_EVENT_DATA");
    if (!out) failRun("GET_EVENT_DATA with no buffer");
    const GameEvent* e = w.events.at(queue, index);
    // An unreadable event still shows up in the count and keeps its type; only reading its data
    // fails, and the reader's buffer is then untouched.
    if (!e || !e->readable || size < 0) return false;
    // The size is in cells: asking for 4 allows 32 bytes, but an event of 24 bytes gives just
    // those 24.
    size_t bytes = std::min(e->data.size(), static_cast<size_t>(size) * 8);
    if (bytes) std::memcpy(out, e->data.data(), bytes);
    return true;
  });

  sim.onEndOfFrame([&w] {
    EventWorld& ev = w.events;
    ev.endFrame();
    for (int32_t i = 0; i < ev.floodPerFrame; ++i) {
      // The running number is the event's only word, so flood events can be told apart across
      // frames. They go directly into queue 1's visible list, after endFrame has run, and not
      // through post.
      GameEvent e = otherScriptEvent(ev.floodName, {ev.floodNext++});
      e.sender = "flood";
      e.frame = w.clocks.frame;
      ev.visible[1].push_back(std::move(e));
    }
  });

  addReportSection([&w](std::FILE* out) {
    if (w.events.posted.empty()) return;
    std::fprintf(out, "== events posted ==\n");
    for (const GameEvent& e : w.events.posted) std::fprintf(out, "%s\n", describeEvent(w.events, e).c_str());
  });
}

}  // namespace sim
