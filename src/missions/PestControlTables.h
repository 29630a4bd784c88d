#pragma once
// The pest control job's two tables: the animal kinds with their models, and
// the hunting spots of each town with the kinds each may get. Both are built
// on first use and kept until the plugin unloads.
#include <cstdint>
#include <vector>

#include "platform/Types.h"

struct AnimalType {
  Hash typeHash = 0;  // the game's animal type, as "AT_FOX" hashes
  std::vector<Hash> modelHashes;
  // The name the game shows for the kind.
  const char* getName() const;
};

namespace AnimalTypeData {
void fill();
// The kind, or null (with a log line) for a type that is not registered.
const AnimalType* get(Hash typeHash);
}  // namespace AnimalTypeData

struct PestControlLocation {
  Vector3 position;
  std::vector<Hash> animalTypeHashes;
};

namespace PestControlLocations {
void init();
// A spot of the town drawn at random, or null (with a log line) for a town
// without spots.
const PestControlLocation* getRandomLocation(uint32_t areaId);
}  // namespace PestControlLocations
