#pragma once
// One offer on a town's board, made by the job factory.
#include <cstdint>

class JobTemplate;

enum class JobStatus : uint32_t {
  open = 0,        // on offer
  inProgress = 1,  // taken and started
  finished = 2,    // completed or failed
};

// A plain record; a new one is all zeros, so it starts open.
struct Job {
  int32_t id = 0;
  uint32_t jobTypeHash = 0;
  uint32_t areaId = 0;
  // Whole dollars: the salary drawn when the job was made, and the current
  // one, which the salary events change.
  uint32_t baseSalary = 0;
  uint32_t salary = 0;
  // Readings of the game's seconds clock; expiresAt is compared as signed.
  uint32_t createdAt = 0;
  uint32_t expiresAt = 0;
  JobStatus status = JobStatus::open;
  // Set when the job, in progress, terminated completed; the payments pay it
  // and clear it.
  bool payDue = false;
  // Not owned: templates live until the process ends.
  JobTemplate* jobTemplate = nullptr;
};
