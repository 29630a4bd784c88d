// The wanted flag, the targeted entity, entity models and whether a ped
// flees, which the payment collection asks about.
#include "sim/Sim.h"

namespace sim {

namespace {

bool isPed(const EntityWorld& ew, Entity e) {
  const SimEntity* s = ew.find(e);
  return s && s->kind == EntityKind::Ped;
}

}  // namespace

void registerPaymentNatives(Sim& sim) {
  NativeRegistry& n = sim.natives;
  EntityWorld& ew = sim.world.entities;
  PaymentWorld& pw = sim.world.payments;

  // The stand-in has one player, id 0.
  n.on(IS_PLAYER_WANTED, [&pw](int32_t player) { return player == 0 && pw.wanted; });
  // A target that is gone is no target.
  n.on(GET_PLAYER_TARGETED_ENTITY, [&ew, &pw](int32_t player, Entity* target) {
    bool targeting = player == 0 && ew.exists(pw.targetedEntity);
    if (target) *target = targeting ? pw.targetedEntity : 0;
    return targeting;
  });
  n.on(GET_ENTITY_MODEL, [&ew](Entity e) -> Hash {
    const SimEntity* s = ew.find(e);
    return s ? s->model : 0;
  });
  // The game's IS_PED_FLEEING: at a flee task, or fleeing on its own.
  n.on(IS_PED_STATE_F, [&sim, &ew, &pw](Ped ped) {
    return isPed(ew, ped) && (pw.fleeingOnItsOwn.count(ped) != 0 || pedAtFleeTask(sim.world, ped));
  });
}

}  // namespace sim
