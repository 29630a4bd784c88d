/*
 * Holds the dock worker's places, one row per town. A caller turns an area id into a row index
 * once, then uses that index to fetch the row.
 */
#include "addon/DockTables.h"

namespace ExtraWork {

namespace {

// DockWorkerJob keeps its scenario points under these row indexes. Each count must match the spots
// listed after it: Annesburg lists 6 of 8, and its last two are zeroed.
constexpr DockTown towns[dockTownCount] = {
    {0xD25EC74F,  // Saint Denis
     {2760.7f, -1446.206f, 44.3f},
     55,
     8,
     {{2706.171f, -1496.199f, 45.969f},
      {2692.881f, -1496.674f, 45.969f},
      {2659.945f, -1499.495f, 45.969f},
      {2626.529f, -1499.103f, 45.97f},
      {2627.502f, -1490.135f, 45.97f},
      {2706.354f, -1502.676f, 44.18f},
      {2717.839f, -1507.298f, 44.178f},
      {2632.687f, -1503.765f, 45.97f}}},
    {0x3EC4B1F5,  // Blackwater
     {-733.133f, -1232.549f, 43.7f},
     269,
     7,
     {{-729.121f, -1242.458f, 44.734f},
      {-735.111f, -1249.484f, 44.761f},
      {-728.372f, -1254.607f, 44.734f},
      {-725.831f, -1258.85f, 44.734f},
      {-737.653f, -1259.088f, 44.734f},
      {-725.81f, -1246.884f, 44.734f},
      {-713.973f, -1242.842f, 44.745f}}},
    {0x00704B67,  // Annesburg
     {3013.11f, 1350.858f, 41.6f},
     244,
     6,
     {{2956.762f, 1307.638f, 44.482f},
      {2950.031f, 1307.566f, 44.483f},
      {2943.137f, 1313.036f, 44.48f},
      {2938.463f, 1308.473f, 44.479f},
      {2934.567f, 1297.499f, 44.773f},
      {2945.071f, 1294.331f, 44.664f}}},
};

}  // namespace

int32_t findDockTown(Hash areaId) {
  for (int32_t i = 0; i < dockTownCount; ++i) {
    if (towns[i].areaId == areaId) return i;
  }
  return -1;
}

// The index is not checked, so findDockTown's -1 must be caught before this call.
const DockTown& dockTown(int32_t index) { return towns[index]; }

}  // namespace ExtraWork
