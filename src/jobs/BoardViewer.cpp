/*
 * Opens, drives and closes the close-up view of a board, with the shared value
 * boardInspectionActive as the switch between passes. Each pass, execute first lets handleEvents
 * open a view; then, while that value is non-zero, it shows the prompts, moves the selection and
 * acts on a completed prompt. showBoardUi checks the board before it touches the player, and
 * closeBoardUi restores rendering, visibility and control, whether a poster was taken or not.
 * Posters are looked up by slot through the manager's board API each time, and no pointer to one
 * is kept between passes.
 */
#include "jobs/BoardViewer.h"

#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "frame/PassWait.h"
#include "frame/SharedState.h"
#include "jobs/BoardInspectionTrigger.h"
#include "jobs/BoardLocations.h"
#include "jobs/EventData.h"
#include "jobs/Job.h"
#include "jobs/JobPoster.h"
#include "jobs/JobTemplate.h"
#include "jobs/JobsBoardAPI.h"
#include "jobs/JobsManager.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"
#include "toolkit/Prompt.h"
#include "toolkit/ScriptedCamera.h"

namespace {

constexpr const char* selectionEffect = "MP_BountySelection";
constexpr Hash unarmed = 0xA2719263;  // "WEAPON_UNARMED"
constexpr uint32_t strawberry = 0x197DEE02;
constexpr uint32_t holsterWaitMs = 1500;
constexpr int32_t renderEaseMs = 3000;

// Accepts the result of getSlot untested: an empty slot or a poster without an object has no
// highlight to clear.
void clearHighlight(const JobPoster* poster) {
  if (poster && poster->getObject() != 0) CLEAR_ENTITY_HIGHLIGHT(poster->getObject());
}

}  // namespace

BoardViewer::BoardViewer(SharedState* sharedState, JobsManager* jobsManager)
    : sharedState(sharedState),
      jobsManager(jobsManager),
      choosePrompt(std::make_unique<Prompt>(langText("prompts.choose_poster"), joaat("input_frontend_accept"), 0)),
      exitPrompt(std::make_unique<Prompt>(langText("prompts.exit"), joaat("INPUT_CONTEXT_B"), 0)),
      title(langText("prompts.jobs_board")),
      rightControl(joaat("INPUT_FRONTEND_RIGHT")),
      leftControl(joaat("INPUT_FRONTEND_LEFT")) {
  for (Prompt* p : {choosePrompt.get(), exitPrompt.get()}) {
    p->setGroup(boardPromptGroup);
    p->hide();
  }
}

BoardViewer::~BoardViewer() {
  if (camera) camera->destroy();
  choosePrompt->destroy();
  exitPrompt->destroy();
}

bool BoardViewer::canTake(const Job* job) {
  // A job taken or done stays on the board until the next refresh; only an
  // open one may be taken, or it would be played and paid again.
  return job && job->jobTemplate && job->jobTemplate->collectable && job->status == JobStatus::open;
}

// Either sign counts as open, so a camera still held blocks a second view even when the shared
// value reads 0.
bool BoardViewer::isOpen() const { return camera != nullptr || sharedState->get("boardInspectionActive") != 0; }

void BoardViewer::execute() {
  handleEvents();
  if (sharedState->get("boardInspectionActive") == 0) {
    // The inspect prompt uses the same group, so these two must be hidden while no view is open,
    // or they would appear beside it when that group is shown.
    choosePrompt->hide();
    exitPrompt->hide();
    return;
  }
  UI_FRAME_CALL_A();
  showBoardPromptGroup(title);
  choosePrompt->show();
  exitPrompt->show();
  // Tested in every pass, so a running effect is not started over and one that ended is started
  // again.
  if (!IS_NAMED_EFFECT_ACTIVE(selectionEffect)) PLAY_NAMED_EFFECT(selectionEffect);

  if (IS_CONTROL_JUST_PRESSED_C(0, rightControl)) {
    selectPoster(selectedSlot + 1);
  } else if (IS_CONTROL_JUST_PRESSED_C(0, leftControl)) {
    selectPoster(selectedSlot - 1);
  }

  // Looked up after the selection has moved, so the choose prompt is enabled or disabled for the
  // poster highlighted now, not for the one just left.
  JobPoster* poster = jobsManager->getBoardApi()->getSlot(selectedSlot);
  choosePrompt->setEnabled(poster && canTake(poster->getJob()));
  if (choosePrompt->isCompleted() && poster) takePoster(*poster);
  if (exitPrompt->isCompleted()) closeBoardUi();
}

