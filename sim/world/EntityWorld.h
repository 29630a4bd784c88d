#pragma once
// The stand-in world's part that the entity natives read and change: peds,
// vehicles and objects, the game's random generator, the ground, road nodes,
// what the player aims at, and the player's cash.
#include <cstdint>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;

enum class EntityKind { Ped, Vehicle, Object };
const char* entityKindName(EntityKind kind);

struct SimEntity {
  Entity handle = 0;
  EntityKind kind = EntityKind::Ped;
  Hash model = 0;
  Vector3 position;
  // Degrees: x pitch, y roll, z yaw. The yaw is the heading, 0 to 360,
  // counter-clockwise from north (+y).
  Vector3 rotation;
  bool alive = true;
  int32_t health = 100;
  // SET_ENTITY_FLAG_A, the game's SET_ENTITY_INVINCIBLE: no damage harms it.
  bool invincible = false;
  bool visible = true;
  // CREATE_OBJECT's dynamic flag: the object takes part in physics.
  bool physical = true;
  // SET_ENTITY_DYNAMIC, the game's FREEZE_ENTITY_POSITION: it stays where it
  // was put.
  bool frozen = false;
  // Put on the ground by the game's "on the ground properly" natives; the
  // flat ground of the stand-in only answers probes, so it stays where the
  // plugin put it, which the plugins take from the map.
  bool placedOnGround = false;
  // A ped the game makes for a script has no outfit, and is not seen, until
  // one is set (SET_PED_OPTION_A, APPLY_PED_COMPONENT). The game's own peds
  // are dressed.
  bool hasOutfit = true;
  // A mission entity belongs to the script that made it until it is released
  // to the game or deleted.
  bool scriptOwned = false;
  std::string owner;              // the module that created it
  Hash weaponInHand[2] = {0, 0};  // right, left; 0 an empty hand
  Entity mount = 0;
  int32_t seat = 0;
  std::vector<Hash> components;
  std::map<int32_t, bool> configFlags;

  float heading() const { return rotation.z; }
  // What the player can see of it: a ped needs an outfit.
  bool seen() const { return kind != EntityKind::Ped || hasOutfit; }
  Vector3 forward() const;
};

// The game's generator: seeded, and a scenario may force the next values.
struct RandomSource {
  struct Forced {
    bool isFloat = false;
    double value = 0.0;
  };
  std::mt19937 engine{1};
  std::deque<Forced> forced;

  void seed(uint32_t value) { engine.seed(value); }
  void forceInt(int32_t value) { forced.push_back({false, static_cast<double>(value)}); }
  void forceFloat(float value) { forced.push_back({true, static_cast<double>(value)}); }
  // Unforced draws; min when the range is empty.
  int32_t drawInt(int32_t min, int32_t max);
  float drawFloat(float min, float max);
};

struct GroundModel {
  // A flat ground everywhere.
  float height = 0.0f;
  // Circles (x, y, radius) where a probe finds nothing; a negative radius
  // covers the whole map.
  struct Area {
    float x, y, radius;
  };
  std::vector<Area> probeFails;
  bool probeFailsAt(float x, float y) const;
};

struct RoadNode {
  Vector3 position;
  float heading = 0.0f;
};

struct CashChange {
  int32_t cents;         // negative for a removal
  Hash reason;           // 0 for a removal
  bool refused = false;  // the game refused it: the cash stayed as it was
};

struct EntityWorld {
  // Live entities by handle; a handle is never given out twice.
  std::map<Entity, SimEntity> all;
  Entity nextHandle = 0x1000;

  RandomSource random;
  GroundModel ground;
  std::vector<RoadNode> roadNodes;
  Entity aimedEntity = 0;

  int64_t cashCents = 0;
  std::vector<CashChange> cashChanges;
  // The next changes of the cash the game refuses (a state that bars money,
  // say): their natives return false and change nothing.
  int32_t cashRefusals = 0;

  // Null for 0 and for a handle that is gone.
  SimEntity* find(Entity handle);
  const SimEntity* find(Entity handle) const;
  bool exists(Entity handle) const { return find(handle) != nullptr; }
  // A new entity facing `heading`; owned by `owner` when it is not empty.
  SimEntity& spawn(EntityKind kind, Hash model, const Vector3& position, float heading, const std::string& owner);
  // The player's ped, under the world's player handle.
  void addPlayer(Ped handle, Hash model, const Vector3& position);
  void setHeading(SimEntity& e, float heading);
  // Hands the entity to the game: it stays but no script owns it.
  void release(Entity handle);
  size_t scriptOwnedCount(EntityKind kind) const;
};

// Removes the entity from the world, with its blips.
void deleteEntity(World& world, Entity handle);

}  // namespace sim
