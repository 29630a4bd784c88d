// Animals and their kinds, death, the damage the game reports, decorators
// as the counting reads them, placing on the ground and display texts.
#include <cstdio>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

void registerWildlifeNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  addWildlifeCatalogue(w);

  // IS_PLAYER_DEAD is answered with the add-on's natives, from the same
  // alive state of the player's ped that killPlayer and respawnPlayer set.
  // The game answers false for an entity that is not there.
  n.on(IS_ENTITY_DEAD, [&w](Entity entity) {
    const SimEntity* e = w.entities.find(entity);
    return e && !e->alive;
  });
  n.on(IS_ENTITY_STATE_A, [&w](Entity entity) { return pedInWrithe(w, entity); });
  n.on(GET_PED_ANIMAL_TYPE, [&w](Ped ped) -> Hash {
    const SimEntity* e = w.entities.find(ped);
    if (!e || e->kind != EntityKind::Ped) return 0;
    auto it = w.wildlife.animalTypeOfModel.find(e->model);
    return it == w.wildlife.animalTypeOfModel.end() ? 0 : it->second;
  });
  n.on(GET_HASH_DISPLAY_TEXT, [&w](Hash hash) -> const char* {
    static const std::string none;
    auto it = w.wildlife.displayTexts.find(hash);
    return it == w.wildlife.displayTexts.end() ? none.c_str() : it->second.c_str();
  });

  // The game's DECOR_GET_INT: the value, 0 when none is set.
  n.on(DECOR_EXISTS_ON_ENTITY, [&w](Entity entity, const char* name) -> int32_t {
    if (!name || entity == 0) return 0;
    auto it = w.decor.ints.find({entity, name});
    return it == w.decor.ints.end() ? 0 : it->second;
  });

  // Where a ground probe finds nothing, or while placements are set to fail,
  // the entity stays where it is.
  n.on(PLACE_ENTITY_ON_GROUND, [&w](Entity entity, bool) {
    SimEntity* e = w.entities.find(entity);
    if (!e) return false;
    if (w.wildlife.placementFailures > 0) {
      --w.wildlife.placementFailures;
      return false;
    }
    if (w.entities.ground.probeFailsAt(e->position.x, e->position.y)) return false;
    e->position.z = w.entities.ground.height;
    return true;
  });

  addReportSection([&w](std::FILE* out) {
    if (w.wildlife.damage.empty()) return;
    std::fprintf(out, "== damage ==\n");
    for (const WildlifeWorld::Damage& d : w.wildlife.damage) {
      const SimEntity* victim = w.entities.find(d.victim);
      std::string model = victim ? hashName(w, victim->model) : std::string("(gone)");
      auto named = w.assets.modelNames.find(victim ? victim->model : 0);
      if (named != w.assets.modelNames.end()) model = named->second;
      std::fprintf(out, "frame %llu: %u (%s) %s by %s%s\n", static_cast<unsigned long long>(d.frame), d.victim,
                   model.c_str(), d.fatal ? "killed" : "hit",
                   d.attacker == w.playerPed ? "the player" : std::to_string(d.attacker).c_str(),
                   d.unhurt ? ", unhurt: invincible" : "");
    }
  });
}

}  // namespace sim