void BoardViewer::takePoster(const JobPoster& poster) {
  const Job* job = poster.getJob();
  if (!job) return;
  Logger::log("BoardViewer: poster selected: job id: " + std::to_string(job->id) +
              ", type: " + signedText(job->jobTypeHash) + ", area id: " + signedText(job->areaId) +
              ", salary: " + signedText(job->salary));
  PosterSelectedEventData data;
  data.jobId = job->id;
  data.jobTypeHash = job->jobTypeHash;
  data.areaId = job->areaId;
  data.salary = static_cast<int32_t>(job->salary);
  // Posted before the view closes; the record holds copies of the job's values, so its readers do
  // not depend on the selection that closeBoardUi resets.
  postScriptEvent(EventName::posterSelected, data);
  closeBoardUi();
}

void BoardViewer::handleEvents() {
  eventInbox.scan(events, [this](const ScriptEvent& e) {
    if (!e.is(EventName::inspectTriggered)) return;
    // A second event while the view is open, from another script or a
    // repeated post, would open a second camera over the first.
    if (isOpen()) return;
    uint32_t areaId = e.data<InspectTriggeredEventData>().areaId;
    // Another script's event while a job runs would let the player take a
    // second job beside the first, and the boards would stay locked after.
    if (sharedState->get("activeJobId") != 0 || IS_GAME_STATE_A()) {
      Logger::log("BoardViewer: POSTERS_BOARD_INSPECT_TRIGGERED ignored, a job is active. area id: " +
                  signedText(areaId));
      return;
    }
    Logger::log("BoardViewer: POSTERS_BOARD_INSPECT_TRIGGERED. area id: " + signedText(areaId));
    showBoardUi(areaId);
  });
}

void BoardViewer::holsterWeapons() {
  // With both hands already empty the wait below is skipped and the view opens without that delay
  // of 1.5 seconds.
  if (getWeaponInHand(playerPed, 0) == unarmed && getWeaponInHand(playerPed, 1) == unarmed) return;
  SET_PED_CURRENT_WEAPON(playerPed, unarmed, false, 0, false, false);
  SET_PED_CURRENT_WEAPON(playerPed, unarmed, false, 1, false, false);
  PED_WEAPON_STEP_A(playerPed, 0, 0, 0, 0);
  waitInPass(holsterWaitMs);
}

void BoardViewer::frameBoard(const Vector3& position, Object boardObject, Hash model) {
  float fov = static_cast<float>(generalMeta ? generalMeta->getInt("board_viewer.camera_fov", 12) : 12);
  camera = std::make_unique<ScriptedCamera>(Vector3(0.0f, 0.0f, 0.0f), fov);
  // The small board hangs lower than the tall one.
  bool smallBoard = model == joaat("mp005_p_mp_bountyboard01x");
  float cameraHeight = smallBoard ? 1.05f : 1.75f;
  float aimHeight = smallBoard ? 0.55f : 1.7f;
  Vector3 up = getUpVector(boardObject);
  Vector3 forward = getForwardVector(boardObject);
  // The camera stands 3.2 units from the board, against its forward vector, which is the side the
  // player inspects it from. For the small board it looks down from 1.05 to 0.55, about 9 degrees;
  // for the tall one from 1.75 to 1.7, almost level.
  camera->setPosition((position + forward * -3.2f) + up * cameraHeight);
  camera->pointAt(position + up * aimHeight);
  camera->setActive(true);
  CAMERA_OPEN_CALL_A();
  ScriptedCamera::render(true, false, renderEaseMs);
}

