/*
 * Keeps who sits in which vehicle, carries out the tasks peds were given and answers questions
 * about both. A seat is recorded twice, in the vehicle's occupants and in the seated map, and
 * seatPed and unseatPed keep the two in step. giveTask stores the steps; boardWaitingPeds and
 * unloadLeavingPeds carry out entering and leaving when called, while endTrafficFrame walks the
 * go-to tasks, moves seated peds with their vehicles and drops records of entities that are gone.
 * No function here moves a ped past a wander, flee or combat step.
 */
#include "sim/world/TrafficWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "sim/Sim.h"

namespace sim {

namespace {

constexpr float stepOutDistance = 2.0f;

std::string entityText(const World& w, Entity e) {
  if (e == w.playerPed) return "the player";
  const SimEntity* s = w.entities.find(e);
  if (!s) return std::to_string(e) + " (gone)";
  auto named = w.assets.modelNames.find(s->model);
  std::string model = named != w.assets.modelNames.end() ? named->second : hashName(w, s->model);
  return std::to_string(e) + " (" + model + ")";
}

}  // namespace

const char* trafficTaskName(TrafficTaskKind kind) {
  switch (kind) {
    case TrafficTaskKind::EnterVehicle:
      return "enter-vehicle";
    case TrafficTaskKind::LeaveVehicle:
      return "leave-vehicle";
    case TrafficTaskKind::Wander:
      return "wander";
    case TrafficTaskKind::Flee:
      return "flee";
    case TrafficTaskKind::Combat:
      return "combat";
    case TrafficTaskKind::GoToCoord:
      return "go-to";
  }
  return "?";
}

std::string trafficTaskText(const TrafficTask& task) {
  if (task.kind != TrafficTaskKind::GoToCoord) return trafficTaskName(task.kind);
  char buf[96];
  std::snprintf(buf, sizeof buf, "go-to (%.2f, %.2f, %.2f) at %.1f", task.at.x, task.at.y, task.at.z, task.speed);
  return buf;
}

VehicleState* vehicleState(World& world, Vehicle vehicle) {
  const SimEntity* e = world.entities.find(vehicle);
  if (!e || e->kind != EntityKind::Vehicle) return nullptr;
  // The index makes a default state on the first ask. The pointer holds until the entry is erased,
  // which endTrafficFrame does once the entity is gone.
  return &world.traffic.vehicles[vehicle];
}

const VehicleState* findVehicleState(const World& world, Vehicle vehicle) {
  const SimEntity* e = world.entities.find(vehicle);
  if (!e || e->kind != EntityKind::Vehicle) return nullptr;
  // Shared by the vehicles that have no record yet: drivable, empty and without an exclusive
  // driver. A const world can't be given a new entry.
  static const VehicleState fresh;
  auto it = world.traffic.vehicles.find(vehicle);
  return it == world.traffic.vehicles.end() ? &fresh : &it->second;
}

bool vehicleDrivable(const World& world, Vehicle vehicle) {
  const VehicleState* v = findVehicleState(world, vehicle);
  // The second lookup can't be null: a state comes back only for an entity that exists.
  return v && v->drivable && !v->undriveable && world.entities.find(vehicle)->alive;
}

bool seatFree(const World& world, Vehicle vehicle, int32_t seat) {
  const VehicleState* v = findVehicleState(world, vehicle);
  // Seats outside -1 to lastSeat are never free, so seat 4 gives false even in an empty vehicle.
  if (!v || seat < -1 || seat > TrafficWorld::lastSeat) return false;
  return v->occupants.count(seat) == 0;
}

Ped driverOf(const World& world, Vehicle vehicle) {
  const VehicleState* v = findVehicleState(world, vehicle);
  if (!v) return 0;
  auto it = v->occupants.find(-1);
  return it == v->occupants.end() ? 0 : it->second;
}

bool seatKeptFromPed(const World& world, Ped ped, Vehicle vehicle, int32_t seat) {
  const VehicleState* v = findVehicleState(world, vehicle);
  return v && seat == -1 && v->exclusiveDriver != 0 && v->exclusiveDriver != ped;
}

// The refusals come before unseatPed, so a refused ped keeps the seat it had. A ped asking for the
// seat it already sits in is refused too, since its own entry makes that seat taken.
bool seatPed(World& world, Ped ped, Vehicle vehicle, int32_t seat) {
  if (!seatFree(world, vehicle, seat) || !world.entities.exists(ped)) return false;
  if (seatKeptFromPed(world, ped, vehicle, seat)) return false;
  unseatPed(world, ped);
  world.traffic.vehicles[vehicle].occupants[seat] = ped;
  world.traffic.seated[ped] = {vehicle, seat};
  // Must follow unseatPed, which leaves the ped standing beside its former vehicle.
  world.entities.find(ped)->position = world.entities.find(vehicle)->position;
  // A ped that gets in stops whatever scenario it played.
  clearTask(world, ped);
  return true;
}

void unseatPed(World& world, Ped ped) {
  auto it = world.traffic.seated.find(ped);
  if (it == world.traffic.seated.end()) return;
  // Copied because the erase below ends the iterator's life.
  SeatTaken taken = it->second;
  world.traffic.seated.erase(it);
  auto v = world.traffic.vehicles.find(taken.vehicle);
  if (v != world.traffic.vehicles.end()) v->second.occupants.erase(taken.seat);
  SimEntity* p = world.entities.find(ped);
  const SimEntity* car = world.entities.find(taken.vehicle);
  // With the ped or the vehicle gone both seat records are already cleared; only the step outside
  // is left out.
  if (!p || !car) return;
  // Out on the left of the vehicle.
  Vector3 forward = car->forward();
  // Forward turned a quarter to the left on the ground plane: a car at (10, 10) facing (0, 1) has
  // its left at (-1, 0), so the ped stands at (8, 10).
  Vector3 left(-forward.y, forward.x, 0.0f);
  p->position = car->position + left * stepOutDistance;
}

Vehicle vehicleOf(const World& world, Ped ped) {
  auto it = world.traffic.seated.find(ped);
  return it == world.traffic.seated.end() ? 0 : it->second.vehicle;
}

bool pedInVehicle(const World& world, Ped ped, Vehicle vehicle, bool countEntering) {
  // vehicleOf gives 0 for a ped on foot, which would otherwise match vehicle 0.
  if (vehicle == 0) return false;
  if (vehicleOf(world, ped) == vehicle) return true;
  if (!countEntering) return false;
  auto it = world.traffic.orders.find(ped);
  if (it == world.traffic.orders.end()) return false;
  // Only the step the ped is at counts as entering; an enter step later in its sequence does not.
  const TrafficTask* t = it->second.now();
  return t && t->kind == TrafficTaskKind::EnterVehicle && t->target == vehicle;
}

// The seat is left alone: a seated ped stays in its vehicle.
void clearPedTasks(World& world, Ped ped) {
  clearTask(world, ped);
  world.traffic.orders.erase(ped);
  world.wagons.drives.erase(ped);
  endInteractionNow(world, ped);
}

void giveTask(World& world, Ped ped, const TrafficTask& task) {
  TrafficWorld& t = world.traffic;
  if (ped == 0) {
    // With no sequence open, a task for ped 0 is dropped.
    if (t.openSequence != 0) t.sequences[t.openSequence].push_back(task);
    return;
  }
  if (!world.entities.exists(ped)) return;
  // Fresh orders start at step 0, so whatever was left of an earlier task or sequence is gone.
  PedOrders orders;
  orders.steps.push_back(task);
  t.orders[ped] = orders;
  clearTask(world, ped);
}

// The handles are copied out, so callers may advance or change the orders while they go through
// the list. Peds that finished their steps have no current task and are left out, as are dead
// ones.
std::vector<Ped> pedsAt(const World& world, TrafficTaskKind kind) {
  std::vector<Ped> out;
  for (const auto& [ped, orders] : world.traffic.orders) {
    const TrafficTask* t = orders.now();
    const SimEntity* e = world.entities.find(ped);
    if (t && t->kind == kind && e && e->alive) out.push_back(ped);
  }
  return out;
}

size_t boardWaitingPeds(World& world) {
  size_t n = 0;
  // The list is taken once, so a ped takes at most one enter step per call. Where two peds want
  // the same seat, the lower handle gets it and the other waits.
  for (Ped ped : pedsAt(world, TrafficTaskKind::EnterVehicle)) {
    // This reference and the task read from it are used across seatPed, so seatPed must leave the
    // ped's orders in place; clearPedTasks there would erase them.
    PedOrders& orders = world.traffic.orders[ped];
    const TrafficTask& t = *orders.now();
    // A refused ped stays at this step and is tried again on the next call.
    if (!seatPed(world, ped, t.target, t.seat)) continue;
    ++orders.current;
    ++n;
  }
  return n;
}

size_t unloadLeavingPeds(World& world) {
  size_t n = 0;
  for (Ped ped : pedsAt(world, TrafficTaskKind::LeaveVehicle)) {
    PedOrders& orders = world.traffic.orders[ped];
    Vehicle from = orders.now()->target;
    Vehicle in = vehicleOf(world, ped);
    // Target 0 means whichever vehicle the ped sits in. A ped on foot or in another vehicle keeps
    // waiting at this step.
    if (in == 0 || (from != 0 && from != in)) continue;
    unseatPed(world, ped);
    ++orders.current;
    ++n;
  }
  return n;
}

bool pedAtFleeTask(const World& world, Ped ped) {
  auto it = world.traffic.orders.find(ped);
  const TrafficTask* now = it == world.traffic.orders.end() ? nullptr : it->second.now();
  return now && now->kind == TrafficTaskKind::Flee;
}

bool isSpeaking(const World& world, Ped ped) {
  if (!world.entities.exists(ped)) return false;
  uint64_t now = world.clocks.frame;
  auto busy = world.traffic.speakingUntil.find(ped);
  if (busy != world.traffic.speakingUntil.end() && now < busy->second) return true;
  // Searched from the end, so the ped's last entry alone decides: a line of frame 100 with 20
  // speech frames counts through frame 119.
  for (auto it = world.addon.speech.rbegin(); it != world.addon.speech.rend(); ++it) {
    if (it->ped == ped) return now < it->frame + world.traffic.speechFrames;
  }
  return false;
}

// A missing ped gives false, but a ped whose model has no known name counts as male. Only the
// first underscore is tested: in "a_f_" it stands at index 1 and starts "_f_", so the answer is
// false.
bool isMale(const World& world, Ped ped) {
  const SimEntity* e = world.entities.find(ped);
  if (!e) return false;
  auto named = world.assets.modelNames.find(e->model);
  if (named == world.assets.modelNames.end()) return true;
  const std::string& m = named->second;
  size_t mark = m.find('_');
  return !(mark != std::string::npos && m.compare(mark, 3, "_f_") == 0);
}

bool navmeshLoaded(const World& world, const Vector3& a, const Vector3& b) {
  const TrafficWorld& t = world.traffic;
  if (t.navmeshNever) return false;
  // The midpoint between the two points is tested, not the points themselves.
  float x = (a.x + b.x) * 0.5f, y = (a.y + b.y) * 0.5f;
  for (const TrafficWorld::NavRequest& r : t.navRequests) {
    float dx = x - r.x, dy = y - r.y;
    bool covers = dx * dx + dy * dy <= r.radius * r.radius;
    // With a delay of 3 frames, a request made in frame 10 counts from frame 13 on.
    if (covers && world.clocks.frame >= r.frame + static_cast<uint64_t>(t.navmeshDelayFrames)) return true;
  }
  return false;
}

float frameTimeSeconds(const World& world) {
  if (world.traffic.frameTimeForced) return world.traffic.frameTimeReading;
  return static_cast<float>(world.clocks.frameTimeMs) / 1000.0f;
}

std::vector<Ped> pedsWithDecor(const World& world, const char* name) {
  std::vector<Ped> out;
  for (const auto& [key, value] : world.decor.ints) {
    // Carrying the decorator is enough; its value is not looked at.
    if (key.second != name) continue;
    const SimEntity* e = world.entities.find(key.first);
    if (e && e->kind == EntityKind::Ped && e->alive) out.push_back(key.first);
  }
  std::sort(out.begin(), out.end());
  return out;
}

namespace {

// Moves the ped one frame's way. The orders must be at a valid step, which endTrafficFrame checks
// through now(). Dead or seated peds keep the step without moving.
void walkTowards(World& world, Ped ped, PedOrders& orders) {
  TrafficTask& task = orders.steps[orders.current];
  SimEntity* e = world.entities.find(ped);
  if (!e || !e->alive || vehicleOf(world, ped) != 0) return;
  Vector3 d = task.at - e->position;
  float left = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // At move rate 1 and 50 ms a frame this is 0.07 metres; a rate of 0 or less gives no step at
  // all.
  float step =
      walkingPace * (task.speed > 0.0f ? task.speed : 0.0f) * static_cast<float>(world.clocks.frameTimeMs) / 1000.0f;
  // The ped is put exactly on the point, whether it is near enough or the step would overshoot. A
  // distance of 0 ends here too, so the division below never meets it.
  if (left <= arrivalDistance || step >= left) {
    e->position = task.at;
    ++orders.current;
    return;
  }
  e->position = e->position + d * (step / left);
}

}  // namespace

void endTrafficFrame(World& world) {
  TrafficWorld& t = world.traffic;
  for (auto& [ped, orders] : t.orders) {
    const TrafficTask* now = orders.now();
    if (now && now->kind == TrafficTaskKind::GoToCoord) walkTowards(world, ped, orders);
  }
  // Gone vehicles lose their records before the seats are looked at, so the loop below must look
  // each vehicle up again.
  std::erase_if(t.vehicles, [&](const auto& v) { return !world.entities.exists(v.first); });
  for (auto it = t.seated.begin(); it != t.seated.end();) {
    SimEntity* ped = world.entities.find(it->first);
    const SimEntity* car = world.entities.find(it->second.vehicle);
    if (ped && car) {
      ped->position = car->position;
      ++it;
      continue;
    }
    auto v = t.vehicles.find(it->second.vehicle);
    // Frees the seat of a ped that is gone while its vehicle remains; otherwise seatFree would
    // refuse that seat from then on.
    if (v != t.vehicles.end()) v->second.occupants.erase(it->second.seat);
    it = t.seated.erase(it);
  }
  std::erase_if(t.orders, [&](const auto& o) { return !world.entities.exists(o.first); });
}

void printTrafficReport(const World& world, std::FILE* out) {
  const TrafficWorld& t = world.traffic;
  if (!t.vehicles.empty() || !t.seated.empty()) {
    std::fprintf(out, "== vehicles ==\n");
    for (const auto& [handle, v] : t.vehicles) {
      std::fprintf(out, "%s%s%s, speed %.1f\n", entityText(world, handle).c_str(), v.drivable ? "" : " wrecked",
                   v.undriveable ? " made undrivable" : "", v.speed);
      if (v.exclusiveDriver) std::fprintf(out, "  driven only by %s\n", entityText(world, v.exclusiveDriver).c_str());
      for (const auto& [seat, ped] : v.occupants) {
        std::fprintf(out, "  seat %d: %s\n", seat, entityText(world, ped).c_str());
      }
    }
  }
  if (!t.orders.empty()) {
    std::fprintf(out, "== ped tasks ==\n");
    for (const auto& [ped, orders] : t.orders) {
      const TrafficTask* now = orders.now();
      // Finished orders stay in the map until they are replaced or cleared, and print as "done".
      std::fprintf(out, "%s: %s\n", entityText(world, ped).c_str(), now ? trafficTaskText(*now).c_str() : "done");
    }
  }
  if (!world.addon.speech.empty()) {
    std::fprintf(out, "== speech ==\n");
    for (const SpeechLine& s : world.addon.speech) {
      std::fprintf(out, "frame %llu: %s says %s\n", static_cast<unsigned long long>(s.frame),
                   entityText(world, s.ped).c_str(), s.line.c_str());
    }
  }
}

}  // namespace sim
