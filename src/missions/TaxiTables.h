#pragma once
// The taxi job's fixed tables: where each town's wagon waits, the models of
// the passengers and of the wagons. Built when the plugin loads and read-only
// afterwards.
#include <array>
#include <vector>

#include "platform/Types.h"
#include "toolkit/Positions.h"

namespace TaxiTables {

// The wagon's spawn points of a town; empty for a town that has none.
const std::vector<SpawnPoint>& wagonSpawnPoints(Hash areaId);

extern const std::array<const char*, 14> taxiPassengerModels;
// Wagons for one passenger, and for two or three.
extern const std::array<Hash, 3> taxiWagonModelsSingle;
extern const std::array<Hash, 4> taxiWagonModelsGroup;

}  // namespace TaxiTables
