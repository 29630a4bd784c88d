/*
 * Answers what state a ped is in and what the player's screen shows, by joining the entity table
 * with the traffic, add-on, poster and player parts of the world. All of it only reads, except
 * putOnMount, which seats a rider. Entries can outlast what they describe, so the queries also
 * check that the entity exists, the frame is current or the flag is set.
 */
#include "sim/world/PlayerWorld.h"

#include <cstdio>

#include "sim/World.h"

namespace sim {

// A mount that no longer exists doesn't count, so a ped whose horse was deleted is on foot. A
// handle that is no ped gives false.
bool pedOnFoot(const World& world, Ped ped) {
  const SimEntity* e = world.entities.find(ped);
  if (!e || e->kind != EntityKind::Ped) return false;
  return !world.entities.exists(e->mount) && vehicleOf(world, ped) == 0;
}

// An entry alone isn't enough: the ped must be alive and the interaction in its holding state.
bool pedInItemInteraction(const World& world, Ped ped) {
  const SimEntity* e = world.entities.find(ped);
  auto it = world.posters.interactions.find(ped);
  return e && e->alive && it != world.posters.interactions.end() && it->second.holding;
}

// An unknown handle gives false, so false doesn't prove that the ped lives.
bool pedDeadOrDying(const World& world, Ped ped) {
  const SimEntity* e = world.entities.find(ped);
  return e && e->kind == EntityKind::Ped && !e->alive;
}

// All checks come before the first change, so a refused call leaves the rider as he was. The mount
// must be another ped and alive.
bool putOnMount(World& world, Ped ped, Ped mount) {
  SimEntity* rider = world.entities.find(ped);
  const SimEntity* horse = world.entities.find(mount);
  if (ped == mount || !rider || !horse || rider->kind != EntityKind::Ped || horse->kind != EntityKind::Ped ||
      !horse->alive) {
    return false;
  }
  // The old seat is given up before the new mount is set, so the ped isn't left in two places.
  unseatPed(world, ped);
  rider->mount = mount;
  rider->position = horse->position;
  return true;
}

namespace {

std::string entityName(const World& world, Entity e) {
  const SimEntity* s = world.entities.find(e);
  if (!s) return std::to_string(e) + " (gone)";
  auto named = world.assets.modelNames.find(s->model);
  return std::to_string(e) + " (" +
         (named != world.assets.modelNames.end() ? named->second : hashName(world, s->model)) + ")";
}

}  // namespace

// Gathers one line for each thing still in force on the player, in a fixed order. Some come from
// the whole world, not his ped: control, cinematic mode, HUD contexts and the wanted level limit.
// Without a player ped the list is empty.
std::vector<std::string> leftOnPlayer(const World& world) {
  std::vector<std::string> out;
  const Ped ped = world.playerPed;
  const SimEntity* p = world.entities.find(ped);
  if (!p) return out;
  auto orders = world.traffic.orders.find(ped);
  // An entry may have no current order, so now() is tested before it is read.
  if (orders != world.traffic.orders.end() && orders->second.now()) {
    out.push_back("task: " + trafficTaskText(*orders->second.now()));
  }
  auto scenario = world.addon.tasks.find(ped);
  if (scenario != world.addon.tasks.end() && scenario->second.kind != PedTaskKind::None) {
    // A task can carry scenario 0, which has no name to look up.
    std::string name = scenario->second.scenario ? scenarioName(world, scenario->second.scenario) : "the nearest one";
    out.push_back("task: scenario " + name);
  }
  if (pedInItemInteraction(world, ped)) out.push_back("task: item interaction");
  if (world.entities.exists(p->mount)) out.push_back("rides " + entityName(world, p->mount));
  if (p->invincible) out.push_back("invincible");
  if (world.addon.playerOptionA == 1) out.push_back("everyone ignores him");
  auto rate = world.addon.moveRate.find(ped);
  if (rate != world.addon.moveRate.end()) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "move rate capped at %.2f", rate->second);
    out.push_back(buf);
  }
  auto base = world.addon.moveStyleBase.find(ped);
  if (base != world.addon.moveStyleBase.end()) out.push_back("move style " + base->second);
  auto walk = world.addon.walkStyle.find(ped);
  if (walk != world.addon.walkStyle.end()) out.push_back("walk style " + walk->second);
  if (!world.player.control) out.push_back("control taken");
  auto board = world.posters.blackboards.find(ped);
  if (board != world.posters.blackboards.end()) {
    for (const auto& [name, b] : board->second) {
      out.push_back("blackboard " + name + " = " + (b.value ? "true" : "false") + (b.forGood ? ", no expiry" : ""));
    }
  }
  if (world.addon.cinematicMode) out.push_back("cinematic mode on");
  for (Hash context : world.addon.hudContexts) out.push_back("HUD context " + hashName(world, context) + " on");
  if (!world.frame.gameValuesA.empty()) {
    // Only the last of the values is reported.
    out.push_back("max wanted level " + std::to_string(world.frame.gameValuesA.back()));
  }
  const SimEntity* horse = world.entities.find(world.addon.playerLinkedEntity);
  if (horse && horse->invincible) out.push_back("horse " + entityName(world, horse->handle) + " invincible");
  for (Hash item : p->components) out.push_back("wears " + hashName(world, item));
  auto owned = world.traffic.owned.find(ped);
  if (owned != world.traffic.owned.end() && world.entities.exists(owned->second)) {
    out.push_back("owns vehicle " + entityName(world, owned->second));
  }
  return out;
}

// A group counts as shown only if its entry was written in the current frame. Older entries stay
// in the map and give null here.
const ShownPromptGroup* shownGroup(const World& world, uint32_t group) {
  auto it = world.player.groupsShown.find(group);
  if (it == world.player.groupsShown.end() || it->second.frame != world.clocks.frame) return nullptr;
  return &it->second;
}

// Titles needn't be unique; the first match in the map's order answers.
const ShownPromptGroup* shownGroupTitled(const World& world, const std::string& title) {
  for (const auto& [group, shown] : world.player.groupsShown) {
    if (shown.frame == world.clocks.frame && shown.title == title) return &shown;
  }
  return nullptr;
}

// With the entity mask off nothing is seen, though the highlights stay recorded.
std::vector<Entity> shownHighlights(const World& world) {
  std::vector<Entity> out;
  if (!world.player.entityMaskOn) return out;
  for (const auto& [e, h] : world.player.highlights) out.push_back(e);
  return out;
}

// An entry can remain with its active flag off, so finding the name isn't enough.
bool effectActive(const World& world, const std::string& name) {
  auto it = world.player.effects.find(name);
  return it != world.player.effects.end() && it->second.active;
}

}  // namespace sim
