#pragma once
// The stand-in world's part that the wildlife natives read and change: the
// animal kind of each model, the names the game shows for hashes, the dead
// and what the game reports of damage, and the player's death.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;
struct SimEntity;

struct WildlifeWorld {
  // The game's animal type (the hash of "AT_FOX" and the like) of a ped of
  // each model; a model not listed has none.
  std::map<Hash, Hash> animalTypeOfModel;
  // What GET_HASH_DISPLAY_TEXT gives for a hash; an unknown hash gives "".
  std::map<Hash, std::string> displayTexts;
  // Peds lying wounded and writhing, which IS_ENTITY_STATE_A (the game's
  // IS_PED_IN_WRITHE) reads while they live; never an animal. Death ends it.
  std::set<Entity> writhing;
  // The next placements on the ground that fail, whatever the ground.
  int32_t placementFailures = 0;
  // Damage done, oldest first: victim, attacker, fatal, and whether an
  // invincible victim took it unhurt.
  struct Damage {
    Entity victim;
    Entity attacker;
    bool fatal;
    uint64_t frame;
    bool unhurt = false;
  };
  std::vector<Damage> damage;
};

// The kinds the game knows, with their models and the names it shows.
void addWildlifeCatalogue(World& world);
bool isAnimal(const World& world, const SimEntity& entity);
// IS_PED_IN_WRITHE: a living ped, no animal, that writhes on the ground.
bool pedInWrithe(const World& world, Entity entity);
// Living animals, lowest handle first; only those a plugin owns when asked.
std::vector<Entity> livingAnimals(const World& world, bool ownedByPlugin);
// A hit on the victim (gunfire, an animal, a fall): a fatal one kills it.
// The game reports each hit with one "EVENT_ENTITY_DAMAGED" on queue 0
// (victim, attacker, weapon), which readers see during the next frame. An
// invincible victim takes no harm and the game reports nothing; false then.
bool damageEntity(World& world, Entity victim, Entity attacker, bool fatal);
// The player's character takes a deadly hit: false when he is invincible
// and lives on.
bool killPlayer(World& world);
// The player's character dies whatever protects him.
void killPlayerRegardless(World& world);
void respawnPlayer(World& world);

}  // namespace sim
