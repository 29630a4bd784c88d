#pragma once
// The two ranches of the ranch hand job: where each chore starts and ends.
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

inline constexpr int32_t ranchCount = 2;
inline constexpr int32_t feedPointCount = 4;
inline constexpr int32_t maxTroughs = 12;
// Every step of the job stops farther than this from the ranch's centre.
inline constexpr float ranchReach = 200.0f;

struct PlacedPoint {
  Vector3 position;
  float heading;  // degrees
};

struct RanchSite {
  Hash areaId;
  Vector3 centre;
  Vector3 hayBale;  // also the centre of the ranch blip
  float hayHeading;
  Vector3 sack;
  float sackHeadings[2];
  Vector3 piles[2];
  float pileHeading;
  Vector3 bucket;
  float bucketPickUpHeading;
  float bucketReturnHeading;
  Vector3 pump;
  bool hasWood;
  PlacedPoint feedPoints[feedPointCount];
  int32_t troughCount;
  PlacedPoint troughs[maxTroughs];
};

// The wood-cutting spot, at the Rhodes ranch; the wood test reads it at
// either ranch.
inline constexpr Vector3 woodCuttingSpot{1373.383f, -881.467f, 69.318f};

// The row's index, or -1 for a town without a ranch.
int32_t findRanch(Hash areaId);
const RanchSite& ranchSite(int32_t index);

}  // namespace ExtraWork
