/*
 * Applies hits and deaths to entities and tells animals from other peds by their model.
 * addWildlifeCatalogue fills the model table that isAnimal reads, so until it has run
 * livingAnimals finds nothing. A hit through damageEntity changes health, sends the game's event
 * and is logged, while killing or reviving the player changes only his life and health.
 */
#include "sim/world/WildlifeWorld.h"

#include "sim/Sim.h"
#include "sim/World.h"

namespace sim {

namespace {

struct Kind {
  const char* type;
  const char* name;
  std::vector<const char*> models;
};

const std::vector<Kind>& kinds() {
  static const std::vector<Kind> all = {
      {"AT_FOX", "Fox", {"a_c_fox_01"}},
      {"AT_COYOTE", "Coyote", {"a_c_coyote_01"}},
      {"AT_BOAR", "Boar", {"a_c_boar_01"}},
      {"AT_GATOR", "Alligator", {"a_c_alligator_01", "a_c_alligator_02", "a_c_alligator_03"}},
  };
  return all;
}

// The game's own damage event carries nine cells; the first three are used.
constexpr size_t damageCells = 9;

}  // namespace

void addWildlifeCatalogue(World& w) {
  for (const Kind& k : kinds()) {
    Hash type = gameHash(k.type);
    w.wildlife.displayTexts[type] = k.name;
    // emplace keeps a name already recorded for this hash, whereas the display texts are
    // overwritten.
    w.ui.hashNames.emplace(type, k.type);
    for (const char* model : k.models) {
      w.wildlife.animalTypeOfModel[gameHash(model)] = type;
      w.wildlife.displayTexts[gameHash(model)] = k.name;
    }
  }
}

bool isAnimal(const World& w, const SimEntity& e) {
  return e.kind == EntityKind::Ped && w.wildlife.animalTypeOfModel.count(e.model) != 0;
}

bool pedInWrithe(const World& w, Entity entity) {
  const SimEntity* e = w.entities.find(entity);
  return e && e->alive && e->kind == EntityKind::Ped && !isAnimal(w, *e) && w.wildlife.writhing.count(entity) != 0;
}

std::vector<Entity> livingAnimals(const World& w, bool ownedByPlugin) {
  std::vector<Entity> out;
  for (const auto& [handle, e] : w.entities.all) {
    if (e.alive && isAnimal(w, e) && (!ownedByPlugin || e.scriptOwned)) out.push_back(handle);
  }
  return out;
}

bool damageEntity(World& w, Entity victim, Entity attacker, bool fatal) {
  SimEntity* e = w.entities.find(victim);
  if (e && e->invincible) {
    // The hit is still logged, marked unhurt, but no event goes out.
    w.wildlife.damage.push_back({victim, attacker, fatal, w.clocks.frame, true});
    return false;
  }
  // A victim that is dead or not found loses no health, yet the event and the log entry below
  // still follow and the result is true.
  if (e && e->alive) {
    // A hit that is not fatal takes 10 but leaves at least 1: 100 becomes 90, and 10 becomes 1.
    e->health = fatal ? 0 : (e->health > 10 ? e->health - 10 : 1);
    if (fatal) {
      e->alive = false;
      w.wildlife.writhing.erase(victim);
    }
  }
  std::vector<uint32_t> cells(damageCells, 0);
  cells[0] = victim;
  cells[1] = attacker;
  // The weapon cell is filled only when the player attacks; for other attackers it is 0.
  cells[2] = attacker == w.playerPed ? gameHash("WEAPON_REPEATER_CARBINE") : 0;
  GameEvent event = gameEvent(0, gameHash("EVENT_ENTITY_DAMAGED"), cells);
  event.sender = "game";
  event.frame = w.clocks.frame;
  w.events.deliver(std::move(event));
  w.wildlife.damage.push_back({victim, attacker, fatal, w.clocks.frame});
  return true;
}

bool killPlayer(World& w) {
  SimEntity* p = w.entities.find(w.playerPed);
  // This test is the only difference from killPlayerRegardless, which does the rest.
  if (!p || p->invincible) return false;
  killPlayerRegardless(w);
  return true;
}

void killPlayerRegardless(World& w) {
  if (SimEntity* p = w.entities.find(w.playerPed)) {
    p->alive = false;
    p->health = 0;
  }
}

void respawnPlayer(World& w) {
  if (SimEntity* p = w.entities.find(w.playerPed)) {
    p->alive = true;
    p->health = 100;
  }
}

}  // namespace sim
