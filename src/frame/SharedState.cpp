/*
 * Reads and writes share one key lookup, which matches cached names by text, so equal strings at
 * different addresses reach the same value; a read adds no value.
 */
#include "frame/SharedState.h"

#include "toolkit/GameUtils.h"

int32_t SharedState::keyOf(const char* name) const {
  if (!name) return static_cast<int32_t>(joaat(name));
  for (const auto& [text, key] : keys) {
    if (text == name) return key;
  }
  const int32_t key = static_cast<int32_t>(joaat(name));
  keys.emplace_back(name, key);
  return key;
}

int32_t SharedState::get(const char* name) const {
  auto it = values.find(keyOf(name));
  return it == values.end() ? 0 : it->second;
}

void SharedState::set(const char* name, int32_t value) { values[keyOf(name)] = value; }
