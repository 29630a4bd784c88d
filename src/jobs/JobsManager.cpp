#include "jobs/JobsManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "frame/GameTimer.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "frame/Settings.h"
#include "frame/SharedState.h"
#include "jobs/JobTemplate.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

namespace {

// Ids and hashes are written as signed numbers, the form the job
// configuration files use too.
// Another script's raise is added in 64 bits and held at the 32-bit bounds:
// a wrapped sum would turn a large salary negative, and so into a pay of 1.
uint32_t addToSalary(uint32_t salary, int32_t amount) {
  int64_t sum = static_cast<int64_t>(static_cast<int32_t>(salary)) + amount;
  sum = std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  return static_cast<uint32_t>(static_cast<int32_t>(sum));
}

}  // namespace

JobsManager::JobsManager(SharedState* sharedState) : areaWatcher(1, 500.0f), sharedState(sharedState) {
  GameTimer timer;
  configs.load();
  Logger::log("JobsManager: job configs loaded, took: " + std::to_string(timer.elapsedMs()));
  factory = std::make_unique<JobsFactory>(&configs);
  areaWatcher.subscribe(this);
}

JobsManager::~JobsManager() {
  // The posters must not outlive the records they show.
  boardApi.clear();
  for (auto& [id, job] : jobs) delete job;
  releaseRetiredJobs();
}

void JobsManager::execute() {
  areaWatcher.update();
  boards.execute();
  eventInbox.scan(events, [this](const ScriptEvent& event) { handleEvent(event); });
}

void JobsManager::handleEvent(const ScriptEvent& event) {
  switch (event.name()) {
    case EventName::jobStarted:
      onJobStarted(event.data<JobStartedEventData>());
      break;
    case EventName::jobTerminated:
      onJobTerminated(event.data<JobTerminatedEventData>());
      break;
    case EventName::setJobSalary:
      onSetJobSalary(event.data<JobSalaryEventData>());
      break;
    case EventName::addToSalary:
      onAddToSalary(event.data<JobSalaryEventData>());
      break;
    case EventName::setConfigAvailable:
      onSetConfigAvailable(event.data<ConfigAvailableEventData>());
      break;
    case EventName::inspectTriggered:
    case EventName::posterSelected:
    case EventName::paymentAdded:
    case EventName::paymentCollected:
      break;
  }
}

void JobsManager::onJobStarted(const JobStartedEventData& data) {
  Logger::log("JobsManager: event: VARNET_JOB_STARTED. job id: " + std::to_string(data.jobId));
  Job* job = findJob(data.jobId);
  if (!job) {
    Logger::log("JobsManager: job not found: " + std::to_string(data.jobId));
    return;
  }
  // A finished job is paid once: started again by a repeated post, it could
  // be terminated and paid again.
  if (job->status == JobStatus::finished) {
    Logger::log("JobsManager: job already finished, start ignored: " + std::to_string(data.jobId));
    return;
  }
  job->status = JobStatus::inProgress;
  // A second start, another script's or a repeated post, must not take the
  // boards' lock from the job the player plays: that job's end would then
  // clear nothing, and the boards would stay locked.
  const int32_t activeJobId = sharedState->get("activeJobId");
  if (activeJobId != 0 && activeJobId != data.jobId) {
    Logger::log("JobsManager: job started while job " + std::to_string(activeJobId) +
                " is active, the active job stays: " + std::to_string(data.jobId));
    return;
  }
  sharedState->set("activeJobId", data.jobId);
  SET_MISSION_ACTIVE_FLAG(true);
}

void JobsManager::onJobTerminated(const JobTerminatedEventData& data) {
  Logger::log("JobsManager: event: VARNET_JOB_TERMINATED. job id: " + std::to_string(data.jobId));
  Job* job = findJob(data.jobId);
  if (!job) {
    Logger::log("JobsManager: job not found: " + std::to_string(data.jobId));
  } else if (job->status == JobStatus::inProgress) {
    job->status = JobStatus::finished;
    // The payments pay the job once, on this mark: a termination of a job
    // nobody started, or a repeated one, must not create money.
    job->payDue = data.completed == 1;
  } else {
    Logger::log("JobsManager: job is not in progress, termination ignored: " + std::to_string(data.jobId) +
                ", current status: " + std::to_string(static_cast<int32_t>(job->status)));
  }
  // Only the end of the running job frees the boards and the mission flag;
  // it does so also when its record is gone, or the inspect prompt would
  // stay hidden for the rest of the game. An id of 0 that names no job
  // cannot be the running one: 0 is none.
  const int32_t activeJobId = sharedState->get("activeJobId");
  if (data.jobId == activeJobId && (job || activeJobId != 0)) {
    sharedState->set("activeJobId", 0);
    SET_MISSION_ACTIVE_FLAG(false);
  }
}

