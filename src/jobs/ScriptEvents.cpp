#include "jobs/ScriptEvents.h"

#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

bool postScriptEvent(const char* name, const uint32_t* args, int32_t argCount, int32_t count) {
  if (argCount < 0 || (argCount > 0 && !args) || count < argCount + 1 || count > maxScriptEventCount) return false;
  // Whether the game counts 4- or 8-byte units, it finds the words and zeros
  // after them; the buffer lives on the stack, so posts leave nothing behind.
  alignas(8) uint32_t words[2 * maxScriptEventCount];
  std::memset(words, 0, static_cast<size_t>(count) * 8);
  words[0] = joaat(name);
  if (argCount > 0) std::memcpy(&words[1], args, static_cast<size_t>(argCount) * sizeof(uint32_t));
  int32_t one = 1;
  TRIGGER_SCRIPT_EVENT(scriptEventQueue, words, count, 2, &one);
  return true;
}

bool ScriptEvent::is(const char* name) const { return words[0] == joaat(name); }

int32_t ScriptEventReader::eventCount() { return GET_EVENT_COUNT(scriptEventQueue); }

Hash ScriptEventReader::scriptEventTypeHash() { return joaat("EVENT_NETWORK_SCRIPT_EVENT"); }

bool ScriptEventReader::read(int32_t index, Hash scriptEventType) {
  if (GET_EVENT_TYPE(scriptEventQueue, index) != scriptEventType) return false;
  // A short payload fills only part of the buffer, and a failed read none of
  // it: either would leave the previous event's words to be acted on again.
  std::memset(event.words, 0, sizeof event.words);
  return GET_EVENT_DATA(scriptEventQueue, index, event.words, ScriptEvent::cells);
}
