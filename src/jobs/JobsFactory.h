#pragma once
// Makes jobs from the job templates and numbers them from 1 upwards.
#include <cstdint>

#include "jobs/Job.h"

class JobConfigsLoader;

class JobsFactory {
 public:
  explicit JobsFactory(JobConfigsLoader* configs);

  // A new job of that type, owned by the caller, or null when no template
  // has that id. Whether the type is enabled or offered there is not asked.
  Job* createJob(uint32_t areaId, uint32_t jobTypeHash);
  // A new job of a random enabled type offered in the town, or null.
  Job* createRandomJob(uint32_t areaId);

 private:
  int32_t nextJobId = 1;
  JobConfigsLoader* configs;
};
