#pragma once
// Argument checks shared by the scenario verbs: a malformed line ends the
// scenario as a bad one, naming what was wrong.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "sim/Scenario.h"
#include "sim/Sim.h"

namespace sim {

inline void need(const ScenarioContext& c, const std::vector<std::string>& a, size_t min,
                 size_t max = std::numeric_limits<size_t>::max()) {
  if (a.size() < min || a.size() > max) c.bad("wrong number of arguments");
}

// Read as the "C" locale writes it, also after `locale` gave the process
// another one.
inline float real(const ScenarioContext& c, const std::string& text) {
  const char* begin = text.c_str();
  const char* end = begin + text.size();
  if (begin != end && *begin == '+') ++begin;
  float v = 0.0f;
  auto read = std::from_chars(begin, end, v);
  if (text.empty() || read.ec != std::errc() || read.ptr != end) c.bad("not a number: " + text);
  return v;
}

inline int32_t int32(const ScenarioContext& c, const std::string& text) {
  int64_t v = c.number(text);
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
    c.bad("not a 32-bit number: " + text);
  }
  return static_cast<int32_t>(v);
}

// The player's ped in the world; a scenario cannot go on without it.
inline SimEntity& player(const ScenarioContext& c) {
  SimEntity* p = c.sim.world.entities.find(c.sim.world.playerPed);
  if (!p) c.bad("the player has no ped");
  return *p;
}

}  // namespace sim
