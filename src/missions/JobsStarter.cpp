/*
 * Each pass either runs the one active mission or scans the inbox for a poster selection to turn
 * into one. The selection's type hash is matched against a table of built-in jobs; a match builds
 * the mission, stores it in activeJob and posts the job's start. Once the mission no longer runs,
 * it is cleaned up, its end is posted and activeJob is emptied, so the following pass scans again.
 */
#include "missions/JobsStarter.h"

#include <iterator>
#include <string>

#include "frame/Logger.h"
#include "missions/PestConrolProcessor.h"
#include "missions/TaxiProcessor.h"
#include "missions/WagonProtectionData.h"
#include "missions/WagonProtectionProcessor.h"
#include "toolkit/GameUtils.h"

JobsStarter* jobsStarter = nullptr;

namespace {

using MissionMaker = std::unique_ptr<BaseJobProcessor> (*)(const PosterSelectedEventData&);

struct BuiltInJob {
  const char* typeName;
  const char* startLine;
  MissionMaker make;
};

template <typename Mission>
std::unique_ptr<BaseJobProcessor> makeMission(const PosterSelectedEventData& s) {
  return std::make_unique<Mission>(static_cast<uint32_t>(s.jobId), s.areaId, static_cast<uint32_t>(s.salary));
}

// One line per mission the plugin plays itself.
const BuiltInJob builtInJobs[] = {
    {"Taxi", "JobsStarter: starting taxi job", &makeMission<TaxiProcessor>},
    {"WagonProtection", "JobsStarter: starting wagon protection job", &makeMission<WagonProtectionProcessor>},
    {"PestControl", "JobsStarter: starting pest control job", &makeMission<PestConrolProcessor>},
};
// typeHashes in the header is sized by hand, so a fourth line in the table needs a fourth slot
// there.
static_assert(std::size(builtInJobs) == 3, "the starter keeps a hash for each built-in type");

}  // namespace

JobsStarter::JobsStarter() {
  WagonProtectionData::init();
  // typeHashes[i] belongs to builtInJobs[i]; startMission() relies on the shared index.
  for (size_t i = 0; i < std::size(builtInJobs); ++i) typeHashes[i] = joaat(builtInJobs[i].typeName);
}

JobsStarter::~JobsStarter() = default;

void JobsStarter::execute() {
  if (activeJob) {
    runActiveJob();
    // A selection that arrived while the mission ran, its last pass
    // included, is not kept for later.
    eventInbox.passOver(events);
    return;
  }
  eventInbox.scan(events, [this](const ScriptEvent& event) {
    if (!event.is(EventName::posterSelected)) return ScanStep::next;
    PosterSelectedEventData selection = event.data<PosterSelectedEventData>();
    Logger::log("JobsStarter: POSTERS_BOARD_POSTER_SELECTED. job id: " + std::to_string(selection.jobId) +
                ", type: " + std::to_string(static_cast<int32_t>(selection.jobTypeHash)));
    activeJob = startMission(selection);
    // A type without a table line leaves activeJob empty and the scan goes on, so a later
    // selection in the same pass can still start a mission.
    if (!activeJob) return ScanStep::next;
    JobStartedEventData started;
    // A mission that failed in its constructor is announced as well. On the next pass execute()
    // does nothing for it, and its end is posted as not completed.
    started.jobId = static_cast<int32_t>(activeJob->getJobId());
    postScriptEvent(EventName::jobStarted, started);
    return ScanStep::stop;
  });
  if (activeJob) eventInbox.passOver(events);
}

std::unique_ptr<BaseJobProcessor> JobsStarter::startMission(const PosterSelectedEventData& selection) const {
  for (size_t i = 0; i < std::size(builtInJobs); ++i) {
    if (selection.jobTypeHash != typeHashes[i]) continue;
    Logger::log(builtInJobs[i].startLine);
    return builtInJobs[i].make(selection);
  }
  return nullptr;
}

void JobsStarter::runActiveJob() {
  activeJob->execute();
  if (activeJob->isRunning()) return;
  activeJob->cleanup();
  // Id and state live in the mission, so the record is filled before reset() destroys it.
  JobTerminatedEventData terminated;
  terminated.jobId = static_cast<int32_t>(activeJob->getJobId());
  terminated.completed = activeJob->getState() == MissionState::completed ? 1 : 0;
  postScriptEvent(EventName::jobTerminated, terminated);
  activeJob.reset();
}
