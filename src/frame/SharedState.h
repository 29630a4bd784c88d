#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Named integers shared by the board objects and the jobs manager; a name
// never written reads 0.
class SharedState {
 public:
  int32_t get(const char* name) const;
  void set(const char* name, int32_t value);

 private:
  // The key of a name: the game's hash of it, asked of the game once per
  // name; the few names are then found by their text.
  int32_t keyOf(const char* name) const;

  mutable std::vector<std::pair<std::string, int32_t>> keys;
  std::map<int32_t, int32_t> values;
};
