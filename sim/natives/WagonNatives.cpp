// The wagon protection job's natives: the cargo wagon and whose it is, its
// driver's name and tasks, halting and driving; and the game's models the
// job asks for.
#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

// The supply wagons the game knows only by their hashes, and the driver.
void addWagonCatalogue(World& w) {
  for (Hash wagon : {0x5F27ED25u, 0x9735A3CFu, 0xEF1F4829u, 0x9780442Fu, 0x9A308177u, 0x310A4F8Bu, 0x08FF91EDu,
                     0x6FBDD4B8u, 0x61EC29C0u}) {
    Loadable& m = w.assets.models[wagon];
    m.valid = true;
    m.delayFrames = 3;
  }
  addModel(w, "a_m_m_htlroughtravellers_01", 3);
}

void registerWagonVehicleNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  WagonWorld& wagons = w.wagons;

  n.on(SET_VEHICLE_CARGO_PROPSET, [&w, &wagons](Vehicle v, Hash propset) {
    if (!findVehicleState(w, v)) failRun("SET_VEHICLE_CARGO_PROPSET on no vehicle");
    wagons.cargo[v] = propset;
  });
  // The game's SET_VEHICLE_EXCLUSIVE_DRIVER: nobody else takes seat -1.
  n.on(LINK_VEHICLE_TO_PED, [&w](Vehicle v, Ped p, int32_t) {
    if (v == 0) failRun("LINK_VEHICLE_TO_PED with no vehicle");
    if (VehicleState* state = vehicleState(w, v)) state->exclusiveDriver = p;
  });
  // SET_VEHICLE_UNDRIVEABLE: whole, but IS_VEHICLE_DRIVABLE reads false.
  n.on(SET_VEHICLE_OPTION_B, [&w](Vehicle v, bool on) {
    if (VehicleState* state = vehicleState(w, v)) state->undriveable = on;
  });
  // _REMOVE_VEHICLE_PROP_SETS: the load comes off the wagon.
  n.on(VEHICLE_CLEANUP_CALL_A, [&wagons](Vehicle v) { wagons.loadRemoved.insert(v); });
  n.on(GET_ENTITY_HEADING, [&w](Entity e) {
    const SimEntity* s = w.entities.find(e);
    return s ? s->heading() : 0.0f;
  });
  n.on(IS_VEHICLE_HALTED, [&wagons](Vehicle v) { return wagons.halted.count(v) != 0; });
  n.on(STOP_VEHICLE_HALT, [&wagons](Vehicle v) { wagons.halted.erase(v); });
  n.on(BRING_VEHICLE_TO_HALT, [&w, &wagons](Vehicle v, float, int32_t, bool) {
    if (!findVehicleState(w, v)) return;
    wagons.halted.insert(v);
  });
}

void registerWagonPedNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  WagonWorld& wagons = w.wagons;

  // _HIDE_PED_WEAPONS and TASK_CLEAR_LOOK_AT.
  n.on(SET_PED_OPTION_C, [&w, &wagons](Ped p, int32_t, bool) {
    if (w.entities.exists(p)) wagons.weaponsHidden.insert(p);
  });
  n.on(SET_PED_OPTION_D, [&wagons](Ped p) { wagons.lookingAt.erase(p); });
  n.on(SET_PED_DISPLAY_NAME, [&w, &wagons](Ped p, const char* name) {
    if (!w.entities.exists(p)) return;
    wagons.displayNames[p] = name ? name : "";
  });
  // The game warps the ped onto the seat when it is free.
  n.on(SET_PED_INTO_VEHICLE, [&w](Ped p, Vehicle v, int32_t seat) { seatPed(w, p, v, seat); });
  n.on(GET_VEHICLE_PED_IS_ENTERING, [&w](Ped p) -> Vehicle {
    auto it = w.traffic.orders.find(p);
    if (it == w.traffic.orders.end()) return 0;
    const TrafficTask* t = it->second.now();
    return t && t->kind == TrafficTaskKind::EnterVehicle ? t->target : 0;
  });
  n.on(TASK_DRIVE_TO_COORD,
       [&w, &wagons](Ped p, Vehicle v, Vector3 to, float speed, int32_t, int32_t, float, float stopRange, int32_t) {
         if (!w.entities.exists(p)) return;
         // Driving replaces what the ped did before.
         w.traffic.orders.erase(p);
         clearTask(w, p);
         wagons.drives[p] = DriveOrder{v, to, speed, stopRange};
       });
  // TASK_LOOK_AT_ENTITY: a look beside the task, which goes on.
  n.on(TASK_TURN_TO_FACE_PED, [&w, &wagons](Ped p, Ped target, int32_t durationMs, int32_t, int32_t, int32_t) {
    if (!w.entities.exists(p)) return;
    wagons.lookingAt[p] = LookAt{target, durationMs, w.clocks.gameTimer + static_cast<uint32_t>(durationMs)};
  });
  // Walking to a point is kept for sequences only: the driver's walk from
  // the wagon before he stops in place.
  n.on(TASK_GO_TO_COORD_FACE_HEADING_B,
       [&w, &wagons](Ped p, Vector3 to, float, int32_t, float, int32_t, float heading) {
         if (p == 0 && w.traffic.openSequence != 0) wagons.sequenceGoTos[w.traffic.openSequence] = {to, heading};
       });
  n.on(GET_TASK_SEQUENCE_PROGRESS, [&w](Ped p) -> int32_t {
    const SimEntity* e = w.entities.find(p);
    auto it = w.traffic.orders.find(p);
    if (!e || !e->alive || it == w.traffic.orders.end() || !it->second.now()) return -1;
    return static_cast<int32_t>(it->second.current);
  });
}

}  // namespace

void registerWagonNatives(Sim& sim) {
  World& w = sim.world;
  addWagonCatalogue(w);
  registerWagonVehicleNatives(sim);
  registerWagonPedNatives(sim);
  sim.onEndOfFrame([&w] { endWagonFrame(w); });
  addReportSection([&w](std::FILE* out) { printWagonReport(w, out); });
}

}  // namespace sim
