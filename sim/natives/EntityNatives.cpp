// Peds, vehicles and objects; positions, the ground and roads; the
// game's random numbers; the player's aim and cash.
#include <cmath>
#include <cstdio>
#include <limits>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

constexpr Hash unarmed = 0xA2719263;

// The lookup uses find, so asking about a model never adds a record for it; an unknown model
// simply counts as not loaded. Loading is judged against the current frame.
bool modelLoaded(const World& w, Hash h) {
  auto it = w.assets.models.find(h);
  return it != w.assets.models.end() && it->second.loaded(w.clocks.frame);
}

// The next forced value, when a scenario forced one; it must suit the call.
bool takeForced(RandomSource& r, bool isFloat, double min, double max, const char* native, double& value) {
  // With nothing forced the caller falls through to its own draw from the random source.
  if (r.forced.empty()) return false;
  RandomSource::Forced f = r.forced.front();
  // The value leaves the queue before it is checked, so each forced value serves one call.
  r.forced.pop_front();
  char buf[200];
  // The kind must match as well as the range: a scenario that forced 3 as an integer has its order
  // of calls wrong if a float draw comes next.
  if (f.isFloat != isFloat) {
    std::snprintf(buf, sizeof buf, "%s was called while the next forced random value, %g, is %s", native, f.value,
                  f.isFloat ? "a float" : "an integer");
    failRun(buf);
  }
  // The upper end is excluded: for (0, 10) a forced 9 passes and 10 does not. Where min is not
  // below max, as in (5, 5), only min itself passes.
  bool inRange = min < max ? f.value >= min && f.value < max : f.value == min;
  if (!inRange) {
    std::snprintf(buf, sizeof buf, "forced random value %g is outside the range of %s(%g, %g)", f.value, native, min,
                  max);
    failRun(buf);
  }
  value = f.value;
  return true;
}

// A change the game refuses is kept for the report and changes nothing.
bool refuseCash(EntityWorld& ew, CashChange change) {
  // The counter says how many of the coming changes are refused: at 2, the next two calls fail and
  // the third goes through.
  if (ew.cashRefusals <= 0) return false;
  --ew.cashRefusals;
  change.refused = true;
  ew.cashChanges.push_back(change);
  return true;
}

void registerPositionNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  EntityWorld& ew = w.entities;

  // Coordinates are widened to double before they are subtracted, so the difference is not rounded
  // to float. From (0, 0, 0) to (3, 4, 12) the result is 13 with useZ and 5 without.
  n.on(GET_DISTANCE_BETWEEN_COORDS, [](Vector3 a, Vector3 b, bool useZ) {
    double dx = static_cast<double>(a.x) - b.x, dy = static_cast<double>(a.y) - b.y;
    double dz = useZ ? static_cast<double>(a.z) - b.z : 0.0;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
  });
  // An unknown handle gives a default vector, so a caller can't tell a missing entity by the
  // return value alone; the same holds for the two natives after it.
  n.on(GET_ENTITY_COORDS, [&ew](Entity e, bool, bool) {
    const SimEntity* s = ew.find(e);
    return s ? s->position : Vector3();
  });
  n.on(GET_ENTITY_FORWARD_VECTOR, [&ew](Entity e) {
    const SimEntity* s = ew.find(e);
    return s ? s->forward() : Vector3();
  });
  n.on(GET_ENTITY_ROTATION, [&ew](Entity e, int32_t) {
    const SimEntity* s = ew.find(e);
    return s ? s->rotation : Vector3();
  });

  // A probe looks down from the point: it finds the ground below, not above.
  n.on(GET_GROUND_Z, [&ew](Vector3 p, float* out, bool) {
    // The ground has one height everywhere. At a height of 5, a point at 10 or at exactly 5 finds
    // it and a point at 4 does not; probeFailsAt can make the probe miss at a given x and y
    // whatever the z.
    bool found = !ew.ground.probeFailsAt(p.x, p.y) && p.z >= ew.ground.height;
    // The height is written on a miss too, as 0, so the caller is not left with an old one.
    if (out) *out = found ? ew.ground.height : 0.0f;
    return found;
  });
  n.on(GET_NEAREST_ROAD_NODE_WITH_HEADING, [&ew](Vector3 p, Vector3* node, float* heading, int32_t, float, int32_t) {
    const RoadNode* best = nullptr;
    double bestDistance = 0.0;
    // Squared distances order the nodes just as true distances would, so no root is taken. The
    // strict comparison keeps the earlier node when two are equally near.
    for (const RoadNode& r : ew.roadNodes) {
      double dx = r.position.x - p.x, dy = r.position.y - p.y, dz = r.position.z - p.z;
      double d = dx * dx + dy * dy + dz * dz;
      if (!best || d < bestDistance) best = &r, bestDistance = d;
    }
    // With no nodes at all the caller's node and heading stay untouched, unlike the ground probe,
    // which writes 0.
    if (!best) return false;
    if (node) *node = best->position;
    if (heading) *heading = best->heading;
    return true;
  });
}

