#pragma once
// Tells its subscribers when the player moves from one zone of a type to
// another: into a town, out of one, or straight from one into the next.
#include <cstdint>
#include <vector>

#include "frame/GameTimer.h"
#include "platform/Types.h"
#include "world/EventsSubscriber.h"

// One change, valid only during the subscribers' calls.
struct MapAreaChangeData {
  Hash leftAreaId = 0;     // 0: the player was in no zone of the type
  Hash enteredAreaId = 0;  // 0: the player is in no zone of the type
  uint32_t zoneType = 0;
  Vector3 playerPosition;
};

class MapAreaWatcher {
 public:
  MapAreaWatcher(uint32_t zoneType, float intervalMs);

  // Not owned; a subscriber added twice is told once.
  void subscribe(EventsSubscriber<MapAreaChangeData*>* subscriber);
  // Once per pass: looks the zone up when the interval has passed since the
  // last look and tells the subscribers when it changed.
  void update();

 private:
  // Told in the order they subscribed.
  std::vector<EventsSubscriber<MapAreaChangeData*>*> subscribers;
  float intervalMs;
  uint32_t zoneType;
  Hash previousArea = 0;
  Hash currentArea = 0;
  GameTimer timer;
};
