#include "frame/SharedState.h"

#include "toolkit/GameUtils.h"

int32_t SharedState::get(const char* name) const {
  auto it = values.find(static_cast<int32_t>(joaat(name)));
  return it == values.end() ? 0 : it->second;
}

void SharedState::set(const char* name, int32_t value) { values[static_cast<int32_t>(joaat(name))] = value; }
