#pragma once
// One town: its area id and parent town, centre and radius, its gang and the
// points where taxi passengers wait.
#include <cstdint>
#include <vector>

#include "platform/Types.h"

class MapArea {
 public:
  MapArea(Hash areaId, const char* name);

  Hash getAreaId() const { return areaId; }
  Hash getParentAreaId() const { return parentAreaId; }
  Vector3 getCentre() const { return centre; }
  float getRadius() const { return radius; }
  const char* getName() const { return name; }
  const char* getGangName() const { return gangName; }
  const std::vector<Vector3>& getSpawnPoints() const { return spawnPoints; }
  const std::vector<const char*>& getGangModels() const { return gangModels; }

  // A spawn point at least minDistance from fromPosition, or (0, 0, 0) when
  // none is that far.
  Vector3 getRandomSpawnPoint(const Vector3& fromPosition, float minDistance) const;
  // A model of the town's gang, or null for a town without a gang: the
  // caller spawns nothing then.
  const char* getRandomGangModel() const;

  // Only the registry's builder uses these.
  void setParentAreaId(Hash id) { parentAreaId = id; }
  void setCentre(const Vector3& position) { centre = position; }
  void setRadius(float metres) { radius = metres; }
  void setGangName(const char* text) { gangName = text; }
  void addGangModel(const char* model) { gangModels.push_back(model); }
  void addSpawnPoint(const Vector3& position) { spawnPoints.push_back(position); }

 private:
  Hash areaId;
  Hash parentAreaId;
  Vector3 centre;
  float radius = 0.0f;
  const char* name;
  const char* gangName = nullptr;
  std::vector<Vector3> spawnPoints;
  std::vector<const char*> gangModels;
};
