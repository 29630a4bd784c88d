#pragma once
// The game's own bounty-board interface, set up once at start-up, and the
// two poster slots of the board the player is at.
#include <cstdint>
#include <memory>
#include <vector>

#include "jobs/JobPoster.h"
#include "platform/Types.h"

struct Job;

class JobsBoardAPI {
 public:
  // Game time init waits for the interface before it gives up.
  static constexpr uint32_t flowblockWaitMs = 60000;

  // Runs init, which waits until the game has loaded the interface.
  JobsBoardAPI();
  ~JobsBoardAPI();
  JobsBoardAPI(const JobsBoardAPI&) = delete;
  JobsBoardAPI& operator=(const JobsBoardAPI&) = delete;

  void init();
  // False when the game did not load the interface in time: the plugin
  // cannot run without it.
  bool isLoaded() const { return flowblockLoaded; }
  // Puts the job on the first free slot and hangs its poster; false when
  // both slots hold jobs.
  bool addJob(const Vector3& position, float heading, Job* job);
  // Frees every slot.
  void clear();
  // The slot showing that job; free slots are skipped.
  JobPoster* findByJobId(int32_t jobId) const;
  // Null for an index outside the slots.
  JobPoster* getSlot(int index) const;
  int slotCount() const { return static_cast<int>(slots.size()); }
  // The entry left to the bounty-hunting plugin's board when it is absent;
  // null when that plugin registers its own. Never shows a job.
  JobPoster* getSparePoster() const { return sparePoster.get(); }

  Hash flowblockHash = 0x71F0EF31;
  Hash stateMachineHash = 0xAA5FE152;
  uint32_t dataContainer = 0;
  int32_t flowblockHandle = 0;

 private:
  bool flowblockLoaded = false;
  std::vector<std::unique_ptr<JobPoster>> slots;
  std::unique_ptr<JobPoster> sparePoster;
};
