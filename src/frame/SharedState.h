#pragma once
#include <cstdint>
#include <map>

// Named integers shared by the board objects and the jobs manager; a name
// never written reads 0.
class SharedState {
 public:
  int32_t get(const char* name) const;
  void set(const char* name, int32_t value);

 private:
  std::map<int32_t, int32_t> values;
};
