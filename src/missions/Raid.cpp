#include "missions/Raid.h"

#include <algorithm>
#include <limits>
#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "frame/PassWait.h"
#include "missions/BaseMissionProcessor.h"
#include "missions/DevTools.h"
#include "platform/Natives.h"
#include "toolkit/Blips.h"
#include "toolkit/GameUtils.h"
#include "world/MapArea.h"
#include "world/MapAreas.h"
#include "world/WorldGlobals.h"

namespace {

constexpr Hash debugMarkerStyle = 0xB04092F8;
constexpr float lostRiderDistance = 200.0f;

float readFloat(const DictDataFile* config, const char* key, float fallback) {
  return config ? config->getFloat(key, fallback) : fallback;
}

int32_t readInt(const DictDataFile* config, const char* key, int32_t fallback) {
  return config ? config->getInt(key, fallback) : fallback;
}

// From min to max, both included; the bound past max is taken in 64 bits so
// that the largest 32-bit count does not wrap.
int32_t drawInclusive(int32_t min, int32_t max) {
  int64_t upper = std::min<int64_t>(static_cast<int64_t>(max) + 1, std::numeric_limits<int32_t>::max());
  return randomInt(min, static_cast<int32_t>(upper));
}

void log(const RaidParty& party, const std::string& text) { Logger::log(std::string(party.missionName) + text); }

// One rider on a horse of its own near the node. A horse or rider the game
// did not make is left out; a horse without its rider is still the
// mission's to hand back.
void spawnRider(const RaidParty& party, const MapArea& town, const Vector3& node) {
  Vector3 position = randomPointOnCircle(node, static_cast<float>(randomInt(1, 6)), false);
  Ped horse = spawnRandomHorse(position);
  if (horse == 0) return;
  party.mission->trackEntity(horse);
  const char* model = town.getRandomGangModel();
  if (!model) return;
  Ped rider = createPedOnMount(joaat(model), horse, -1);
  if (rider == 0) return;
  party.mission->trackEntity(rider);
  party.enemies->push_back(rider);
  SET_PED_OPTION_B(rider, true);
  SET_PED_CONFIG_FLAG(rider, 6, true);
  SET_DECOR_INT(rider, "honor_override", 0);
  waitInPass(50);
  TASK_COMBAT_PED(rider, playerPed, 0, 16);
}

}  // namespace

namespace Raid {

bool start(const RaidParty& party, Vehicle wagon, float distanceFromDestination) {
  const RaidKeys& k = party.keys;
  float min = readFloat(party.config, k.minSpawnDistanceKey, k.minSpawnDistanceDefault);
  float max = readFloat(party.config, k.maxSpawnDistanceKey, k.maxSpawnDistanceDefault);
  Vector3 wagonPosition = getEntityPosition(wagon);
  Vector3 behind = wagonPosition + getForwardVector(wagon) * (-0.5f * (min + max));
  Vector3 node = findNearestRoadNode(behind);
  if (node.isZero()) {
    if (DevTools::isDebugOn()) {
      log(party, ": failed to start raid - could not find spawn coords near: " + vector3ToString(wagonPosition));
    }
    return false;
  }
  float d = distancePointToEntity(node, wagon);
  if (!(d >= min && d <= max)) {
    if (DevTools::isDebugOn()) {
      log(party, ": found spawn coords but they are out of range. distance from wagon: " + formatFixed(d));
    }
    return false;
  }
  int32_t count = drawInclusive(readInt(party.config, k.minEnemiesKey, k.minEnemiesDefault),
                                readInt(party.config, k.maxEnemiesKey, k.maxEnemiesDefault));
  MapArea* town = mapAreas ? mapAreas->findNearestArea(wagonPosition, true) : nullptr;
  // A town without a gang sends nobody; a raid may still come near another.
  if (!town || town->getGangModels().empty()) {
    if (DevTools::isDebugOn()) {
      log(party, ": failed to start raid - no gang rides near: " + vector3ToString(wagonPosition));
    }
    return false;
  }
  // Marked only for a raid that comes: the missions try again every pass,
  // and a marker per try would pile up on the map.
  if (DevTools::isDebugOn() && party.debugMarkers) {
    party.debugMarkers->push_back(createCoordsBlip(node, debugMarkerStyle, 0));
  }
  log(party, ": starting raid. distance from destination: " + formatFixed(distanceFromDestination) +
                 " enemies distance from player: " + formatFixed(d) + " number of enemies: " + std::to_string(count));
  for (int32_t i = 0; i < count; ++i) spawnRider(party, *town, node);
  waitInPass(200);
  return true;
}

size_t dropGoneRiders(const RaidParty& party) {
  std::vector<Ped>& enemies = *party.enemies;
  for (size_t i = 0; i < enemies.size();) {
    Ped rider = enemies[i];
    bool dead = IS_ENTITY_DEAD(rider);
    if (!dead && !(distanceBetweenEntities(rider, playerPed) > lostRiderDistance)) {
      ++i;
      continue;
    }
    if (!dead) CLEAR_PED_TASKS(rider, false, false);
    party.mission->untrackEntity(rider);
    RELEASE_ENTITY(&rider);
    enemies.erase(enemies.begin() + static_cast<std::ptrdiff_t>(i));
    log(party, ": enemy killed / lost. left: " + std::to_string(enemies.size()));
  }
  return enemies.size();
}

}  // namespace Raid
