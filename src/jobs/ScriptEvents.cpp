#include "jobs/ScriptEvents.h"

#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

const EventHashes& eventHashes() {
  static const EventHashes hashes = [] {
    EventHashes h;
    for (int32_t i = 0; i < eventNameCount; ++i) h.names[i] = joaat(eventNameTexts[i]);
    h.scriptEventType = joaat("EVENT_NETWORK_SCRIPT_EVENT");
    h.entityDamaged = joaat("EVENT_ENTITY_DAMAGED");
    return h;
  }();
  return hashes;
}

bool postScriptEvent(EventName name, const uint32_t* args, int32_t argCount, int32_t count) {
  if (argCount < 0 || (argCount > 0 && !args) || count < argCount + 1 || count > maxScriptEventCount) return false;
  // Whether the game counts 4- or 8-byte units, it finds the words and zeros
  // after them; the buffer lives on the stack, so posts leave nothing behind.
  alignas(8) uint32_t words[2 * maxScriptEventCount];
  std::memset(words, 0, static_cast<size_t>(count) * 8);
  words[0] = eventHashes().of(name);
  if (argCount > 0) std::memcpy(&words[1], args, static_cast<size_t>(argCount) * sizeof(uint32_t));
  int32_t one = 1;
  TRIGGER_SCRIPT_EVENT(scriptEventQueue, words, count, 2, &one);
  return true;
}
