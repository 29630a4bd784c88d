/*
 * Holds the debug-mode switch and the hotkey tools that go with it. toggle() flips the shared flag
 * that missions read through isDebugOn(), and tick() draws the console, flags the player and acts
 * on released keys. The job tools make a job for the area nearest the player. One swaps it in for
 * a job that is not being played; the other adds it and posts a poster selection, which the job
 * starter reads like any other.
 */
#include "missions/DevTools.h"

#include <string>
#include <vector>

#include "frame/Globals.h"
#include "frame/Keyboard.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "jobs/EventData.h"
#include "jobs/Job.h"
#include "jobs/JobsFactory.h"
#include "jobs/JobsManager.h"
#include "jobs/ScriptEvents.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"
#include "toolkit/UiText.h"
#include "world/MapArea.h"
#include "world/MapAreas.h"
#include "world/WorldGlobals.h"

namespace {

// Windows virtual-key codes.
constexpr uint32_t f11Key = 122;
constexpr uint32_t f1Key = 112;
constexpr uint32_t f3Key = 114;
constexpr uint32_t zKey = 90;
constexpr uint32_t kKey = 75;
constexpr uint32_t nKey = 78;

constexpr Hash unarmed = 0xA2719263;  // "WEAPON_UNARMED"
constexpr float clearRadius = 20.0f;
constexpr int32_t clearEverything = 0x7FFFFFFF;

// Tools act on the release of a key, so holding one down does not run its tool on every pass.
bool released(uint32_t key) { return isKeyJustUp(key, true); }

// The town the tools act in, or null after a line saying so.
const MapArea* nearestTown(const Vector3& position) {
  // Both globals are tested here, so a caller that gets a town may use jobsManager without a check
  // of its own.
  const MapArea* town = mapAreas && jobsManager ? mapAreas->findNearestArea(position, false) : nullptr;
  if (!town) Logger::log("DevTools: no town near the player");
  return town;
}

void markPlayer() {
  SET_ENTITY_FLAG_A(playerPed, 1);
  // The game's saddle horse, wherever it stands; none when the player has
  // none.
  Entity linked = GET_PLAYER_LINKED_ENTITY(GET_PLAYER_ID());
  if (linked != 0) SET_ENTITY_FLAG_A(linked, 1);
}

void showAimedAnimalType() {
  if (getWeaponInHand(playerPed, 0) == unarmed) return;
  Entity aimed = getAimedEntity(0.0f);
  if (aimed == 0) return;
  // The type is drawn as a signed number: a hash of 0x80000000 or above shows as negative.
  drawDebugNumber(static_cast<int32_t>(GET_PED_ANIMAL_TYPE(aimed)));
}

void clearAround(const Vector3& position) {
  CLEAR_AREA(position, clearRadius, clearEverything);
  Logger::log("DevTools: area cleared around the player");
}

void putTaxiJob(const Vector3& position) {
  const MapArea* town = nearestTown(position);
  if (!town) return;
  const uint32_t areaId = town->getAreaId();
  Job* job = jobsManager->getFactory()->createJob(areaId, joaat("Taxi"));
  if (!job) {
    Logger::log("DevTools: no taxi job could be made in area: " + signedText(areaId));
    return;
  }
  // A job being played keeps its record: its end must find it.
  const Job* replaced = nullptr;
  for (const Job* candidate : jobsManager->getJobsInArea(areaId)) {
    if (candidate->status == JobStatus::inProgress) continue;
    replaced = candidate;
    break;
  }
  // The new job belongs to this function until replaceJob() succeeds, which is why the failing
  // path deletes it. An area whose jobs are all in progress leaves replaced null and ends on that
  // path too.
  if (!replaced || !jobsManager->replaceJob(replaced->id, job)) {
    Logger::log("DevTools: no job to replace in area: " + signedText(areaId));
    delete job;
    return;
  }
  Logger::log("DevTools: taxi job put in place of job id: " + std::to_string(job->id) +
              " in area: " + signedText(areaId));
}

void startPestControlJob(const Vector3& position) {
  const MapArea* town = nearestTown(position);
  if (!town) return;
  const uint32_t areaId = town->getAreaId();
  // The tools' jobs all take id 0; a second one must not push the record of
  // one being played out of the map.
  const Job* running = jobsManager->findJob(0);
  if (running && running->status == JobStatus::inProgress) {
    Logger::log("DevTools: a job of the tools is running already");
    return;
  }
  Job* job = jobsManager->getFactory()->createJob(areaId, joaat("PestControl"));
  if (!job) {
    Logger::log("DevTools: no pest control job could be made in area: " + signedText(areaId));
    return;
  }
  // The id is set before addJob(), so that the record is found by the findJob(0) above the next
  // time the key is used.
  job->id = 0;
  jobsManager->addJob(job);
  PosterSelectedEventData selection;
  selection.jobId = 0;
  selection.jobTypeHash = job->jobTypeHash;
  selection.areaId = job->areaId;
  selection.salary = static_cast<int32_t>(job->salary);
  // Posted after the job was added, so whoever reads the selection and looks up id 0 finds its
  // record.
  postScriptEvent(EventName::posterSelected, selection);
  Logger::log("DevTools: pest control job made in area: " + signedText(areaId) + ", starting it");
}

}  // namespace

namespace DevTools {

bool isDebugOn() { return debugToolsOn; }

void toggle() {
  if (!debugToolsOn) {
    showObjective("Debug tools ON");
    SET_ENTITY_FLAG_A(playerPed, 1);
    debugToolsOn = true;
    return;
  }
  showObjective("Debug tools OFF");
  // tick() sets this flag anew on each pass, so clearing it once is enough only because the tools
  // stop with debug mode.
  SET_ENTITY_FLAG_A(playerPed, 0);
  SET_GAME_VALUE_A(5);
  debugToolsOn = false;
}

void tick() {
  if (released(f11Key)) {
    debugConsole.toggle();
    Logger::log(debugConsole.isVisible() ? "DevTools: debug log shown" : "DevTools: debug log hidden");
  }
  debugConsole.draw();

  markPlayer();
  // One position is taken for the tools below, so area clearing and both job tools work from the
  // same point within a pass.
  const Vector3 position = getPlayerPosition();
  showAimedAnimalType();

  if (released(f1Key)) clearAround(position);
  if (released(f3Key)) putTaxiJob(position);
  if (released(zKey)) startPestControlJob(position);
  if (released(kKey)) Logger::log(vector3ToString(getPlayerPosition()));
  if (released(nKey)) {
    SET_CLOCK_TIME(18, 0, 0);
    Logger::log("DevTools: clock set to 18:00");
  }
}

}  // namespace DevTools
