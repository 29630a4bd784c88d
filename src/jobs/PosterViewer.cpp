#include "jobs/PosterViewer.h"

#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/PassWait.h"
#include "jobs/BoardInspectionTrigger.h"
#include "jobs/EventData.h"
#include "jobs/JobPoster.h"
#include "jobs/JobsBoardAPI.h"
#include "jobs/JobsManager.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"
#include "toolkit/Prompt.h"

namespace {

constexpr Hash documentItem = 0xFB62C5FC;
constexpr uint32_t takeUpWaitMs = 500;

}  // namespace

PosterViewer::PosterViewer(JobsManager* jobsManager)
    : jobsManager(jobsManager),
      putAwayPrompt(std::make_unique<Prompt>(langText("prompts.put_away"), joaat("INPUT_CONTEXT_B"), 0)),
      title(langText("prompts.job_poster")),
      primaryItem(joaat("PrimaryItem")),
      introClip(joaat("DOCUMENT_INSPECT@Paper_W32-2_H48-2_FoldVerticalHorizontal_INTRO")),
      outroClip(joaat("DOCUMENT_INSPECT@Paper_W32-2_H48-2_FoldVerticalHorizontal_OUTRO")) {
  putAwayPrompt->hide();
  putAwayPrompt->setGroup(boardPromptGroup);
}

PosterViewer::~PosterViewer() { putAwayPrompt->destroy(); }

void PosterViewer::execute() {
  const bool wasIdle = step == Step::idle;
  switch (step) {
    case Step::idle:
      waitForSelection();
      break;
    case Step::starting:
      startInteraction();
      break;
    case Step::holding:
      holdPoster();
      break;
  }
  // Selections are read only while idle; one that arrived while the player
  // held a poster, or took one up, is not kept for later.
  if (!wasIdle || step != Step::idle) eventInbox.passOver(events);
}

void PosterViewer::waitForSelection() {
  putAwayPrompt->hide();
  // Released even in debug mode: the game may still be putting the copy
  // away when the prompt completes.
  if (dummyPosterObject != 0) {
    RELEASE_ENTITY(&dummyPosterObject);
    dummyPosterObject = 0;
  }
  eventInbox.scan(events, [this](const ScriptEvent& event) {
    if (!event.is(EventName::posterSelected)) return ScanStep::next;
    return takePoster(event.data<PosterSelectedEventData>().jobId) ? ScanStep::stop : ScanStep::next;
  });
}

bool PosterViewer::takePoster(int32_t jobId) {
  Logger::log("PosterViewer: event: POSTERS_BOARD_POSTER_SELECTED. job id: " + std::to_string(jobId));
  // Another script may post a selection of a job that no board shows.
  JobPoster* poster = jobsManager ? jobsManager->getBoardApi()->findByJobId(jobId) : nullptr;
  if (!poster) return false;
  poster->setObjectVisible(false);
  dummyPosterObject = createObject(poster->getModel(), Vector3(0.0f, 0.0f, 0.0f), 0.0f, false, true);
  if (dummyPosterObject == 0) {
    // Without a copy there is nothing to hand to the player; the job starts
    // all the same.
    Logger::log("PosterViewer: failed to create dummy poster object");
    return true;
  }
  Logger::log("PosterViewer: dummy poster object created");
  step = Step::starting;
  return true;
}

void PosterViewer::startInteraction() {
  // Hidden while the player reaches for it, so it does not show at the
  // origin of the map or pop into the hand.
  SET_ENTITY_VISIBLE(dummyPosterObject, false);
  START_ITEM_INTERACTION(playerPed, documentItem, dummyPosterObject, primaryItem, introClip, 1, 0, -1.0f);
  PED_NAMED_CONTEXT_CALL_A(playerPed, "GENERIC_BOOK_READ_AVAILABLE", 0, -1);
  waitInPass(takeUpWaitMs);
  SET_ENTITY_VISIBLE(dummyPosterObject, true);
  Logger::log("PosterViewer: poster interaction started");
  step = Step::holding;
}

void PosterViewer::holdPoster() {
  // Death takes the poster out of the player's hands; the put-away prompt
  // would stay on screen after the respawn and no poster could be taken.
  if (IS_PLAYER_DEAD(GET_PLAYER_ID())) {
    step = Step::idle;
    return;
  }
  showBoardPromptGroup(title);
  putAwayPrompt->show();
  if (!putAwayPrompt->isCompleted()) return;
  END_ITEM_INTERACTION(playerPed, outroClip, 0);
  Logger::log("PosterViewer: poster interaction ended, cleaning up");
  step = Step::idle;
}
