#pragma once
// The town registry: the ten towns by area id, the zones that stand for a
// town, and the stations. Built once at start-up, on the script thread (the
// station keys come from the game's string hash), and read-only after.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/Types.h"
#include "world/MapArea.h"

class PaymentLocations;
class PlacesCollection;

class MapAreas {
 public:
  explicit MapAreas(PaymentLocations* paymentLocations);
  MapAreas(PlacesCollection* places, PaymentLocations* paymentLocations);
  MapAreas(const MapAreas&) = delete;
  MapAreas& operator=(const MapAreas&) = delete;

  // The town of a town's own id or of a zone that stands for it; null for
  // any other id.
  MapArea* findArea(int32_t areaId) const;
  // The town whose centre lies nearest (null when every centre is 9999 or
  // more away); with followParent, the town it counts as part of.
  MapArea* findNearestArea(const Vector3& position, bool followParent) const;
  // (0, 0, 0) for a hash that names no station.
  Vector3 getStationPosition(int32_t nameHash) const;

  // Not owned; the payment collection reaches the locations through here.
  PaymentLocations* const paymentLocations;

 private:
  void build();

  PlacesCollection* places;
  std::vector<std::unique_ptr<MapArea>> records;
  // Keys compare as signed numbers, the order findNearestArea walks in.
  std::map<int32_t, MapArea*> areasByZone;
  std::map<int32_t, Vector3> stations;
};
