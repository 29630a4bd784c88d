#include "world/MapArea.h"

#include "toolkit/GameUtils.h"

MapArea::MapArea(Hash areaId, const char* name) : areaId(areaId), parentAreaId(areaId), name(name) {}

Vector3 MapArea::getRandomSpawnPoint(const Vector3& fromPosition, float minDistance) const {
  std::vector<const Vector3*> candidates;
  candidates.reserve(spawnPoints.size());
  for (const Vector3& point : spawnPoints) {
    // A distance that does not compare is no candidate.
    if (distanceBetweenPoints(point, fromPosition) >= minDistance) candidates.push_back(&point);
  }
  const Vector3* chosen = randomElement(candidates);
  return chosen ? *chosen : Vector3();
}

const char* MapArea::getRandomGangModel() const {
  // Emerald Ranch and Van Horn have no gang: no model rather than a read
  // past an empty list.
  return randomElement(gangModels);
}
