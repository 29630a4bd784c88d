/*
 * Sets up the bounty-board interface and hands its poster slots to jobs. init requests the
 * flowblock, builds the data container with its poster entries, waits for the flowblock to load
 * and then sets its entry and state machine. Afterwards addJob fills the first slot without a job,
 * and clear empties the slots for the next use. Construction finishes even when the wait fails, so
 * isLoaded has to be asked first.
 */
#include "jobs/JobsBoardAPI.h"

#include <string>

#include "frame/GameTimer.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "jobs/Job.h"
#include "platform/Hook.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

JobsBoardAPI::JobsBoardAPI() { init(); }

JobsBoardAPI::~JobsBoardAPI() = default;

void JobsBoardAPI::init() {
  GameTimer timer;
  flowblockHandle = UI_REQUEST_FLOWBLOCK(flowblockHash);
  Logger::log("JobsBoardAPI: flowblock requested");
  dataContainer = DATABIND_ADD_CONTAINER("", "bounty_board_data");

  // The bounty-hunting plugin fills the first entry itself when it runs.
  if (IS_DECOR_REGISTERED("QX_BRENWICK_isBountyTarget", 3)) {
    Logger::log("JobsBoardAPI: using Brenwick");
  } else {
    uint32_t entry = DATABIND_ADD_CHILD_CONTAINER(dataContainer, "Poster0");
    // Kept apart from the slots, so addJob, clear and the lookups never touch it.
    sparePoster = std::make_unique<JobPoster>(entry, joaat("mp005_p_mp_bountyposter01x"));
    Logger::log("JobsBoardAPI: NOT using Brenwick, registering Poster0");
  }
  uint32_t first = DATABIND_ADD_CHILD_CONTAINER(dataContainer, "Poster1");
  // The order counts: Poster1 becomes index 0 and is filled before Poster2. Each run of init
  // appends, so a second one would add two more slots.
  slots.push_back(std::make_unique<JobPoster>(first, joaat("mp005_p_mp_bountyposter02x")));
  uint32_t second = DATABIND_ADD_CHILD_CONTAINER(dataContainer, "Poster2");
  slots.push_back(std::make_unique<JobPoster>(second, joaat("mp005_p_mp_bountyposter03x")));
  Logger::log("JobsBoardAPI: databinding created");

  // Start-up does not go on without the board interface; a game that never
  // loads it fails the start-up instead of holding it for ever.
  while (UI_IS_FLOWBLOCK_LOADED(flowblockHandle) == 0) {
    // Giving up leaves isLoaded false and skips the entry and state machine steps, though the
    // slots already exist. The timer started at the top of init, so the limit covers the requests
    // too.
    if (timer.elapsedMs() >= flowblockWaitMs) {
      Logger::log("JobsBoardAPI: ERROR: the board interface did not load within " + std::to_string(flowblockWaitMs) +
                  " ms, flowblock: " + signedText(flowblockHash));
      return;
    }
    scriptWait(1);
  }
  Logger::log("JobsBoardAPI: flowblock loaded. took: " + std::to_string(static_cast<int32_t>(timer.elapsedMs())));
  flowblockLoaded = true;

  UI_FLOWBLOCK_SET_ENTRY(flowblockHandle, joaat("bounty_board"));
  if (UI_STATEMACHINE_EXISTS(stateMachineHash) == 0) {
    UI_STATEMACHINE_CREATE(stateMachineHash, flowblockHandle);
    Logger::log("JobsBoardAPI: statemachine created");
  }
}

bool JobsBoardAPI::addJob(const Vector3& position, float heading, Job* job) {
  // A null job would leave a poster object on a slot that counts as free.
  if (!job) return false;
  for (const auto& slot : slots) {
    if (slot->getJob() != nullptr) continue;
    slot->setJob(job);
    slot->placeObject(position, heading);
    return true;
  }
  Logger::log("JobsBoardAPI: no free slots");
  return false;
}

void JobsBoardAPI::clear() {
  // This lets go of the poster objects as well. The job records are not owned here and stay alive
  // for their owner to free.
  for (const auto& slot : slots) slot->setJob(nullptr);
}

JobPoster* JobsBoardAPI::findByJobId(int32_t jobId) const {
  for (const auto& slot : slots) {
    Job* job = slot->getJob();
    if (job && job->id == jobId) return slot.get();
  }
  return nullptr;
}

JobPoster* JobsBoardAPI::getSlot(int index) const {
  // Compared as signed numbers, so that -1 is refused before the cast would make it a huge index.
  if (index < 0 || index >= static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<size_t>(index)].get();
}
