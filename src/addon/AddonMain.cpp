#include "addon/AddonMain.h"

#include <array>
#include <iterator>

#include "addon/AddonEvents.h"
#include "addon/AddonInbox.h"
#include "addon/DockWorkerJob.h"
#include "addon/PostmanJob.h"
#include "addon/RanchHandJob.h"
#include "addon/Runtime.h"
#include "addon/Toast.h"
#include "addon/Wrappers.h"
#include "platform/Natives.h"

namespace ExtraWork {

namespace {

AddonState state;
PostmanJob postman;
DockWorkerJob dockWorker;
RanchHandJob ranchHand;

enum class JobType { postman, dockWorker, ranchHand };

struct JobKind {
  JobType type;
  const char* typeName;
  const char* toastTitle;
  int32_t stage;
  const char* objective;
  bool (*knowsTown)(Hash areaId);
};

constexpr JobKind kinds[] = {
    {JobType::postman, "Postman", "Postman Job", fetchingBag, "Go pick up the ~COLOR_BLUE~post bag",
     &PostmanJob::knowsTown},
    {JobType::dockWorker, "Dockworker", "Dock Worker Job", working, "Go pick up the ~COLOR_BLUE~broom",
     &DockWorkerJob::knowsTown},
    {JobType::ranchHand, "Ranchhand", "Ranch Hand Job", working, "Go to the ~COLOR_YELLOW~Ranch",
     &RanchHandJob::knowsTown},
};

constexpr size_t kindCount = std::size(kinds);

// The hashes of the type names, made once: start-up makes the first call.
const std::array<Hash, kindCount>& kindHashes() {
  static const std::array<Hash, kindCount> hashes = [] {
    std::array<Hash, kindCount> h{};
    for (size_t i = 0; i < kindCount; ++i) h[i] = joaat(kinds[i].typeName);
    return h;
  }();
  return hashes;
}

Hash hashOf(JobType type) {
  for (size_t i = 0; i < kindCount; ++i) {
    if (kinds[i].type == type) return kindHashes()[i];
  }
  return 0;
}

void accept(const JobKind& kind, const CaughtSelection& event) {
  queueToast(kind.toastTitle, "Press ~INPUT_REVEAL_HUD~ if you want to reveal the job objective again",
             "toast_log_blips", "blip_rc_collectable_taxidermy", 500);
  state.acceptedJobId = event.words[1];
  state.job.areaId = event.words[3];
  state.job.jobTypeHash = event.words[2];
  switch (kind.type) {
    case JobType::postman:
      postman.accept(state);
      break;
    case JobType::dockWorker:
      dockWorker.accept(state);
      break;
    case JobType::ranchHand:
      ranchHand.accept(state);
      break;
  }
  postJobStarted(state.acceptedJobId);
  state.jobStage = kind.stage;
  state.currentObjective = kind.objective;
  showObjective(kind.objective);
}

// A selection of one of the add-on's types is taken while no job runs (the
// inbox keeps only selections). One for a town the job has no table for
// could never be finished, and would keep every board locked: it is left to
// lie, and the job stays open.
void takeSelection(const CaughtSelection& event) {
  for (size_t i = 0; i < kindCount; ++i) {
    if (state.jobStage != idle) return;
    if (event.words[2] != kindHashes()[i]) continue;
    if (!kinds[i].knowsTown(event.words[3])) continue;
    accept(kinds[i], event);
  }
}

// Selections are taken only while no job runs; one that arrived while a job
// ran is not kept for later.
void readSelections() {
  if (state.jobStage == idle) inbox().scan(takeSelection);
  if (state.jobStage != idle) inbox().passOver();
}

void dispatch() {
  const Hash type = state.job.jobTypeHash;
  if (type == 0) return;
  if (type == hashOf(JobType::dockWorker)) {
    dockWorker.updateDockWorkerJob(state);
  } else if (type == hashOf(JobType::ranchHand)) {
    ranchHand.updateRanchHandJob(state);
  } else if (type == hashOf(JobType::postman)) {
    postman.update(state);
  }
}

}  // namespace

AddonState& addonState() { return state; }

void startUp() {
  eventHashes();
  kindHashes();
  postman.setupPostmanPrompts();
  dockWorker.setupDockWorkerPrompts();
  ranchHand.setupRanchHandPrompts();
  state.job = JobRecord{};
}

void runPass() {
  inbox().beginPass();
  state.playerPed = GET_PLAYER_PED();
  state.playerPosition = GET_ENTITY_COORDS(state.playerPed, true, false);
  flushToast();
  postman.hidePrompts();
  readSelections();
  dispatch();
}

void mainLoop() {
  startUp();
  for (;;) {
    runPass();
    scriptWait(0);
  }
}

void ScriptMain() {
  seedRandom(tickCount());
  mainLoop();
}

}  // namespace ExtraWork