void JobsManager::onSetJobSalary(const JobSalaryEventData& data) {
  Logger::log("JobsManager: event: VARNET_SET_JOB_SALARY. job id: " + std::to_string(data.jobId) +
              ", new salary: " + std::to_string(data.value));
  Job* job = findJob(data.jobId);
  if (!job) {
    Logger::log("JobsManager: job not found: " + std::to_string(data.jobId));
    return;
  }
  job->salary = static_cast<uint32_t>(data.value);
}

void JobsManager::onAddToSalary(const JobSalaryEventData& data) {
  Logger::log("JobsManager: event: VARNET_ADD_TO_SALARY. job id: " + std::to_string(data.jobId) +
              ", amount to add: " + std::to_string(data.value));
  Job* job = findJob(data.jobId);
  if (!job) {
    Logger::log("JobsManager: job not found: " + std::to_string(data.jobId));
    return;
  }
  job->salary = addToSalary(job->salary, data.value);
  Logger::log("JobsManager: job salary updated: " + std::to_string(data.jobId) +
              ", new salary: " + signedText(job->salary));
}

void JobsManager::onSetConfigAvailable(const ConfigAvailableEventData& data) {
  const bool enabled = data.value != 0;
  Logger::log("JobsManager: event: VARNET_SET_CONFIG_AVAILABLE. job config: " + signedText(data.jobTypeHash) +
              " value: " + (enabled ? "1" : "0"));
  JobTemplate* jobTemplate = configs.getTemplate(static_cast<int32_t>(data.jobTypeHash));
  if (!jobTemplate) {
    Logger::log("JobsManager: job config not found: " + signedText(data.jobTypeHash));
    return;
  }
  jobTemplate->enabled = enabled;
}

void JobsManager::onEvent(MapAreaChangeData* data) {
  const uint32_t left = data->leftAreaId;
  const uint32_t entered = data->enteredAreaId;
  if (left != 0) {
    Logger::log("JobsManager: player left town: " + signedText(left));
    boardApi.clear();
    // No poster shows a retired record any more.
    releaseRetiredJobs();
    if (BoardLocation* board = boards.find(static_cast<int32_t>(left))) board->destroyObject(false);
    refreshJobs(left);
  }
  if (entered != 0) {
    Logger::log("JobsManager: player entered town: " + signedText(entered));
    if (BoardLocation* board = boards.find(static_cast<int32_t>(entered))) {
      refreshJobs(entered);
      board->createObject();
      refreshPosters(entered);
    }
  }
}

void JobsManager::refreshJobs(uint32_t areaId) {
  Logger::log("JobsManager: refreshing jobs in zone: " + signedText(areaId));
  for (auto it = jobs.begin(); it != jobs.end();) {
    Job* job = it->second;
    const int32_t now = static_cast<int32_t>(GET_CLOCK_SECONDS());
    // The job the player plays stays until it has terminated, however late:
    // its termination must find it to be paid and free the boards. Any other
    // job, one another script started too, expires as usual.
    const bool playing = job->status == JobStatus::inProgress && job->id == sharedState->get("activeJobId");
    const bool expired = static_cast<int32_t>(job->expiresAt) <= now && !playing;
    if (!expired && job->status != JobStatus::finished) {
      ++it;
      continue;
    }
    Logger::log("JobsManager: clearing finished / expired job: " + std::to_string(job->id));
    it = jobs.erase(it);
    if (isOnPoster(job)) {
      retire(job);
    } else {
      delete job;
    }
  }

  const auto inTown =
      std::count_if(jobs.begin(), jobs.end(), [areaId](const auto& entry) { return entry.second->areaId == areaId; });
  const int32_t missing = jobsPerTown - static_cast<int32_t>(inTown);
  if (missing < 1) return;
  Logger::log("JobsManager: creating new jobs: " + std::to_string(missing));

  for (int32_t place = 0; place < missing; ++place) {
    for (int32_t attempt = 1; attempt <= creationAttempts; ++attempt) {
      Job* candidate = factory->createRandomJob(areaId);
      if (candidate && !clashesInTown(*candidate)) {
        Logger::log("JobsManager: job generated in area: " + signedText(areaId) +
                    " of type: " + getTemplateName(static_cast<int32_t>(candidate->jobTypeHash)) + " (" +
                    signedText(candidate->jobTypeHash) + ") with salary: $" + signedText(candidate->salary) +
                    " job id: " + std::to_string(candidate->id));
        addJob(candidate);
        break;
      }
      delete candidate;
      if (getSettingBool("DevTools")) {
        Logger::log("job creation skipped due to duplication, attempt: " + std::to_string(attempt));
      }
    }
  }
  Logger::log("JobsManager: job refresh done");
}

