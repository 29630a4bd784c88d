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

struct WagonWorld {
  std::map<Vehicle, Hash> cargo;  // SET_VEHICLE_CARGO_PROPSET
  std::map<Vehicle, Ped> owners;  // LINK_VEHICLE_TO_PED
  std::set<Vehicle> halted;       // BRING_VEHICLE_TO_HALT until STOP_VEHICLE_HALT
  std::set<Vehicle> optionB;      // SET_VEHICLE_OPTION_B on
  std::set<Vehicle> cleanedUp;    // VEHICLE_CLEANUP_CALL_A
  std::map<Ped, std::string> displayNames;
  std::set<Ped> optionD;
  std::map<Ped, DriveOrder> drives;
  std::map<Ped, Ped> facing;  // TASK_TURN_TO_FACE_PED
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
