/*
 * Moves peds that have drive orders toward their targets once per frame, and picks out the current
 * wagon and its driver from the cargo and display name records. endWagonFrame first drops looks
 * and orders that have ended, then asks isDriving about each order left before it moves the
 * vehicle and its riders, and last zeroes the speed of halted vehicles. The report reads the same
 * records and changes none of them.
 */
#include "sim/world/WagonWorld.h"

#include <cmath>

#include "sim/Sim.h"

namespace sim {

namespace {

// An entry in the orders map is not enough: only a current task from now() counts, so a ped whose
// entry has none still follows its drive order.
bool givenOtherTask(const World& w, Ped ped) {
  auto it = w.traffic.orders.find(ped);
  return it != w.traffic.orders.end() && it->second.now() != nullptr;
}

std::string entityText(const World& w, Entity e) {
  if (e == 0) return "none";
  if (e == w.playerPed) return "the player";
  return std::to_string(e) + (w.entities.exists(e) ? "" : " (gone)");
}

}  // namespace

// Takes the highest handle as the newest. A cargo entry can outlast its wagon, so each one is
// looked up first: of 5, 9 and 12 with 12 gone, the answer is 9.
Vehicle jobWagon(const World& world) {
  Vehicle newest = 0;
  for (const auto& [vehicle, propset] : world.wagons.cargo) {
    const SimEntity* e = world.entities.find(vehicle);
    if (e && vehicle > newest) newest = vehicle;
  }
  return newest;
}

Ped wagonDriver(const World& world) {
  Ped newest = 0;
  for (const auto& [ped, name] : world.wagons.displayNames) {
    if (world.entities.exists(ped) && ped > newest) newest = ped;
  }
  return newest;
}

bool isDriving(const World& world, Ped ped) {
  auto it = world.wagons.drives.find(ped);
  if (it == world.wagons.drives.end()) return false;
  const SimEntity* p = world.entities.find(ped);
  Vehicle v = it->second.vehicle;
  // The ped's pointer is tested before its life is read. endWagonFrame uses the vehicle's entity
  // and state without a null test once this returns true, so it relies on these conditions failing
  // for a vehicle that is gone.
  return p && p->alive && driverOf(world, v) == ped && vehicleDrivable(world, v) && !world.wagons.halted.count(v) &&
         !givenOtherTask(world, ped);
}

void endWagonFrame(World& world) {
  WagonWorld& wagons = world.wagons;
  std::erase_if(wagons.lookingAt, [&](const auto& l) {
    const LookAt& look = l.second;
    // The difference is read as signed so that the test holds when the timer wraps: with `until`
    // at 5 and the timer at 0xFFFFFFF0 it gives -21, and the look goes on. A duration of zero or
    // below never runs out here.
    return !world.entities.exists(l.first) ||
           (look.durationMs > 0 && static_cast<int32_t>(world.clocks.gameTimer - look.until) >= 0);
  });
  for (auto it = wagons.drives.begin(); it != wagons.drives.end();) {
    Ped ped = it->first;
    // A new task replaces the drive, as the game's tasks do.
    if (!world.entities.exists(ped) || givenOtherTask(world, ped)) {
      it = wagons.drives.erase(it);
      continue;
    }
    const DriveOrder& order = it->second;
    // Advancing here lets each `continue` below go on with the next order; `order` still refers to
    // its map entry, which stays in place.
    ++it;
    // An order that cannot be followed now, such as one for a halted wagon, is kept and resumes
    // once isDriving holds again.
    if (!isDriving(world, ped)) continue;
    SimEntity* car = world.entities.find(order.vehicle);
    VehicleState* state = vehicleState(world, order.vehicle);
    Vector3 to = order.target - car->position;
    double left = std::sqrt(static_cast<double>(to.x) * to.x + static_cast<double>(to.y) * to.y +
                            static_cast<double>(to.z) * to.z);
    double range = order.stopRange > 0.0f ? order.stopRange : 0.0;
    float speed = wagons.drivingSpeed > 0.0f ? wagons.drivingSpeed : order.speed;
    // Metres covered in this frame: 5 m/s over 20 ms gives 0.1.
    double step = static_cast<double>(speed) * world.clocks.frameTimeMs / 1000.0;
    // Also guards the divisions below: `range` is at least 0, so a `left` of 0 stops here, as does
    // a frame time of 0. The order stays in the map after arrival.
    if (left <= range || step <= 0.0) {
      state->speed = 0.0f;
      continue;
    }
    // Stops on the stop range's edge rather than overshooting it.
    double travel = std::fmin(step, left - range);
    // With 3 m left, a range of 2.5 and a step of 1, `travel` is 0.5 and the vehicle moves by a
    // sixth of the way, height included.
    car->position = car->position + to * static_cast<float>(travel / left);
    // Degrees with 0 along +y and growing counterclockwise: a target straight along +x gives -90,
    // one along -x gives 90.
    world.entities.setHeading(*car, static_cast<float>(std::atan2(-to.x, to.y) * 57.29577951308232));
    // The speed comes from the distance really covered, so a shortened last step shows less than
    // was ordered: 0.5 m in 50 ms gives 10 m/s.
    state->speed = static_cast<float>(travel * 1000.0 / world.clocks.frameTimeMs);
    // Who sits on the wagon goes with it.
    for (const auto& [seat, rider] : state->occupants) {
      if (SimEntity* r = world.entities.find(rider)) r->position = car->position;
    }
  }
  // Runs after the drives because isDriving skips halted wagons, which would otherwise keep the
  // speed of their last moving frame.
  for (Vehicle v : wagons.halted) {
    if (VehicleState* state = vehicleState(world, v)) state->speed = 0.0f;
  }
}

void printWagonReport(const World& world, std::FILE* out) {
  const WagonWorld& wagons = world.wagons;
  // Without any cargo entry nothing is printed, not even drives, looks or hidden weapons.
  if (wagons.cargo.empty()) return;
  std::fprintf(out, "== wagons ==\n");
  for (const auto& [vehicle, propset] : wagons.cargo) {
    // Both lookups may find nothing for a wagon that is gone; its driver then reads "none" and the
    // position line is left out.
    const VehicleState* state = findVehicleState(world, vehicle);
    const SimEntity* e = world.entities.find(vehicle);
    std::fprintf(out, "%s load %s%s, driven only by %s%s%s\n", entityText(world, vehicle).c_str(),
                 hashName(world, propset).c_str(), wagons.loadRemoved.count(vehicle) ? " (removed)" : "",
                 entityText(world, state ? state->exclusiveDriver : 0).c_str(),
                 wagons.halted.count(vehicle) ? ", halted" : "",
                 state && state->undriveable ? ", made undrivable" : "");
    if (e) {
      std::fprintf(out, "  at %.2f,%.2f,%.2f\n", static_cast<double>(e->position.x), static_cast<double>(e->position.y),
                   static_cast<double>(e->position.z));
    }
  }
  for (const auto& [ped, order] : wagons.drives) {
    std::fprintf(out, "%s drives %s to %.2f,%.2f,%.2f%s\n", entityText(world, ped).c_str(),
                 entityText(world, order.vehicle).c_str(), static_cast<double>(order.target.x),
                 static_cast<double>(order.target.y), static_cast<double>(order.target.z),
                 isDriving(world, ped) ? "" : " (not now)");
  }
  for (const auto& [ped, look] : wagons.lookingAt) {
    std::fprintf(out, "%s looks at %s%s\n", entityText(world, ped).c_str(), entityText(world, look.target).c_str(),
                 look.durationMs < 0 ? " until told to stop" : "");
  }
  for (Ped ped : wagons.weaponsHidden) std::fprintf(out, "%s: weapons hidden\n", entityText(world, ped).c_str());
}

}  // namespace sim
