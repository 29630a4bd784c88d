#pragma once
// Random numbers. Every choice the plugin makes comes from the game's
// generator, except the order of shuffledRange, which uses the runtime's.
#include <cstddef>
#include <cstdint>
#include <vector>

// From the game's generator, in [0, 1).
float randomFloat();
// From the game's generator, from min up to but not including max.
int32_t randomInt(int32_t min, int32_t max);

// a, a + 1, ..., b - 1; empty when a >= b.
std::vector<int32_t> makeRange(int32_t a, int32_t b);
// makeRange(a, b) in an order drawn from the runtime's rand, seeded once at
// start-up.
std::vector<int32_t> shuffledRange(int32_t a, int32_t b);

// An element picked with randomInt, null for an empty list.
template <typename T>
T* randomElement(const std::vector<T*>& list) {
  if (list.empty()) return nullptr;
  int32_t count = static_cast<int32_t>(list.size());
  int32_t i = randomInt(0, count);
  // The game keeps to the range; a value outside it must still not read
  // past the list.
  if (i < 0 || i >= count) i = 0;
  return list[static_cast<size_t>(i)];
}

// An entry of a non-empty table, picked with randomInt like randomElement.
template <typename Table>
auto randomEntry(const Table& table) {
  int32_t count = static_cast<int32_t>(table.size());
  int32_t i = randomInt(0, count);
  if (i < 0 || i >= count) i = 0;
  return table[static_cast<size_t>(i)];
}
