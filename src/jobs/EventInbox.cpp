#include "jobs/EventInbox.h"

#include <array>
#include <string>

#include "frame/Logger.h"
#include "frame/PassWait.h"
#include "platform/Natives.h"

EventInbox eventInbox;

namespace {

constexpr int32_t damageQueue = 0;
// What the game gives of a damage event, in 8-byte cells.
constexpr int32_t damageCells = 9;

void readWaitedFrame() { eventInbox.readFrame(); }

// The event of that hash, if the plugin reads it.
bool nameOf(const EventHashes& hashes, Hash hash, EventName& name) {
  for (int32_t i = 0; i < eventNameCount; ++i) {
    if (hashes.names[i] == hash) {
      name = static_cast<EventName>(i);
      return true;
    }
  }
  return false;
}

void logDropped(uint32_t dropped, const char* what) {
  if (dropped == 0) return;
  Logger::log(std::string("EventInbox: the inbox was full, oldest ") + what + " dropped: " + std::to_string(dropped));
}

}  // namespace

void EventInbox::open() {
  if (opened) return;
  eventHashes();
  setWaitedFrameStep(&readWaitedFrame);
  opened = true;
}

void EventInbox::beginPass() {
  open();
  scripts.finishBatch();
  damage.finishBatch();
  readFrame();
  scripts.openBatch();
  damage.openBatch();
  logDropped(scripts.takeDropped(), "script events");
  logDropped(damage.takeDropped(), "damage events");
}

void EventInbox::readFrame() {
  const EventHashes& hashes = eventHashes();
  readScriptEvents(hashes);
  if (damageListening) readDamageEvents(hashes);
}

void EventInbox::readScriptEvents(const EventHashes& hashes) {
  const int32_t count = GET_EVENT_COUNT(scriptEventQueue);
  // The 50 cells of 8 bytes a reader asks the game for.
  alignas(8) uint32_t words[100];
  for (int32_t i = 0; i < count; ++i) {
    if (GET_EVENT_TYPE(scriptEventQueue, i) != hashes.scriptEventType) continue;
    // Zeroed, so a short payload leaves no words of the event before it and
    // a read the game refuses leaves a word 0 that names no event: the
    // read's result need not be tested.
    std::memset(words, 0, sizeof words);
    GET_EVENT_DATA(scriptEventQueue, i, words, 50);
    EventName name;
    if (nameOf(hashes, words[0], name)) scripts.push(ScriptEvent(name, words));
  }
}

void EventInbox::readDamageEvents(const EventHashes& hashes) {
  const int32_t count = GET_EVENT_COUNT(damageQueue);
  std::array<uint64_t, damageCells> cells;
  for (int32_t i = 0; i < count; ++i) {
    if (GET_EVENT_TYPE(damageQueue, i) != hashes.entityDamaged) continue;
    // A read the game refuses leaves nothing to count.
    cells.fill(0);
    if (!GET_EVENT_DATA(damageQueue, i, cells.data(), damageCells)) continue;
    damage.push(
        DamageEvent{static_cast<uint32_t>(cells[0]), static_cast<uint32_t>(cells[1]), static_cast<uint32_t>(cells[2])});
  }
}

void EventInbox::listenForDamage(bool on) {
  if (on == damageListening) return;
  damageListening = on;
  // A hunt counts only what it was there for.
  damage.clear();
}
