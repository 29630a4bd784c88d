#pragma once
// The dock worker job: fetch the broom at the town's dock, sweep and scrub a
// random selection of dirty spots, and put the broom back.
#include <cstdint>

#include "addon/AddonState.h"
#include "addon/DockTables.h"

namespace ExtraWork {

class DockWorkerJob {
 public:
  // Seeds the generator with the time and makes the prompts.
  void setupDockWorkerPrompts();

  static bool knowsTown(Hash areaId) { return findDockTown(areaId) >= 0; }
  // A new job starts with the broom at its place and every spot clean.
  void accept(AddonState& state);
  // One pass; on completion the job record's type and the stage go back to 0.
  void updateDockWorkerJob(AddonState& state);

 private:
  void pickUpBroom(Ped ped);
  void cleanSpots(Ped ped);
  void returnBroom(AddonState& state, Ped ped);
  void makeBroomBlip();
  bool allSpotsDone() const;

  Vector3 broomPosition;
  int32_t broomHeading = 0;
  int32_t spotCount = maxSpots;
  int32_t town = -1;
  bool spotDone[maxSpots] = {true, true, true, true, true, true, true, true};
  Blip spotBlips[maxSpots] = {};
  Blip broomBlip = 0;
  // One point per dock, made when the dock first has a job, then kept.
  ScenarioPoint broomPoints[dockTownCount] = {};
  bool broomPickedUp = false;
  bool broomReturning = false;
  // The spot being approached got its pulsing blip; one flag for all spots.
  bool nearSpotShown = false;
  bool sweeping = false;

  PromptHandle pickUpBroomPrompt = 0;
  PromptHandle cleanPrompt = 0;
  PromptHandle scrubPrompt = 0;
  PromptHandle putDownBroomPrompt = 0;
};

}  // namespace ExtraWork
