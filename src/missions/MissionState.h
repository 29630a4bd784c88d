#pragma once
#include <cstdint>

// Where a mission stands; it runs while its state is below completed.
enum class MissionState : uint32_t {
  pending = 0,
  running = 1,
  completed = 2,
  failed = 3,
};
