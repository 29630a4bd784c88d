#pragma once
// The stand-in world's part that the add-on's natives read and change:
// scenario points and the peds' scenario tasks, world activities, outfit
// slots, screen fades, the sleep scene's states and transitions, speech and
// the movement the jobs ask of the player.
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;

struct ScenarioPointState {
  ScenarioPoint handle = 0;
  Hash scenario = 0;
  Vector3 position;
  float heading = 0.0f;
  std::string owner;  // the module that made it, "game" for the game's own
};

// What a ped is doing of the game's scenarios.
enum class PedTaskKind { None, UsePoint, InPlace, AtPosition, Nearest };

struct PedTask {
  PedTaskKind kind = PedTaskKind::None;
  Hash scenario = 0;
  ScenarioPoint point = 0;
  Vector3 at;         // where the scenario plays
  Vector3 startedAt;  // where the ped stood when it started
  // A scenario of a set length ends when the game timer reaches `until`.
  bool timed = false;
  uint32_t until = 0;
  // Started away from its spot: the ped walks there and plays it on the
  // spot, facing `heading`, from the end of the frame.
  bool walking = false;
  float heading = 0.0f;
};

struct SpeechLine {
  Ped ped = 0;
  std::string line;
  uint32_t variation = 0;
  uint64_t frame = 0;
  std::array<uint64_t, 8> record{};  // the request's cells as the game read them
};

struct AddonWorld {
  // A ped that walks farther than this from where it started on a point has
  // left the point.
  static constexpr float pointLeaveDistance = 3.0f;

  std::map<ScenarioPoint, ScenarioPointState> points;
  ScenarioPoint nextPoint = 0x8001;
  std::map<Ped, PedTask> tasks;
  // The game's own scenarios, which TASK_USE_NEAREST_SCENARIO looks for:
  // unless a scenario says otherwise, one is within reach wherever a ped
  // stands; else only at these places.
  bool gameScenariosEverywhere = true;
  std::vector<Vector3> gameScenarioSpots;

  // The game timer until which a ped is busy with a world activity (wood
  // cutting, say): the activity state reads 1 until then.
  std::map<Ped, uint32_t> activityUntil;
  // The game's own point of that activity, which the ped uses meanwhile.
  std::map<Ped, ScenarioPoint> activityPoints;

  // An outfit slot and the outfit items it holds.
  std::map<Hash, std::set<Hash>> outfitSlots;
  uint32_t appearanceUpdates = 0;

  bool screenFadedOut = false;
  uint32_t fadeOuts = 0;
  uint32_t fadeIns = 0;
  bool cinematicMode = false;            // SET_GAME_FLAG_A
  std::set<Hash> hudContexts;            // HASHED_STATE_ON_A until HASHED_STATE_OFF_A
  std::vector<std::string> musicEvents;  // TRIGGER_NAMED_TRANSITION, oldest first
  std::vector<SpeechLine> speech;
  Entity playerLinkedEntity = 0;
  int32_t playerOptionA = -1;  // SET_EVERYONE_IGNORE_PLAYER; -1 never set

  // What the jobs ask of a ped's movement.
  std::map<Ped, std::string> moveStyleBase;
  std::map<Ped, std::string> walkStyle;
  std::map<Ped, float> moveRate;
  // Crimes and controls switched off in the frame that ran last.
  std::set<Hash> crimesSuppressed;
  std::set<Hash> controlsDisabled;
  std::set<Hash> crimesSuppressedNow;
  std::set<Hash> controlsDisabledNow;
};

// The ped stops its scenario and leaves the point it used.
void clearTask(World& world, Ped ped);
// Whether one of the game's own scenarios lies within `distance` of `at`.
bool gameScenarioNear(const World& world, const Vector3& at, float distance);
// The ped that uses the point now, the lowest handle of several: its task is
// on the point and it has not walked away from it. 0 for none.
Ped pointUser(const World& world, ScenarioPoint point);
bool pointInUse(const World& world, ScenarioPoint point);
// The game's own point of the activity the ped is busy with, or 0.
ScenarioPoint activityPointOf(const World& world, Ped ped);
// The ped is busy with a world activity (cutting wood) for `ms`, on a point
// of the game's own at its feet.
void startActivity(World& world, Ped ped, uint32_t ms);
// The point `ped` uses now, or 0.
ScenarioPoint pointUsedBy(const World& world, Ped ped);
// The ped starts the scenario of a point, as the player does with the
// game's own prompt at a chore.
void startUsingPoint(World& world, Ped ped, ScenarioPoint point);
// Chore points by what the player does there, told by the scenario's name.
enum class PointKind { PickUp, PutDown };
// The nearest point of that kind within `radius` of `at`; 0 when none.
ScenarioPoint nearestPoint(const World& world, const Vector3& at, float radius, PointKind kind);
std::string scenarioName(const World& world, Hash scenario);

void endAddonFrame(World& world);
void printAddonReport(const World& world, std::FILE* out);

}  // namespace sim
