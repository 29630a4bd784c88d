#include "world/MapAreaWatcher.h"

#include <algorithm>

#include "toolkit/GameUtils.h"

MapAreaWatcher::MapAreaWatcher(uint32_t zoneType, float intervalMs) : intervalMs(intervalMs), zoneType(zoneType) {}

void MapAreaWatcher::subscribe(EventsSubscriber<MapAreaChangeData*>* subscriber) {
  if (!subscriber) return;
  if (std::find(subscribers.begin(), subscribers.end(), subscriber) != subscribers.end()) return;
  subscribers.push_back(subscriber);
}

void MapAreaWatcher::update() {
  // Signed, so a game timer that reads less than at the last check waits
  // until it has passed that check by the interval.
  float elapsed = static_cast<float>(static_cast<int32_t>(timer.elapsedMs()));
  if (!(elapsed >= intervalMs)) return;
  timer.restart();

  previousArea = currentArea;
  currentArea = getZoneAt(getPlayerPosition(), static_cast<int32_t>(zoneType));
  if (previousArea == currentArea) return;

  // On the stack: the record goes when the last subscriber returns, by an
  // exception too. By index, so a subscriber added meanwhile breaks nothing.
  MapAreaChangeData change;
  change.leftAreaId = previousArea;
  change.enteredAreaId = currentArea;
  change.zoneType = zoneType;
  change.playerPosition = getPlayerPosition();
  for (size_t i = 0; i < subscribers.size(); ++i) subscribers[i]->onEvent(&change);
}
