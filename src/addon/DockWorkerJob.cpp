/*
 * Plays the dock job pass by pass: the player takes the broom, sweeps and scrubs the open spots,
 * then brings the broom back. accept resets the flags and blips, and each pass goes on from what
 * broomPickedUp, sweeping and broomReturning say. spotDone links the steps: picking up the broom
 * draws the open spots, scrubbing closes them, and closing the last one starts the return.
 */
#include "addon/DockWorkerJob.h"

#include "addon/AddonEvents.h"
#include "addon/AddonInbox.h"
#include "addon/Runtime.h"
#include "addon/Wrappers.h"
#include "platform/Natives.h"

namespace ExtraWork {

namespace {

constexpr Hash objectiveSprite = 0xDDFBA6AB;  // "blip_objective"
constexpr Hash forceGps = 0x900A4D0A;         // "BLIP_MODIFIER_FORCE_GPS"

Vector3 playerCoords(Ped ped) { return GET_ENTITY_COORDS(ped, false, false); }

}  // namespace

void DockWorkerJob::setupDockWorkerPrompts() {
  seedRandom(timeSeconds());
  pickUpBroomPrompt = makePrompt("INPUT_SHOP_BUY", "Pick Up", PromptStyle::B);
  cleanPrompt = makePrompt("INPUT_SHOP_BUY", "Clean", PromptStyle::A);
  scrubPrompt = makePrompt("INPUT_JUMP", "Scrub", PromptStyle::Scrub);
  putDownBroomPrompt = makePrompt("INPUT_JUMP", "Put Down", PromptStyle::B);
  broomPosition = dockTown(0).broom;
  nextRandom();
}

void DockWorkerJob::accept(AddonState& state) {
  town = findDockTown(state.job.areaId);
  for (int32_t i = 0; i < maxSpots; ++i) {
    // True means nothing to clean, so cleanSpots skips every spot until the draw at the broom's
    // pick-up. Entries past the town's spotCount stay true, which lets allSpotsDone check all 8
    // even for Annesburg's 6.
    spotDone[i] = true;
    removeBlip(spotBlips[i]);
  }
  // With no broom blip, the next pass takes the first branch of pickUpBroom and loads this town's
  // row; a blip left over would keep the last dock's position and spot count in use.
  removeBlip(broomBlip);
  broomPickedUp = false;
  broomReturning = false;
  nearSpotShown = false;
  sweeping = false;
}

bool DockWorkerJob::allSpotsDone() const {
  for (bool done : spotDone) {
    if (!done) return false;
  }
  return true;
}

void DockWorkerJob::makeBroomBlip() {
  broomBlip = addCoordsBlip(broomPosition);
  SET_BLIP_SPRITE(broomBlip, joaat("blip_objective"), 0);
  setBlipName(broomBlip, "Broom");
  ADD_BLIP_MODIFIER(broomBlip, forceGps);
}

void DockWorkerJob::updateDockWorkerJob(AddonState& state) {
  hidePrompt(pickUpBroomPrompt);
  hidePrompt(cleanPrompt);
  hidePrompt(scrubPrompt);
  hidePrompt(putDownBroomPrompt);
  const Ped ped = state.playerPed;
  if (state.jobStage == working) {
    suppressLoiteringAndTrespassing();
    if (revealControlPressed()) showObjective(state.currentObjective);
    setWorkerGait(ped);
  }
  if (!broomPickedUp) pickUpBroom(ped);
  cleanSpots(ped);
  if (broomReturning) returnBroom(state, ped);
}

void DockWorkerJob::pickUpBroom(Ped ped) {
  if (!blipExists(broomBlip)) {
    broomReturning = false;
    if (town >= 0) {
      const DockTown& row = dockTown(town);
      broomPosition = row.broom;
      broomHeading = row.broomHeading;
      spotCount = row.spotCount;
    }
    makeBroomBlip();
    if (town >= 0 && broomPoints[town] == 0) {
      broomPoints[town] =
          createScenarioPoint(joaat("WORLD_HUMAN_BROOM_PICKUP"), broomPosition, static_cast<float>(broomHeading));
    }
  }
  if (distanceBetweenPoints(broomPosition, playerCoords(ped)) < 2.0f) showPrompt(pickUpBroomPrompt);
  if (!holdCompleted(pickUpBroomPrompt)) return;
  broomPickedUp = true;
  removeBlip(broomBlip);
  if (town >= 0) useScenarioPoint(ped, broomPoints[town]);
  drawOpenEntries(spotDone, spotCount);
  for (int32_t i = 0; i < spotCount; ++i) {
    if (!blipExists(spotBlips[i]) && !spotDone[i] && town >= 0) {
      spotBlips[i] = addDirtySpotBlip(dockTown(town).spots[i]);
    }
    setBlipSprite(spotBlips[i], objectiveSprite);
    setBlipName(spotBlips[i], "Dirty Spot");
  }
}

void DockWorkerJob::cleanSpots(Ped ped) {
  if (town < 0) return;
  const DockTown& row = dockTown(town);
  for (int32_t i = 0; i < spotCount; ++i) {
    // Measured to the spot itself, which its blip marks.
    const Vector3& spot = row.spots[i];
    float d = distanceBetweenPoints(spot, playerCoords(ped));
    if (!(d < 10.0f) || spotDone[i]) continue;
    // The flag holds until a spot is scrubbed, so the pulsing blip is made once per approach and
    // not again in each pass within 10 units.
    if (!nearSpotShown) {
      removeBlip(spotBlips[i]);
      spotBlips[i] = addDirtySpotBlip(spot);
      setBlipSprite(spotBlips[i], objectiveSprite);
      setBlipName(spotBlips[i], "Destination");
      addBlipModifier(spotBlips[i], "BLIP_MODIFIER_PULSE_THREE_TIMES");
      nearSpotShown = true;
    }
    d = distanceBetweenPoints(spot, playerCoords(ped));
    if (!(d < 3.0f)) continue;
    showPrompt(cleanPrompt);
    if (PROMPT_STYLE_A_COMPLETED_B(cleanPrompt)) {
      sweeping = true;
      TASK_START_SCENARIO_IN_PLACE(ped, joaat("WORLD_HUMAN_BROOM_WORKING"), -1, true, true, 0.0f, true);
    }
    // The flag carries over to later passes: once sweeping has begun, the scrub prompt replaces
    // the clean prompt until the scrub is completed.
    if (!sweeping) continue;
    hidePrompt(cleanPrompt);
    showPrompt(scrubPrompt);
    if (!PROMPT_STYLE_D_COMPLETED(scrubPrompt)) continue;
    clearPedTasks(ped);
    spotDone[i] = true;
    removeBlip(spotBlips[i]);
    nearSpotShown = false;
    sweeping = false;
    if (allSpotsDone()) {
      removeBlip(broomBlip);
      makeBroomBlip();
      broomReturning = true;
      return;
    }
  }
}

void DockWorkerJob::returnBroom(AddonState& state, Ped ped) {
  if (distanceBetweenPoints(broomPosition, playerCoords(ped)) < 2.0f) showPrompt(putDownBroomPrompt);
  if (!holdCompleted(putDownBroomPrompt)) return;
  hidePrompt(putDownBroomPrompt);
  hidePrompt(pickUpBroomPrompt);
  broomPickedUp = false;
  broomReturning = false;
  removeBlip(broomBlip);
  startScenarioAtPosition(ped, joaat("WORLD_HUMAN_BROOM_PUTDOWN"), broomPosition, static_cast<float>(broomHeading));
  waitInPass(3000);
  clearPedTasks(ped);
  // Posting also makes the inbox pass over what it has caught, so a poster taken during the
  // 3-second wait above is dropped.
  postJobTerminated(state.acceptedJobId, true);
  // The main loop's dispatch looks only at the type, not the stage; left set, it would run this
  // job again in the next pass and put a new broom blip on the map.
  state.job.jobTypeHash = 0;
  state.jobStage = idle;
}

}  // namespace ExtraWork
