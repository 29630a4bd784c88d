/*
 * Builds job records from the registered templates. createRandomJob narrows a town's templates to
 * the enabled ones, draws one and passes its id to createJob, which looks the template up again
 * and fills in id, times and salary. Both give null when no template fits, so callers must check.
 */
#include "jobs/JobsFactory.h"

#include <string>
#include <vector>

#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "jobs/JobConfigsLoader.h"
#include "jobs/JobTemplate.h"
#include "platform/Natives.h"
#include "toolkit/Random.h"

namespace {}  // namespace

JobsFactory::JobsFactory(JobConfigsLoader* configs) : configs(configs) {}

Job* JobsFactory::createJob(uint32_t areaId, uint32_t jobTypeHash) {
  JobTemplate* jobTemplate = configs ? configs->getTemplate(static_cast<int32_t>(jobTypeHash)) : nullptr;
  if (!jobTemplate) {
    Logger::log("JobsFactory: ERROR: job config not found: " + signedText(jobTypeHash));
    return nullptr;
  }
  auto* job = new Job{};
  // A failed lookup uses up no id, but a job the caller throws away does, so the ids in use may
  // have gaps.
  job->id = nextJobId;
  // Ids wrap rather than overflow.
  nextJobId = static_cast<int32_t>(static_cast<uint32_t>(nextJobId) + 1u);
  job->jobTypeHash = jobTypeHash;
  job->areaId = areaId;
  job->createdAt = GET_CLOCK_SECONDS();
  // An expiry of 24 hours adds 86400 seconds. A loaded template holds 1 to 168 hours, so at most
  // 604800 is added.
  job->expiresAt = static_cast<uint32_t>(jobTemplate->expiryHours) * 3600u + GET_CLOCK_SECONDS();
  job->jobTemplate = jobTemplate;
  job->baseSalary = job->salary = static_cast<uint32_t>(jobTemplate->randomSalary());
  return job;
}

Job* JobsFactory::createRandomJob(uint32_t areaId) {
  std::vector<JobTemplate*> offered = configs ? configs->getTemplatesForArea(areaId) : std::vector<JobTemplate*>();
  if (offered.empty()) {
    Logger::log("JobsFactory: ERROR: area does not have any registered configs: " + signedText(areaId));
    return nullptr;
  }
  std::vector<JobTemplate*> enabled;
  enabled.reserve(offered.size());
  // Filtering before the draw means a disabled type never costs an attempt. A file that lists the
  // town twice puts its template here twice, and so twice into the draw.
  for (JobTemplate* t : offered) {
    if (t->enabled) enabled.push_back(t);
  }
  if (enabled.empty()) {
    Logger::log("JobsFactory: area does not have any enabled configs: " + signedText(areaId));
    return nullptr;
  }
  JobTemplate* chosen = randomElement(enabled);
  return createJob(areaId, static_cast<uint32_t>(chosen->id));
}
