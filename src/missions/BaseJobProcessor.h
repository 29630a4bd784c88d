#pragma once
// A mission taken from a jobs board: the job it plays, and the template of
// its type from which it reads its keys.
#include <cstdint>

#include "missions/BaseMissionProcessor.h"

class JobTemplate;

class BaseJobProcessor : public BaseMissionProcessor {
 public:
  // Starts running without touching the game's mission flag: the jobs
  // manager switches it on when it reads the job's start.
  BaseJobProcessor(uint32_t jobId, uint32_t areaId, uint32_t jobTypeHash, uint32_t salary);
  // The owner deletes missions through this type.
  ~BaseJobProcessor() override = default;

  uint32_t getJobId() const { return jobId; }
  uint32_t getAreaId() const { return areaId; }
  uint32_t getSalary() const { return salary; }
  uint32_t getJobTypeHash() const { return jobTypeHash; }
  // The template of the job's type, or null when none is loaded.
  JobTemplate* getConfig() const;

 protected:
  // The template, or null after an error line under the mission's name and a
  // failure with "FAILED_TO_INITIALIZE": a type whose file did not load, or
  // a selection another script posted, must not be played without its keys.
  JobTemplate* requireConfig(const char* missionName);

 private:
  uint32_t jobId;
  uint32_t areaId;
  uint32_t salary;
  uint32_t jobTypeHash;
};
