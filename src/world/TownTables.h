#pragma once
// The fixed data of the town registry: towns, the zones that stand for a
// town, and stations.
#include <array>
#include <span>

#include "platform/Types.h"

struct TownRow {
  Hash areaId;
  Hash parentAreaId;
  const char* name;
  Vector3 centre;
  float radius;
  const char* gangName;  // null for a town without a gang
  std::span<const char* const> gangModels;
  std::span<const Vector3> spawnPoints;
};

struct AliasZoneRow {
  Hash zoneId;
  Hash townId;
};

struct StationRow {
  const char* name;
  Vector3 position;
};

extern const std::array<TownRow, 10> townTable;
extern const std::array<AliasZoneRow, 4> aliasZoneTable;
extern const std::array<StationRow, 5> stationTable;
