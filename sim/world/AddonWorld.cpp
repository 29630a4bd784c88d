/*
 * Tracks which ped uses which scenario point and settles the add-on state at the end of a frame.
 * All of it lives in world.addon, where tasks and activities are keyed by ped and points by
 * handle. startUsingPoint and startActivity only record a start; whether the use still holds is
 * worked out on each question from the ped's life and place or from the clock, so nobody has to
 * release a point. pointUser joins both kinds of use. endAddonFrame belongs after a frame's calls,
 * since it turns what they asked for into what is in force.
 */
#include "sim/world/AddonWorld.h"

#include <cmath>

#include "sim/Sim.h"

namespace sim {

namespace {

double distance(const Vector3& a, const Vector3& b) {
  double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Looks for upper-case text anywhere in the name, and putting down has two spellings. A name the
// world cannot resolve to such text matches neither kind.
bool isKind(const std::string& name, PointKind kind) {
  switch (kind) {
    case PointKind::PickUp:
      return name.find("PICKUP") != std::string::npos;
    case PointKind::PutDown:
      return name.find("PUT_DOWN") != std::string::npos || name.find("PUTDOWN") != std::string::npos;
  }
  return false;
}

const char* taskKindName(PedTaskKind kind) {
  switch (kind) {
    case PedTaskKind::None:
      return "none";
    case PedTaskKind::UsePoint:
      return "on a point";
    case PedTaskKind::InPlace:
      return "in place";
    case PedTaskKind::AtPosition:
      return "at a position";
    case PedTaskKind::Nearest:
      return "the nearest scenario";
  }
  return "?";
}

}  // namespace

void clearTask(World& world, Ped ped) { world.addon.tasks.erase(ped); }

bool gameScenarioNear(const World& world, const Vector3& at, float distance) {
  if (world.addon.gameScenariosEverywhere) return true;
  for (const Vector3& spot : world.addon.gameScenarioSpots) {
    // The qualifier is needed because the parameter `distance` hides the function of that name.
    if (sim::distance(spot, at) <= distance) return true;
  }
  return false;
}

ScenarioPoint pointUsedBy(const World& world, Ped ped) {
  auto it = world.addon.tasks.find(ped);
  if (it == world.addon.tasks.end() || it->second.kind != PedTaskKind::UsePoint) return 0;
  const SimEntity* e = world.entities.find(ped);
  if (!e || !e->alive) return 0;
  // Measured from where the ped stood when the task began, not from the point. The task is kept,
  // so a ped that strays too far and comes back counts as using the point again.
  if (distance(e->position, it->second.startedAt) > AddonWorld::pointLeaveDistance) return 0;
  return it->second.point;
}

Ped pointUser(const World& world, ScenarioPoint point) {
  // 0 means no point, and pointUsedBy also answers 0 for a ped on none, so without this a task
  // with no point could match.
  if (point == 0) return 0;
  for (const auto& [ped, task] : world.addon.tasks) {
    // A task naming the point is not enough: the second test skips peds that have died or walked
    // away.
    if (task.point == point && pointUsedBy(world, ped) == point) return ped;
  }
  for (const auto& [ped, activity] : world.addon.activityPoints) {
    if (activity == point && activityPointOf(world, ped) == point) return ped;
  }
  return 0;
}

bool pointInUse(const World& world, ScenarioPoint point) { return pointUser(world, point) != 0; }

ScenarioPoint activityPointOf(const World& world, Ped ped) {
  auto until = world.addon.activityUntil.find(ped);
  auto point = world.addon.activityPoints.find(ped);
  if (until == world.addon.activityUntil.end() || point == world.addon.activityPoints.end()) return 0;
  // The signed difference survives a timer wrap. With an end of 1000 the activity holds at 999
  // (-1) and is over at 1000 (0).
  return static_cast<int32_t>(world.clocks.gameTimer - until->second) < 0 ? point->second : 0;
}

void startActivity(World& world, Ped ped, uint32_t ms) {
  AddonWorld& a = world.addon;
  const SimEntity* e = world.entities.find(ped);
  // Set even when the ped already has a point, so a repeated call moves the end and reuses that
  // point where it was first made. For an unknown ped no point follows, and activityPointOf
  // answers 0.
  a.activityUntil[ped] = world.clocks.gameTimer + ms;
  if (a.activityPoints.count(ped) || !e) return;
  ScenarioPointState p;
  p.handle = a.nextPoint++;
  p.position = e->position;
  p.heading = e->heading();
  // printAddonReport tells the game's points by this word, as no scenario is set on them.
  p.owner = "game";
  a.points[p.handle] = p;
  a.activityPoints[ped] = p.handle;
}

void startUsingPoint(World& world, Ped ped, ScenarioPoint point) {
  auto it = world.addon.points.find(point);
  // An unknown point leaves the ped's present task as it was.
  if (it == world.addon.points.end()) return;
  const SimEntity* e = world.entities.find(ped);
  PedTask task;
  task.kind = PedTaskKind::UsePoint;
  task.scenario = it->second.scenario;
  task.point = point;
  task.at = it->second.position;
  task.startedAt = e ? e->position : it->second.position;
  world.addon.tasks[ped] = task;
}

ScenarioPoint nearestPoint(const World& world, const Vector3& at, float radius, PointKind kind) {
  ScenarioPoint best = 0;
  double bestDistance = 0.0;
  for (const auto& [handle, p] : world.addon.points) {
    if (!isKind(scenarioName(world, p.scenario), kind)) continue;
    double d = distance(p.position, at);
    if (d > radius) continue;
    // 0 marks that nothing is found yet. On equal distances the earlier point stays, and one
    // exactly at the radius still counts.
    if (best == 0 || d < bestDistance) best = handle, bestDistance = d;
  }
  return best;
}

std::string scenarioName(const World& world, Hash scenario) { return hashName(world, scenario); }

void endAddonFrame(World& world) {
  AddonWorld& a = world.addon;
  // Expired tasks go first, so a walk whose time is up no longer moves its ped. A task ends on the
  // very tick of `until`.
  std::erase_if(a.tasks, [&](const auto& t) {
    return t.second.timed && static_cast<int32_t>(world.clocks.gameTimer - t.second.until) >= 0;
  });
  for (auto& [ped, task] : a.tasks) {
    if (!task.walking) continue;
    // Cleared before the lookup, so the move happens once, in a single jump, and is not tried
    // again for a ped that is gone.
    task.walking = false;
    if (SimEntity* e = world.entities.find(ped)) {
      e->position = task.at;
      world.entities.setHeading(*e, task.heading);
    }
  }
  // What this frame asked for takes force and the gathering set starts empty, so a request not
  // repeated in the next frame lapses. The controls below work alike.
  a.crimesSuppressed.swap(a.crimesSuppressedNow);
  a.crimesSuppressedNow.clear();
  a.controlsDisabled.swap(a.controlsDisabledNow);
  a.controlsDisabledNow.clear();
}

void printAddonReport(const World& world, std::FILE* out) {
  const AddonWorld& a = world.addon;
  // Screen fades alone do not bring out the report.
  if (a.points.empty() && a.tasks.empty() && a.musicEvents.empty()) return;
  std::fprintf(out, "== scenario points ==\n");
  for (const auto& [handle, p] : a.points) {
    std::string what = p.owner == "game" ? "the game's own" : scenarioName(world, p.scenario);
    std::fprintf(out, "0x%X %s at (%.2f, %.2f, %.2f) heading %.1f%s\n", handle, what.c_str(), p.position.x,
                 p.position.y, p.position.z, p.heading, pointInUse(world, handle) ? ", in use" : "");
  }
  std::fprintf(out, "== ped scenarios ==\n");
  for (const auto& [ped, t] : a.tasks) {
    std::fprintf(out, "ped 0x%X: %s %s at (%.2f, %.2f, %.2f)\n", ped, taskKindName(t.kind),
                 t.scenario ? scenarioName(world, t.scenario).c_str() : "", t.at.x, t.at.y, t.at.z);
  }
  std::fprintf(out, "== screen and sleep ==\n");
  std::fprintf(out, "screen %s (%u fades out, %u in)\n", a.screenFadedOut ? "faded out" : "clear", a.fadeOuts,
               a.fadeIns);
  for (const std::string& t : a.musicEvents) std::fprintf(out, "music event %s\n", t.c_str());
}

}  // namespace sim
