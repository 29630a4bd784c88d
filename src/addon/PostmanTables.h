#pragma once
// The towns the postman knows: post office and the doors to serve.
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

inline constexpr int32_t maxDoors = 12;

struct Door {
  Vector3 position;
  float heading;  // degrees: the way the player faces when knocking
};

struct PostmanTown {
  Hash areaId;
  Vector3 postOffice;
  int32_t doorCount;
  Door doors[maxDoors];
};

// Null for a town without a row.
const PostmanTown* findPostmanTown(Hash areaId);

}  // namespace ExtraWork
