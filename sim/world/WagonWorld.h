#pragma once
// The stand-in world's part that the wagon job's natives read and change:
// the load on a wagon and whose wagon it is, halted wagons, peds told to
// drive somewhere and how they get there, and what else the game was asked
// of the driver. Vehicles, seats and the other tasks are the traffic part's.
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/Types.h"

namespace sim {

struct World;

struct DriveOrder {
  Vehicle vehicle = 0;
  Vector3 target;
  float speed = 0.0f;      // metres per second
  float stopRange = 0.0f;  // the driver stops this near the target
};

// A step of an open task sequence that the traffic part does not keep.
struct SequenceGoTo {
  Vector3 position;
  float heading = 0.0f;
};

// TASK_TURN_TO_FACE_PED, the game's TASK_LOOK_AT_ENTITY: a look the ped
// keeps while it goes on with its task, until TASK_CLEAR_LOOK_AT or, for a
// duration above 0, until the game timer reaches `until`.
struct LookAt {
  Entity target = 0;
  int32_t durationMs = -1;
  uint32_t until = 0;
};

struct WagonWorld {
  // SET_VEHICLE_CARGO_PROPSET; kept for the checks after the load came off.
  std::map<Vehicle, Hash> cargo;
  std::set<Vehicle> halted;       // BRING_VEHICLE_TO_HALT until STOP_VEHICLE_HALT
  std::set<Vehicle> loadRemoved;  // VEHICLE_CLEANUP_CALL_A: the load is off
  std::map<Ped, std::string> displayNames;
  std::set<Ped> weaponsHidden;  // SET_PED_OPTION_C
  std::map<Ped, DriveOrder> drives;
  std::map<Ped, LookAt> lookingAt;
  std::map<int32_t, SequenceGoTo> sequenceGoTos;
  // Above 0, the speed every driver drives at, whatever he was told.
  float drivingSpeed = 0.0f;
};

// The newest wagon a plugin put a load on, or 0.
Vehicle jobWagon(const World& world);
// The newest ped a plugin gave a display name, or 0.
Ped wagonDriver(const World& world);
// Whether the ped follows a drive order now: alive, at the wheel of a
// drivable vehicle that is not halted, and given nothing else since.
bool isDriving(const World& world, Ped ped);

// Drivers who follow their order drive on; orders of the gone are dropped.
void endWagonFrame(World& world);
void printWagonReport(const World& world, std::FILE* out);

}  // namespace sim
