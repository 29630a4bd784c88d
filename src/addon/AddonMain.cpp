#include "addon/AddonMain.h"

#include "addon/AddonEvents.h"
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
// The loop's one read buffer, reused every pass.
ReadEvent readBuffer;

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

void accept(const JobKind& kind, const ReadEvent& event) {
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

// A selection of one of the add-on's types is taken while no job runs. One
// for a town the job has no table for could never be finished, and would
// keep every board locked: it is left to lie, and the job stays open.
void takeSelection(const ReadEvent& event) {
  for (const JobKind& kind : kinds) {
    if (state.jobStage != idle) return;
    if (event.words[0] != joaat("POSTERS_BOARD_POSTER_SELECTED")) return;
    if (event.words[2] != joaat(kind.typeName)) continue;
    if (!kind.knowsTown(event.words[3])) continue;
    accept(kind, event);
  }
}

void readSelections() {
  const int32_t count = scriptEventCount();
  if (state.jobStage != idle) return;
  for (int32_t i = 0; i < count; ++i) {
    if (readScriptEvent(i, readBuffer)) takeSelection(readBuffer);
  }
}

void dispatch() {
  // The game's hash of a name never changes: each is asked for once.
  static const Hash dockworker = joaat("Dockworker");
  static const Hash ranchhand = joaat("Ranchhand");
  static const Hash postmanType = joaat("Postman");
  const Hash type = state.job.jobTypeHash;
  if (type == dockworker) {
    dockWorker.updateDockWorkerJob(state);
  } else if (type == ranchhand) {
    ranchHand.updateRanchHandJob(state);
  } else if (type == postmanType) {
    postman.update(state);
  }
}

}  // namespace

AddonState& addonState() { return state; }

void startUp() {
  postman.setupPostmanPrompts();
  dockWorker.setupDockWorkerPrompts();
  ranchHand.setupRanchHandPrompts();
  state.job = JobRecord{};
}

void runPass() {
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
