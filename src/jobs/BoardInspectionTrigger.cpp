#include "jobs/BoardInspectionTrigger.h"

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/BoardLocations.h"
#include "jobs/EventData.h"
#include "jobs/ScriptEvents.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"
#include "toolkit/Prompt.h"
#include "toolkit/UiText.h"

void showBoardPromptGroup(const char* title) {
  SHOW_PROMPT_GROUP_THIS_FRAME(boardPromptGroup, literalText(title), 1, 0, 0, 0);
}

BoardInspectionTrigger::BoardInspectionTrigger(SharedState* sharedState, BoardLocations* boards)
    : sharedState(sharedState),
      boards(boards),
      // A hold, reported once however many passes the game reports it.
      inspectPrompt(std::make_unique<Prompt>(langText("prompts.inspect"), joaat("INPUT_CONTEXT_X"), 2)),
      title(langText("prompts.jobs_board")) {
  inspectPrompt->setGroup(boardPromptGroup);
  inspectPrompt->hide();
}

BoardInspectionTrigger::~BoardInspectionTrigger() { inspectPrompt->destroy(); }

BoardLocation* BoardInspectionTrigger::inspectableBoard(Vector3& playerPosition) const {
  if (IS_GAME_STATE_A()) return nullptr;
  if (sharedState->get("boardInspectionActive") != 0) return nullptr;
  if (sharedState->get("activeJobId") != 0) return nullptr;
  if (!IS_PED_STATE_A(playerPed)) return nullptr;
  if (IS_PED_STATE_B(playerPed, 0, 0)) return nullptr;
  if (IS_PED_STATE_C(playerPed)) return nullptr;
  if (IS_PED_STATE_D(playerPed)) return nullptr;
  if (IS_PLAYER_WANTED(GET_PLAYER_ID())) return nullptr;
  playerPosition = getPlayerPosition();
  BoardLocation* board = boards->findNearest(playerPosition);
  // A board whose object is not placed cannot be viewed: its prompt would
  // lead nowhere.
  if (!board || board->getObject() == 0) return nullptr;
  return board;
}

void BoardInspectionTrigger::execute() {
  Vector3 playerPosition;
  BoardLocation* board = inspectableBoard(playerPosition);
  if (!board) {
    inspectPrompt->hide();
    return;
  }
  Vector3 standPoint = board->getPosition() - getForwardVector(board->getObject()) * standDistance;
  // Out of reach the prompt keeps its state; its group is not shown, so the
  // game does not offer it. The player has not moved since the board was
  // found: nothing waits in between.
  if (distanceBetweenPoints(playerPosition, standPoint) > promptRange) return;
  showBoardPromptGroup(title);
  inspectPrompt->show();
  if (inspectPrompt->isCompleted()) {
    InspectTriggeredEventData data;
    data.areaId = board->getAreaId();
    postScriptEvent(EventName::inspectTriggered, data);
  }
}
