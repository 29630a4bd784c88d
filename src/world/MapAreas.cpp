/*
 * Fills its lookup maps from the fixed tables during construction, then answers every query from
 * those maps. The records own the towns and the zone map only points at them, so a record must
 * live as long as the registry. Several zone ids can lead to one town.
 */
#include "world/MapAreas.h"

#include "toolkit/GameUtils.h"
#include "world/TownTables.h"

MapAreas::MapAreas(PaymentLocations* paymentLocations) : MapAreas(nullptr, paymentLocations) {}

MapAreas::MapAreas(PlacesCollection* places, PaymentLocations* paymentLocations)
    : paymentLocations(paymentLocations), places(places) {
  build();
}

void MapAreas::build() {
  records.reserve(townTable.size());
  for (const TownRow& row : townTable) {
    auto area = std::make_unique<MapArea>(row.areaId, row.name);
    area->setCentre(row.centre);
    area->setRadius(row.radius);
    for (const Vector3& point : row.spawnPoints) area->addSpawnPoint(point);
    for (const char* model : row.gangModels) area->addGangModel(model);
    area->setGangName(row.gangName);
    if (row.parentAreaId != row.areaId) area->setParentAreaId(row.parentAreaId);
    // An id registered twice keeps its first record.
    areasByZone.emplace(static_cast<int32_t>(row.areaId), area.get());
    // Moving the unique_ptr leaves the MapArea where it is on the heap, so the pointer stored in
    // the map above stays valid.
    records.push_back(std::move(area));
  }
  // Runs after the towns are in the map: an alias whose town is not found is dropped.
  for (const AliasZoneRow& alias : aliasZoneTable) {
    MapArea* town = findArea(static_cast<int32_t>(alias.townId));
    if (town) areasByZone.emplace(static_cast<int32_t>(alias.zoneId), town);
  }
  for (const StationRow& station : stationTable) {
    stations[static_cast<int32_t>(joaat(station.name))] = station.position;
  }
}

MapArea* MapAreas::findArea(int32_t areaId) const {
  auto it = areasByZone.find(areaId);
  return it == areasByZone.end() ? nullptr : it->second;
}

MapArea* MapAreas::findNearestArea(const Vector3& position, bool followParent) const {
  float best = 9999.0f;
  MapArea* result = nullptr;
  for (const auto& [id, area] : areasByZone) {
    float d = distanceBetweenPoints(position, area->getCentre());
    // Strict, so of equally near towns the first in key order wins, and a NaN distance never does.
    if (d < best) {
      best = d;
      result = area;
    }
  }
  if (!followParent || !result) return result;

  MapArea* current = findArea(static_cast<int32_t>(result->getAreaId()));
  // Bounded, so that parents naming each other could never hold the thread.
  for (size_t climbs = 0; current && climbs < records.size(); ++climbs) {
    // A top town is its own parent: from Emerald Ranch one climb reaches Valentine, and the next
    // turn stops here.
    if (current->getParentAreaId() == current->getAreaId()) break;
    MapArea* parent = findArea(static_cast<int32_t>(current->getParentAreaId()));
    if (!parent) break;
    current = parent;
  }
  return current;
}

Vector3 MapAreas::getStationPosition(int32_t nameHash) const {
  auto it = stations.find(nameHash);
  return it == stations.end() ? Vector3() : it->second;
}
