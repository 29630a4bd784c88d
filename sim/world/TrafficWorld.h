#pragma once
// The stand-in world's part that the traffic natives read and change:
// vehicles and who sits where, the tasks peds were given (entering and
// leaving vehicles, wandering, fleeing, fighting) and how far they got with
// them, the navigation mesh, speech timing, the weather and the frame time
// as the speech queue reads it. Tasks only record what was asked; scenario
// verbs play their outcome.
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;

enum class TrafficTaskKind { EnterVehicle, LeaveVehicle, Wander, Flee, Combat, GoToCoord };
const char* trafficTaskName(TrafficTaskKind kind);

struct TrafficTask {
  TrafficTask() = default;
  TrafficTask(TrafficTaskKind kind, Entity target, int32_t seat) : kind(kind), target(target), seat(seat) {}
  TrafficTaskKind kind = TrafficTaskKind::Wander;
  Entity target = 0;   // the vehicle to enter or leave (0 the one the ped sits in), the ped to flee or fight
  int32_t seat = 0;    // the seat to take
  Vector3 at;          // where a go-to task leads
  float speed = 0.0f;  // its move rate: 1 a walk
};
// A go-to task's pace at move rate 1, in metres per second; it is done
// within this distance of its point.
inline constexpr float walkingPace = 1.4f;
inline constexpr float arrivalDistance = 0.5f;
// A task as the report and the checks write it: "go-to (0.00, 0.00, 0.00) at 0.3".
std::string trafficTaskText(const TrafficTask& task);

// One task, or the steps of a sequence, and the step the ped is at.
struct PedOrders {
  std::vector<TrafficTask> steps;
  size_t current = 0;
  const TrafficTask* now() const { return current < steps.size() ? &steps[current] : nullptr; }
};

struct VehicleState {
  std::map<int32_t, Ped> occupants;  // by seat; -1 the driver's
  float speed = 0.0f;                // metres per second
  bool drivable = true;              // false once wrecked
  bool undriveable = false;          // SET_VEHICLE_OPTION_B: whole, but no longer to be driven
  Ped exclusiveDriver = 0;           // LINK_VEHICLE_TO_PED: the one ped who may take seat -1
};

struct SeatTaken {
  Vehicle vehicle = 0;
  int32_t seat = 0;
};

struct TrafficWorld {
  // Every vehicle seats a driver (-1) and four more (0 to 3).
  static constexpr int32_t lastSeat = 3;

  std::map<Vehicle, VehicleState> vehicles;  // made when first asked
  std::map<Ped, SeatTaken> seated;
  std::map<Ped, Vehicle> owned;  // LINK_PED_TO_VEHICLE: the vehicle the ped owns
  std::map<Ped, PedOrders> orders;
  std::set<Ped> optionB;  // SET_PED_OPTION_B on

  // Task sequences: recorded while open, copied to the peds that perform
  // them, held until CLEAR_SEQUENCE_TASK frees them. The game keeps a fixed
  // pool: opening one while every one is held is a fault of the run.
  static constexpr int32_t gameSequencePool = 64;
  int32_t sequencePool = gameSequencePool;
  std::map<int32_t, std::vector<TrafficTask>> sequences;
  int32_t openSequence = 0;
  uint32_t sequencesCleared = 0;

  // The navigation mesh loads around a requested point some frames later.
  struct NavRequest {
    float x, y, radius;
    uint64_t frame;
  };
  std::vector<NavRequest> navRequests;
  int32_t navmeshDelayFrames = 3;
  bool navmeshNever = false;

  // A ped speaks a line for this many frames; a scenario may keep one busy.
  uint32_t speechFrames = 20;
  std::map<Ped, uint64_t> speakingUntil;

  float rainLevel = 0.0f;  // GET_BAD_WEATHER_LEVEL, the game's rain level
  // GET_FRAME_RATE is the game's frame time: the seconds the last frame
  // took. A scenario may force the reading, whatever it is.
  bool frameTimeForced = false;
  float frameTimeReading = 0.0f;
};

// The vehicle's state, made on first use; null for an entity that is no
// vehicle.
VehicleState* vehicleState(World& world, Vehicle vehicle);
const VehicleState* findVehicleState(const World& world, Vehicle vehicle);
bool vehicleDrivable(const World& world, Vehicle vehicle);
bool seatFree(const World& world, Vehicle vehicle, int32_t seat);
Ped driverOf(const World& world, Vehicle vehicle);
// Seats the ped, out of any seat it had; false when the seat is taken, or
// is the driver's and kept for another ped.
bool seatPed(World& world, Ped ped, Vehicle vehicle, int32_t seat);
// Seat -1 of a vehicle whose exclusive driver is another ped.
bool seatKeptFromPed(const World& world, Ped ped, Vehicle vehicle, int32_t seat);
// The ped gets out and stands beside the vehicle.
void unseatPed(World& world, Ped ped);
bool pedInVehicle(const World& world, Ped ped, Vehicle vehicle, bool countEntering);
// The vehicle the ped sits in, or 0.
Vehicle vehicleOf(const World& world, Ped ped);

// CLEAR_PED_TASKS: the ped stops every task it runs: the scenario, the
// task or sequence it was given, a drive, an item interaction (the item
// leaves its hands at once). A look it was told to keep is no task of these.
void clearPedTasks(World& world, Ped ped);
// A task for the ped, replacing what it did; for ped 0 a step of the open
// sequence.
void giveTask(World& world, Ped ped, const TrafficTask& task);
// The peds whose task now is of that kind, lowest handle first.
std::vector<Ped> pedsAt(const World& world, TrafficTaskKind kind);
// The peds getting into a vehicle sit down where their seat is free, and
// those leaving one get out; each goes on with its next step. How many did.
size_t boardWaitingPeds(World& world);
size_t unloadLeavingPeds(World& world);

// IS_PED_STATE_F, the game's IS_PED_FLEEING: at a flee task now.
bool pedAtFleeTask(const World& world, Ped ped);
bool isSpeaking(const World& world, Ped ped);
// By the model's name: the game's female models read "a_f_", "s_f_" and so on.
bool isMale(const World& world, Ped ped);
bool navmeshLoaded(const World& world, const Vector3& a, const Vector3& b);
// What the game's frame time reads: seconds per frame.
float frameTimeSeconds(const World& world);

// Living peds that carry a decorator, lowest handle first.
std::vector<Ped> pedsWithDecor(const World& world, const char* name);

// Seated peds go where their vehicle goes; what is gone leaves its seat;
// peds with a go-to task walk a frame's way towards its point.
void endTrafficFrame(World& world);
void printTrafficReport(const World& world, std::FILE* out);

}  // namespace sim