void BoardViewer::showBoardUi(uint32_t areaId) {
  // The boards are keyed by signed area id, so the unsigned hash is cast the same way as when the
  // table was loaded.
  BoardLocation* board = jobsManager->getBoards()->find(static_cast<int32_t>(areaId));
  if (!board) {
    sharedState->set("boardInspectionActive", 0);
    sharedState->set("inspectedBoardAreaId", 0);
    Logger::log("BoardViewer: no board found in area: " + signedText(areaId));
    return;
  }
  // The object stands only while the player is in its town: an event from
  // elsewhere must not carry the player across the map to it.
  if (board->getObject() == 0) {
    Logger::log("BoardViewer: no board object in area: " + signedText(areaId));
    return;
  }
  holsterWeapons();
  // From here on the inspect trigger finds no board to offer, and execute keeps the view running
  // until closeBoardUi sets this back to 0.
  sharedState->set("boardInspectionActive", 1);
  sharedState->set("inspectedBoardAreaId", static_cast<int32_t>(areaId));

  Vector3 position = board->getPosition();
  frameBoard(position, board->getObject(), board->getModel());

  // The player ends up between the camera and the board, 1.2 units from it against the camera's
  // 3.2, and would cover the posters if left visible.
  SET_ENTITY_VISIBLE(playerPed, false);
  SET_PLAYER_CONTROL(GET_PLAYER_ID(), false, 0, 0);
  // At Strawberry the player stays where it stood.
  if (areaId != strawberry) {
    Vector3 standPoint = getGroundPosition(position + getForwardVector(board->getObject()) * -1.2f);
    SET_ENTITY_COORDS(playerPed, standPoint, false, false, false, false);
    SET_ENTITY_HEADING(playerPed, board->getHeading());
  }
  selectPoster(0);
  Logger::log("BoardViewer: showing board ui");
}

void BoardViewer::selectPoster(int index) {
  JobsBoardAPI* api = jobsManager->getBoardApi();
  JobPoster* next = api->getSlot(index);
  if (!next) return;
  // The old highlight is cleared while selectedSlot still names it. On opening, slot 0 is both old
  // and new: clearing first and highlighting afterwards leaves it lit.
  clearHighlight(api->getSlot(selectedSlot));
  selectedSlot = index;
  if (next->getObject() != 0) SET_ENTITY_HIGHLIGHT(next->getObject(), 2, 10.0f);
}

void BoardViewer::closeBoardUi() {
  // Must come before selectedSlot returns to 0, or a highlight on another slot would stay on its
  // poster after the view is gone.
  clearHighlight(jobsManager->getBoardApi()->getSlot(selectedSlot));
  selectedSlot = 0;
  sharedState->set("boardInspectionActive", 0);
  sharedState->set("inspectedBoardAreaId", 0);
  // Without a camera the view never switched rendering over.
  if (camera) {
    camera->setActive(false);
    ScriptedCamera::render(false, false, renderEaseMs);
    camera->destroy();
    // Dropping the pointer also lets isOpen turn false, without which each later inspect event
    // would be ignored.
    camera.reset();
  }
  SET_ENTITY_VISIBLE(playerPed, true);
  SET_PLAYER_CONTROL(GET_PLAYER_ID(), true, 0, 0);
  if (IS_NAMED_EFFECT_ACTIVE(selectionEffect)) STOP_NAMED_EFFECT(selectionEffect);
  UI_CLOSE_CALL_A();
  exitPrompt->hide();
  choosePrompt->hide();
  Logger::log("BoardViewer: board ui closed");
}
