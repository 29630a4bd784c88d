// Vehicles and seats, the tasks of peds on the road, the navigation mesh,
// road nodes, speech timing, the weather and the frame time; and the game's
// own models and decorators the taxi job uses.
#include <cmath>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

// Connects natives for vehicles, places on the map, ped tasks, speech, weather and frame time to
// handlers that read and change one shared World. The entry point at the bottom fills the
// catalogue, lets four helpers put their lambdas into the native registry, then adds an
// end-of-frame step and a report section. The lambdas hold references into the World, so it must
// outlive them. Task sequences are the one part with a strict order of calls: open, close,
// perform, with a clear to give the id back; a call out of turn ends in failRun.
double distance(const Vector3& a, const Vector3& b) {
  double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// What the game ships for these jobs: wagons known only by their hashes,
// the travellers, the horses and the gangs' riders.
void addTrafficCatalogue(World& w) {
  for (Hash wagon : {0x9324CD4Eu, 0x0598B238u, 0xA3EC6EDDu, 0xF7D816B7u, 0x7DBBF975u, 0x680D3008u, 0xAAFEA8AEu}) {
    // The reference from the lookup makes the entry when the hash is new, so the two writes below
    // land in the catalogue itself and not in a copy.
    Loadable& m = w.assets.models[wagon];
    m.valid = true;
    m.delayFrames = 3;
  }
  for (const char* name : {"a_m_m_gamhighsociety_01",
                           "a_m_m_grifancytravellers_01",
                           "a_m_m_htlfancytravellers_01",
                           "a_m_m_strfancytourist_01",
                           "a_m_m_blwupperclass_01",
                           "a_m_m_nbxupperclass_01",
                           "a_m_m_rhdupperclass_01",
                           "a_m_m_uppertrainpassengers_01",
                           "a_f_m_gamhighsociety_01",
                           "a_f_m_grifancytravellers_01",
                           "a_f_m_htlfancytravellers_01",
                           "a_f_m_bivfancytravellers_01",
                           "a_f_m_rkrfancytravellers_01",
                           "a_f_m_sclfancytravellers_01",
                           "a_c_horse_kentuckysaddle_black",
                           "a_c_horse_kentuckysaddle_buttermilkbuckskin_pc",
                           "a_c_horse_kentuckysaddle_chestnutpinto",
                           "a_c_horse_kentuckysaddle_grey",
                           "a_c_horse_kentuckysaddle_silverbay",
                           "a_c_horse_morgan_bay",
                           "a_c_horse_morgan_bayroan",
                           "a_c_horse_morgan_flaxenchestnut",
                           "a_c_horse_morgan_liverchestnut_pc",
                           "a_c_horse_morgan_palomino",
                           "a_c_horse_americanpaint_greyovero",
                           "a_c_horse_americanpaint_overo",
                           "a_c_horse_americanpaint_splashedwhite",
                           "a_c_horse_americanpaint_tobiano",
                           "a_c_horse_americanstandardbred_black",
                           "a_c_horse_americanstandardbred_buckskin",
                           "a_c_horse_americanstandardbred_lightbuckskin",
                           "a_c_horse_americanstandardbred_palominodapple",
                           "a_c_horse_americanstandardbred_silvertailbuckskin",
                           "g_m_m_uniduster_01",
                           "g_m_m_uniduster_02",
                           "g_m_m_uniduster_04",
                           "g_m_m_uniduster_05",
                           "g_m_o_uniexconfeds_01",
                           "g_m_y_uniexconfeds_01",
                           "g_m_m_unimountainmen_01",
                           "g_m_m_unibanditos_01",
                           "g_m_m_uniinbred_01"}) {
    addModel(w, name, 3);
  }
  // The game's own decorators on travellers and riders.
  w.decor.registered.emplace("loot_money", 3);
  // With emplace, a decorator that is already registered keeps the type it has.
  w.decor.registered.emplace("honor_override", 3);
}

void registerVehicleNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(DOES_ENTITY_EXIST, [&w](Entity e) { return w.entities.exists(e); });
  n.on(GET_ENTITY_SPEED, [&w](Entity e) {
    // An entity with a vehicle state of its own is used directly; anything else is swapped for the
    // vehicle vehicleOf gives, so a seated ped reports the speed of his wagon. If neither leads to
    // a state, the answer is 0.
    Vehicle v = findVehicleState(w, e) ? e : vehicleOf(w, e);
    const VehicleState* s = findVehicleState(w, v);
    return s ? s->speed : 0.0f;
  });
  n.on(IS_VEHICLE_DRIVABLE, [&w](Vehicle v, bool, bool) { return vehicleDrivable(w, v); });
  n.on(GET_VEHICLE_DRIVER, [&w](Vehicle v) { return driverOf(w, v); });
  n.on(IS_VEHICLE_SEAT_FREE, [&w](Vehicle v, int32_t seat) { return seatFree(w, v, seat); });
  n.on(IS_PED_IN_VEHICLE, [&w](Ped p, Vehicle v, bool entering) { return pedInVehicle(w, p, v, entering); });
  // The game's SET_PED_OWNS_VEHICLE: it stays his after the job lets it go.
  n.on(LINK_PED_TO_VEHICLE, [&w](Ped p, Vehicle v) {
    if (v == 0) failRun("LINK_PED_TO_VEHICLE with no vehicle");
    // One vehicle is kept per ped, so a second link replaces the first.
    w.traffic.owned[p] = v;
  });
}

void registerPlaceNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(IS_NAVMESH_LOADED_IN_BOX, [&w](Vector3 a, Vector3 b) { return navmeshLoaded(w, a, b); });
  n.on(REQUEST_NAVMESH, [&w](float x, float y, float radius) {
    // The request is only logged, with the frame it came in; nothing is loaded here, and asking
    // twice leaves two entries.
    w.traffic.navRequests.push_back({x, y, radius, w.clocks.frame});
  });
  // The game finds a free place on the ground near the point, where a
  // probe finds ground.
  n.on(FIND_SPAWN_POSITION_NEAR, [&w](Vector3 p, int32_t, Vector3* out, int32_t) {
    const EntityWorld& ew = w.entities;
    // A failed probe returns before the output is touched, so the caller's vector keeps its old
    // value.
    if (ew.ground.probeFailsAt(p.x, p.y)) return false;
    // Only the height changes: a point (10, 20, 95) over ground at height 40 comes back as (10,
    // 20, 40).
    if (out) *out = Vector3(p.x, p.y, ew.ground.height);
    return true;
  });
  n.on(GET_NEAREST_ROAD_NODE, [&w](Vector3 p, Vector3* node, int32_t, float, float) {
    const RoadNode* best = nullptr;
    for (const RoadNode& r : w.entities.roadNodes) {
      // A linear search by full 3D distance, height included. From the origin a node at (3, 4, 0)
      // is 5 away and beats one at (0, 0, 6). The strict comparison means that of two equally near
      // nodes the earlier in the list wins.
      if (!best || distance(r.position, p) < distance(best->position, p)) best = &r;
    }
    // With no road nodes at all the answer is false and the output stays unwritten.
    if (!best) return false;
    if (node) *node = best->position;
    return true;
  });
}

void registerTaskNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  TrafficWorld& t = w.traffic;

  n.on(IS_PED_USING_SCENARIO, [&w](Ped p) {
    // The task entry alone is not enough: the ped must also be found and alive, so a dead ped
    // whose entry is still there reads as false.
    const SimEntity* e = w.entities.find(p);
    auto it = w.addon.tasks.find(p);
    return e && e->alive && it != w.addon.tasks.end() && it->second.kind != PedTaskKind::None;
  });
  n.on(TASK_ENTER_VEHICLE, [&w](Ped p, Vehicle v, int32_t, int32_t seat, float, int32_t, int32_t) {
    // The vehicle goes in the target slot, where GET_VEHICLE_PED_IS_ENTERING reads it back while
    // this is the ped's current task.
    giveTask(w, p, {TrafficTaskKind::EnterVehicle, v, seat});
  });
  // The game's TASK_LEAVE_ANY_VEHICLE: out of the vehicle the ped sits in.
  n.on(TASK_LEAVE_VEHICLE, [&w](Ped p, int32_t, int32_t) { giveTask(w, p, {TrafficTaskKind::LeaveVehicle, 0, 0}); });
  n.on(TASK_WANDER, [&w](Ped p, float, int32_t) { giveTask(w, p, {TrafficTaskKind::Wander, 0, 0}); });
  n.on(TASK_FLEE_FROM_PED, [&w](Ped p, Ped from, int32_t, int32_t, float, int32_t, int32_t) {
    giveTask(w, p, {TrafficTaskKind::Flee, from, 0});
  });
  n.on(TASK_COMBAT_PED, [&w](Ped p, Ped target, int32_t, int32_t) {
    giveTask(w, p, {TrafficTaskKind::Combat, target, 0});
  });
  n.on(CLEAR_PED_TASKS, [&w](Ped p, bool, bool) { clearPedTasks(w, p); });
  // The lowest free id of the pool.
  n.on(OPEN_TASK_SEQUENCE, [&t](int32_t* sequence) {
    // A single id records which sequence is open, and 0 means none, so two can't be open together.
    if (t.openSequence != 0) failRun("OPEN_TASK_SEQUENCE while another sequence is open");
    // Ids run from 1 to the pool size. With 1 and 3 held the search stops at 2; with the whole
    // pool held it stops one past the end, which is what the next check looks for.
    int32_t id = 1;
    while (id <= t.sequencePool && t.sequences.count(id)) ++id;
    if (id > t.sequencePool) {
      failRun("OPEN_TASK_SEQUENCE with all " + std::to_string(t.sequencePool) +
              " task sequences of the game in use: a sequence handed to its peds must be freed with "
              "CLEAR_SEQUENCE_TASK");
    }
    t.openSequence = id;
    // The bare lookup creates an empty entry, which reserves the id: the search above skips it
    // from now on, even if no task is ever added.
    t.sequences[id];
    if (sequence) *sequence = id;
  });
  n.on(CLEAR_SEQUENCE_TASK, [&t](int32_t* sequence) {
    if (!sequence || !t.sequences.count(*sequence)) failRun("CLEAR_SEQUENCE_TASK of a sequence that is not held");
    // Clearing the sequence that is still open also closes it; otherwise the next
    // OPEN_TASK_SEQUENCE would fail.
    if (t.openSequence == *sequence) t.openSequence = 0;
    // The caller's variable keeps the old id, so a second clear through it fails unless the id has
    // been handed out again.
    t.sequences.erase(*sequence);
    ++t.sequencesCleared;
  });
  n.on(CLOSE_TASK_SEQUENCE, [&t](int32_t sequence) {
    // The test for 0 is needed because 0 also stands for no open sequence and would otherwise
    // match. Closing does not free the id; only CLEAR_SEQUENCE_TASK does that.
    if (sequence == 0 || sequence != t.openSequence) failRun("CLOSE_TASK_SEQUENCE of a sequence that is not open");
    t.openSequence = 0;
  });
  n.on(PERFORM_TASK_SEQUENCE, [&w](Ped p, int32_t sequence) {
    auto it = w.traffic.sequences.find(sequence);
    if (it == w.traffic.sequences.end() || sequence == w.traffic.openSequence) {
      failRun("PERFORM_TASK_SEQUENCE of a sequence that was never closed");
    }
    // This comes after the check of the sequence, so a bad id stops the run even for a ped that is
    // gone, while a missing ped with a good id is ignored.
    if (!w.entities.exists(p)) return;
    // The ped starts at the first step, and orders he had before are replaced.
    w.traffic.orders[p] = PedOrders{it->second, 0};
    clearTask(w, p);
  });
  n.on(SET_PED_OPTION_B, [&t](Ped p, bool on) {
    if (on) {
      t.optionB.insert(p);
    } else {
      t.optionB.erase(p);
    }
  });
}

void registerVoiceNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(IS_PED_SPEAKING, [&w](Ped p) { return isSpeaking(w, p); });
  n.on(IS_PED_MALE, [&w](Ped p) { return isMale(w, p); });
  n.on(GET_BAD_WEATHER_LEVEL, [&w]() { return w.traffic.rainLevel; });
  // What is returned is the frame time in seconds, not frames per second: about 0.033 at 30 frames
  // a second.
  n.on(GET_FRAME_RATE, [&w]() { return frameTimeSeconds(w); });
}

}  // namespace

void registerTrafficNatives(Sim& sim) {
  World& w = sim.world;
  addTrafficCatalogue(w);
  registerVehicleNatives(sim);
  registerPlaceNatives(sim);
  registerTaskNatives(sim);
  registerVoiceNatives(sim);
  // Registered once for each call of this function, so calling it twice on one Sim would run the
  // frame step twice.
  sim.onEndOfFrame([&w] { endTrafficFrame(w); });
  addReportSection([&w](std::FILE* out) { printTrafficReport(w, out); });
}

}  // namespace sim
