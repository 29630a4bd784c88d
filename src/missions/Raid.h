#pragma once
// The raid on a wagon, shared by the jobs that drive one: riders of the
// nearest town's gang come on horseback from a road behind the wagon and
// attack the player; the raid lasts while any of them is alive and near.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Types.h"

class BaseMissionProcessor;
class DictDataFile;

// The keys a job's configuration names its raid with, and their defaults.
struct RaidKeys {
  const char* minSpawnDistanceKey = "raid.min_spawn_distance";
  float minSpawnDistanceDefault = 50.0f;
  const char* maxSpawnDistanceKey = "raid.max_spawn_distance";
  float maxSpawnDistanceDefault = 70.0f;
  const char* minEnemiesKey;
  int32_t minEnemiesDefault;
  const char* maxEnemiesKey;
  int32_t maxEnemiesDefault;
};

// One mission's raid: whose name its log lines carry, where its keys are
// read, and the lists it fills.
struct RaidParty {
  const char* missionName;
  DictDataFile* config;  // null reads every default
  RaidKeys keys;
  // The mission that tracks the horses and riders it spawns.
  BaseMissionProcessor* mission;
  // The riders still in play.
  std::vector<Ped>* enemies;
  // Debug markers of the spawn node, removed with the mission's blips.
  std::vector<Blip>* debugMarkers;
};

namespace Raid {

// Spawns the riders near a road node behind the wagon. False, with nothing
// spawned, when no node lies in range or no gang rides near the wagon; the
// caller tries again in a later pass.
bool start(const RaidParty& party, Vehicle wagon, float distanceFromDestination);
// Hands back the riders that are dead or farther than 200.0 from the
// player, and says how many are left.
size_t dropGoneRiders(const RaidParty& party);

}  // namespace Raid
