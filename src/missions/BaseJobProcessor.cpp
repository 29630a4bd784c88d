/*
 * Ties a mission to the template of its job type, which is looked up by hash through the jobs
 * manager on each request rather than kept.
 */
#include "missions/BaseJobProcessor.h"

#include <string>

#include "frame/Globals.h"
#include "frame/Logger.h"
#include "jobs/JobConfigsLoader.h"
#include "jobs/JobTemplate.h"
#include "jobs/JobsManager.h"
#include "toolkit/GameUtils.h"

BaseJobProcessor::BaseJobProcessor(uint32_t jobId, uint32_t areaId, uint32_t jobTypeHash, uint32_t salary)
    : BaseMissionProcessor(MissionState::running),
      jobId(jobId),
      areaId(areaId),
      salary(salary),
      jobTypeHash(jobTypeHash) {}

JobTemplate* BaseJobProcessor::getConfig() const {
  if (!jobsManager) return nullptr;
  return jobsManager->getConfigs()->getTemplate(static_cast<int32_t>(jobTypeHash));
}

JobTemplate* BaseJobProcessor::requireConfig(const char* missionName) {
  JobTemplate* config = getConfig();
  // A template can exist without a file behind it, so both are tested; after a non-null return the
  // caller may read config->file straight away.
  if (config && config->file) return config;
  Logger::log(std::string(missionName) +
              ": ERROR: job config not found: " + std::to_string(static_cast<int32_t>(jobTypeHash)));
  fail(joaat("FAILED_TO_INITIALIZE"));
  return nullptr;
}