// Both natives take from the same queue of forced values, so a scenario must force them in the
// order the calls come, integers and floats mixed.
void registerRandomNatives(Sim& sim) {
  NativeRegistry& n = sim.natives;
  RandomSource& r = sim.world.entities.random;
  n.on(GET_RANDOM_INT_IN_RANGE, [&r](int32_t min, int32_t max) {
    double forced = 0.0;
    // A double holds every 32-bit integer exactly, so the range and the forced value pass through
    // takeForced without loss.
    if (takeForced(r, false, min, max, "GET_RANDOM_INT_IN_RANGE", forced)) return static_cast<int32_t>(forced);
    return r.drawInt(min, max);
  });
  n.on(GET_RANDOM_FLOAT_IN_RANGE, [&r](float min, float max) {
    double forced = 0.0;
    if (takeForced(r, true, min, max, "GET_RANDOM_FLOAT_IN_RANGE", forced)) return static_cast<float>(forced);
    return r.drawFloat(min, max);
  });
}

void registerCreationNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  EntityWorld& ew = w.entities;

  // The game creates nothing from a model that is not loaded.
  n.on(CREATE_VEHICLE, [&sim, &w, &ew](Hash model, Vector3 p, float heading, bool, bool, bool, bool) -> Vehicle {
    // A handle of 0 stands for no entity. The four creation natives share this answer, so a script
    // that skips the wait for its model gets 0 back.
    if (!modelLoaded(w, model)) return 0;
    return ew.spawn(EntityKind::Vehicle, model, p, heading, sim.currentModule()).handle;
  });
  n.on(CREATE_PED, [&sim, &w, &ew](Hash model, Vector3 p, float heading, bool, bool, bool, bool) -> Ped {
    if (!modelLoaded(w, model)) return 0;
    SimEntity& ped = ew.spawn(EntityKind::Ped, model, p, heading, sim.currentModule());
    // A new ped has no outfit until SET_PED_OPTION_A or APPLY_PED_COMPONENT gives it one; the
    // report names the peds that are still unseen.
    ped.hasOutfit = false;
    return ped.handle;
  });
  n.on(CREATE_PED_ON_MOUNT, [&sim, &w, &ew](Ped mount, Hash model, int32_t seat, bool, bool, bool, bool) -> Ped {
    const SimEntity* m = ew.find(mount);
    if (!m || m->kind != EntityKind::Ped || !modelLoaded(w, model)) return 0;
    // The mount's position and heading are copied out first, so nothing reads through m once spawn
    // has added to the entities.
    Vector3 at = m->position;
    float heading = m->heading();
    SimEntity& rider = ew.spawn(EntityKind::Ped, model, at, heading, sim.currentModule());
    rider.mount = mount;
    rider.seat = seat;
    rider.hasOutfit = false;
    return rider.handle;
  });
  n.on(CREATE_OBJECT, [&sim, &w, &ew](Hash model, Vector3 p, bool, bool, bool physical, bool, bool) -> Object {
    if (!modelLoaded(w, model)) return 0;
    SimEntity& o = ew.spawn(EntityKind::Object, model, p, 0.0f, sim.currentModule());
    o.physical = physical;
    return o.handle;
  });

  // The game's SET_VEHICLE_ON_GROUND_PROPERLY and
  // PLACE_OBJECT_ON_GROUND_PROPERLY: true where a probe finds ground under it.
  auto onGround = [&ew](Entity handle, EntityKind kind) {
    // Only an entity of the expected kind is accepted: an object's handle passed to the vehicle
    // native gives false and changes nothing.
    SimEntity* e = ew.find(handle);
    if (!e || e->kind != kind) return false;
    bool found = !ew.ground.probeFailsAt(e->position.x, e->position.y) && e->position.z >= ew.ground.height;
    // The result is only recorded, and the entity is not moved. A later call that finds no ground
    // clears the flag again.
    e->placedOnGround = found;
    return found;
  };
  // The lambda is captured by value because onGround is a local that is gone when this function
  // returns; what it refers to, the entity world, belongs to sim.
  n.on(SET_VEHICLE_OPTION_A, [onGround](Vehicle v, bool) { return onGround(v, EntityKind::Vehicle); });
  n.on(SET_OBJECT_OPTION_A, [onGround](Object o, bool) { return onGround(o, EntityKind::Object); });
  // _SET_RANDOM_OUTFIT_VARIATION: the ped gets an outfit, and can be seen.
  n.on(SET_PED_OPTION_A, [&ew](Ped p, bool on) {
    SimEntity* e = ew.find(p);
    // Passing false does not take an outfit away again.
    if (e && e->kind == EntityKind::Ped && on) e->hasOutfit = true;
  });
  n.on(SET_PED_CONFIG_FLAG, [&ew](Ped p, int32_t flag, bool on) {
    if (SimEntity* e = ew.find(p)) e->configFlags[flag] = on;
  });
  n.on(APPLY_PED_COMPONENT, [&ew](Ped p, Hash component, bool, bool, bool) {
    SimEntity* e = ew.find(p);
    if (!e || e->kind != EntityKind::Ped) return;
    // Components are kept in the order applied, and one applied twice is listed twice.
    e->components.push_back(component);
    e->hasOutfit = true;
  });
  n.on(SET_ENTITY_HEADING, [&ew](Entity handle, float heading) {
    if (SimEntity* e = ew.find(handle)) ew.setHeading(*e, heading);
  });
  // The game's FREEZE_ENTITY_POSITION.
  n.on(SET_ENTITY_DYNAMIC, [&ew](Entity handle, bool on) {
    if (SimEntity* e = ew.find(handle)) e->frozen = on;
  });
  n.on(SET_ENTITY_VISIBLE, [&ew](Entity handle, bool on) {
    if (SimEntity* e = ew.find(handle)) e->visible = on;
  });

  n.on(RELEASE_ENTITY, [&ew](Entity* handle) {
    if (!handle) return;
    // The handle must be read before it is zeroed. It ends as 0 even when it named nothing,
    // whereas DELETE_ENTITY leaves a handle it refuses.
    ew.release(*handle);
    *handle = 0;
  });
  // Only an entity a script owns can be deleted; the game leaves the others,
  // and the caller's handle with them.
  n.on(DELETE_ENTITY, [&w, &ew](Entity* handle) {
    if (!handle) return;
    const SimEntity* e = ew.find(*handle);
    if (!e || !e->scriptOwned) return;
    deleteEntity(w, *handle);
    *handle = 0;
  });
}

void registerPlayerPedNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  EntityWorld& ew = w.entities;

  // An empty hand holds the game's unarmed weapon.
  n.on(GET_PED_WEAPON_IN_HAND, [&ew](Ped ped, Hash* weapon, int32_t, int32_t hand, bool) {
    const SimEntity* e = ew.find(ped);
    if (!e || e->kind != EntityKind::Ped || hand < 0 || hand > 1) return false;
    // The hand stores 0 when empty, which is also what SET_PED_CURRENT_WEAPON stores for the
    // unarmed weapon; here that 0 becomes the weapon's hash again. Hand 0 is the right and 1 the
    // left.
    if (weapon) *weapon = e->weaponInHand[hand] ? e->weaponInHand[hand] : unarmed;
    return true;
  });
  n.on(GET_PLAYER_ID, []() { return 0; });
  n.on(GET_PLAYER_AIMED_ENTITY, [&ew](int32_t player, Entity* target) {
    // The aimed entity may have been deleted since it was set, so its handle is checked on each
    // call.
    bool aiming = player == 0 && ew.exists(ew.aimedEntity);
    if (target) *target = aiming ? ew.aimedEntity : 0;
    return aiming;
  });

  // The game's increment and decrement of the cash balance: true when made.
  n.on(ADD_PLAYER_CASH, [&ew](int32_t cents, Hash reason) {
    // refuseCash has already logged the refused change, so nothing more is recorded here.
    if (refuseCash(ew, {cents, reason})) return false;
    ew.cashCents += cents;
    ew.cashChanges.push_back({cents, reason});
    return true;
  });
  n.on(GET_PLAYER_CASH, [&ew]() {
    // The native returns 32 bits, so a larger balance reads as 2147483647 cents instead of
    // wrapping to a negative number.
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(ew.cashCents > top ? top : ew.cashCents);
  });
  // The game's cash does not go below nothing.
  n.on(REMOVE_PLAYER_CASH, [&ew](int32_t cents) {
    if (refuseCash(ew, {-cents, 0})) return false;
    ew.cashCents -= cents;
    // The log keeps the amount asked for, not the amount taken: removing 500 from 300 leaves 0 and
    // logs -500, so the logged changes need not add up to the balance.
    if (ew.cashCents < 0) ew.cashCents = 0;
    ew.cashChanges.push_back({-cents, 0});
    return true;
  });

  addReportSection([&ew](std::FILE* out) {
    if (ew.cashChanges.empty()) return;
    std::fprintf(out, "== cash ==\n");
    for (const CashChange& c : ew.cashChanges) {
      // The sign is split off first because the remainder of a negative number is negative too.
      // The value is widened before it is negated, since the lowest 32-bit integer has no positive
      // counterpart. So -1234 prints as -$12.34 and 5 as +$0.05.
      int64_t abs = c.cents < 0 ? -static_cast<int64_t>(c.cents) : c.cents;
      std::fprintf(out, "%s$%lld.%02lld%s\n", c.cents < 0 ? "-" : "+", static_cast<long long>(abs / 100),
                   static_cast<long long>(abs % 100), c.refused ? " refused" : "");
    }
    std::fprintf(out, "now $%lld.%02lld\n", static_cast<long long>(ew.cashCents / 100),
                 static_cast<long long>(ew.cashCents % 100));
  });
  addReportSection([&ew](std::FILE* out) {
    for (const auto& [handle, e] : ew.all) {
      if (!e.seen()) std::fprintf(out, "ped %u of %s: no outfit: not seen\n", handle, e.owner.c_str());
    }
  });
}

}  // namespace

void registerEntityNatives(Sim& sim) {
  World& w = sim.world;
  // The player's ped must be in the entity world under its own handle, or natives that look it up
  // with find would treat the player as missing.
  w.entities.addPlayer(w.playerPed, gameHash("player_zero"), Vector3(1000.0f, 1000.0f, 0.0f));
  registerPositionNatives(sim);
  registerRandomNatives(sim);
  registerCreationNatives(sim);
  registerPlayerPedNatives(sim);
}

}  // namespace sim
