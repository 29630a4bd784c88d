#pragma once
// The docks the dock worker knows: the broom's place and the dirty spots.
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

inline constexpr int32_t maxSpots = 8;
inline constexpr int32_t dockTownCount = 3;

struct DockTown {
  Hash areaId;
  Vector3 broom;
  int32_t broomHeading;  // whole degrees
  int32_t spotCount;
  Vector3 spots[maxSpots];
};

// The row's index, or -1 for a town without a row.
int32_t findDockTown(Hash areaId);
const DockTown& dockTown(int32_t index);

}  // namespace ExtraWork