bool JobsManager::clashesInTown(const Job& candidate) const {
  const uint32_t category = candidate.jobTemplate ? candidate.jobTemplate->categoryHash : 0;
  for (const auto& [id, job] : jobs) {
    if (job->areaId != candidate.areaId) continue;
    if (job->jobTypeHash == candidate.jobTypeHash) return true;
    if (category != 0 && job->jobTemplate && job->jobTemplate->categoryHash == category) return true;
  }
  return false;
}

void JobsManager::refreshPosters(uint32_t areaId) {
  BoardLocation* board = boards.find(static_cast<int32_t>(areaId));
  if (!board) return;
  // Two of the board's three places, in random choice but ascending order,
  // so the lower id hangs on the lower place.
  std::vector<int32_t> places = shuffledRange(0, 3);
  places.resize(jobsPerTown);
  std::sort(places.begin(), places.end());

  size_t pinned = 0;
  for (const auto& [id, job] : jobs) {
    if (job->areaId != areaId) continue;
    if (pinned == places.size()) break;
    boardApi.addJob(board->getPosterSlot(places[pinned]), board->getHeading() - 180.0f, job);
    ++pinned;
  }
  Logger::log("JobsManager: posters refresh in town complete: " + signedText(areaId));
}

void JobsManager::addJob(Job* job) {
  if (!job) return;
  auto [it, added] = jobs.try_emplace(job->id, job);
  if (added || it->second == job) return;
  retire(it->second);
  it->second = job;
}

Job* JobsManager::findJob(int32_t id) const {
  auto it = jobs.find(id);
  return it == jobs.end() ? nullptr : it->second;
}

std::vector<Job*> JobsManager::getJobsInArea(uint32_t areaId) const {
  std::vector<Job*> found;
  for (const auto& [id, job] : jobs) {
    if (job->areaId == areaId) found.push_back(job);
  }
  return found;
}

bool JobsManager::replaceJob(int32_t id, Job* job) {
  auto it = jobs.find(id);
  if (it == jobs.end()) {
    Logger::log("JobsManager: replaceJob: job does not exist" + std::to_string(id));
    return false;
  }
  if (!job) return false;
  Job* existing = it->second;
  if (existing->areaId != job->areaId) {
    Logger::log("JobsManager: replaceJob: jobs does not belong to the same area. source area id: " +
                signedText(existing->areaId));
    return false;
  }
  job->id = id;
  if (existing != job) {
    // A poster placed earlier may still show the record it replaces.
    retire(existing);
    it->second = job;
  }
  refreshPosters(job->areaId);
  return true;
}

bool JobsManager::isOnPoster(const Job* job) const {
  for (int i = 0; i < boardApi.slotCount(); ++i) {
    const JobPoster* poster = boardApi.getSlot(i);
    if (poster && poster->getJob() == job) return true;
  }
  return false;
}

void JobsManager::retire(Job* job) {
  if (std::find(retiredJobs.begin(), retiredJobs.end(), job) == retiredJobs.end()) retiredJobs.push_back(job);
}

void JobsManager::releaseRetiredJobs() {
  for (Job* job : retiredJobs) delete job;
  retiredJobs.clear();
}
