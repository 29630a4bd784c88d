#include "toolkit/Random.h"

#include <cstdlib>
#include <utility>

#include "platform/Natives.h"

float randomFloat() { return GET_RANDOM_FLOAT_IN_RANGE(0.0f, 1.0f); }

int32_t randomInt(int32_t min, int32_t max) { return GET_RANDOM_INT_IN_RANGE(min, max); }

std::vector<int32_t> makeRange(int32_t a, int32_t b) {
  std::vector<int32_t> range;
  if (a >= b) return range;
  range.reserve(static_cast<size_t>(static_cast<int64_t>(b) - a));
  for (int64_t v = a; v < b; ++v) range.push_back(static_cast<int32_t>(v));
  return range;
}

namespace {

// Uniform in [0, bound). The Windows runtime's rand gives 15 bits and
// glibc's 31: taking 15 bits a call on both gives both builds the same
// draws from the same generator state.
uint32_t runtimeRandomBelow(uint64_t bound) {
  for (;;) {
    uint64_t value = 0;
    uint64_t span = 1;
    while (span < bound) {
      value = (value << 15) | static_cast<uint64_t>(std::rand() & 0x7FFF);
      span <<= 15;
    }
    // Redrawing above the last whole multiple of the bound keeps every
    // result equally likely.
    if (value < span - span % bound) return static_cast<uint32_t>(value % bound);
  }
}

}  // namespace

std::vector<int32_t> shuffledRange(int32_t a, int32_t b) {
  std::vector<int32_t> range = makeRange(a, b);
  for (size_t i = 1; i < range.size(); ++i) {
    size_t j = runtimeRandomBelow(static_cast<uint64_t>(i) + 1);
    if (j != i) std::swap(range[i], range[j]);
  }
  return range;
}
