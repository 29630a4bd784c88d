/*
 * Keeps named numbers on an object and tells the object when one of them changes.
 */
#include "frame/Executable.h"

#include <string_view>

uint32_t Executable::getProperty(const char* name) const {
  auto it = properties.find(std::string_view(name));
  return it == properties.end() ? 0 : it->second;
}

void Executable::setProperty(const char* name, uint32_t value) {
  auto it = properties.find(std::string_view(name));
  uint32_t before = 0;
  if (it == properties.end()) {
    properties.emplace(name, value);
  } else {
    before = it->second;
    it->second = value;
  }
  // An absent name counts as 0, so storing 0 under a new name adds the entry but notifies nobody.
  if (before != value) onPropertyChanged(name, value);
}
