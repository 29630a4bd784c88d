#pragma once
// What the add-on knows of the job it plays. Nothing of it is saved.
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

// The accepted job, kept by the main loop for the life of the thread.
struct JobRecord {
  Hash jobTypeHash = 0;       // 0 none
  Hash areaId = 0;            // the board's town: selects the job's tables
  int32_t deliveryCount = 0;  // postman: doors of the town
  Vector3 postOffice;         // postman
  Blip postOfficeBlip = 0;    // postman
};

// The stages of the add-on as a whole.
enum JobStage : int32_t {
  // No job: a taken poster is accepted only now.
  idle = 0,
  // Postman: the player goes to pick up the post bag.
  fetchingBag = 1,
  // A job runs: postman deliveries, dock worker, ranch hand.
  working = 2,
};

struct AddonState {
  int32_t jobStage = idle;
  uint32_t acceptedJobId = 0;
  // The objective shown again when the player asks for it.
  const char* currentObjective = "";
  JobRecord job;
  // Read at the start of every pass.
  Ped playerPed = 0;
  Vector3 playerPosition;
};

}  // namespace ExtraWork
