/*
 * Wraps a mission's own step in the checks made on each pass, and keeps its state, the game's
 * mission flag and the list of spawned entities. The owner calls execute() until isRunning() turns
 * false and then cleanup(), as neither setState() nor fail() hands entities back. Both notify the
 * subclass through onStateChanged(), after the new state is in place.
 */
#include "missions/BaseMissionProcessor.h"

#include <algorithm>
#include <cstring>

#include "frame/Logger.h"
#include "missions/DevTools.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"
#include "toolkit/UiText.h"

namespace {

// Missions spawn a handful of entities; room for them up front keeps the
// passes that track one from growing the list.
constexpr size_t trackedReserve = 32;

}  // namespace

BaseMissionProcessor::BaseMissionProcessor(MissionState initialState) : state(initialState) {
  trackedEntities.reserve(trackedReserve);
  revealHudControl = joaat("INPUT_REVEAL_HUD");
  setProperty(showObjectiveProperty, 1);
  setProperty(hardCleanupProperty, 1);
}

void BaseMissionProcessor::execute() {
  switch (state) {
    case MissionState::running:
      // Only a running mission fails by death; a pending one goes straight to its step. failReason
      // is 0 here, because setState() clears it for every state but failed.
      if (IS_PLAYER_DEAD(GET_PLAYER_ID())) {
        // No reason: a death shows no failure text.
        state = MissionState::failed;
        SET_MISSION_ACTIVE_FLAG(false);
        onStateChanged(MissionState::running, MissionState::failed);
        return;
      }
      if (objective[0] != '\0' && getProperty(showObjectiveProperty) != 0 &&
          IS_CONTROL_JUST_PRESSED_B(0, revealHudControl)) {
        showObjective(objective);
      }
      update();
      return;
    case MissionState::pending:
      update();
      return;
    case MissionState::completed:
    case MissionState::failed:
      return;
  }
}

void BaseMissionProcessor::cleanup() {
  Logger::log("BaseMissionProcessor: cleanup");
  bool hard = DevTools::isDebugOn() && getProperty(hardCleanupProperty) != 0;
  for (Entity handle : trackedEntities) {
    Entity copy = handle;
    if (hard) {
      DELETE_ENTITY(&copy);
    } else {
      RELEASE_ENTITY(&copy);
    }
  }
  // With the list emptied, a second cleanup() has no handle to hand back twice.
  trackedEntities.clear();
  objective[0] = '\0';
}

void BaseMissionProcessor::onStateChanged(MissionState oldState, MissionState newState) {
  (void)oldState;
  (void)newState;
}

Entity BaseMissionProcessor::trackEntity(Entity handle) {
  trackedEntities.push_back(handle);
  return handle;
}

void BaseMissionProcessor::untrackEntity(Entity handle) {
  // Drops every occurrence of the handle, so an entity tracked twice is gone as well.
  trackedEntities.erase(std::remove(trackedEntities.begin(), trackedEntities.end(), handle), trackedEntities.end());
}

void BaseMissionProcessor::setObjective(const char* text, bool show) {
  const char* t = text ? text : "";
  size_t length = std::strlen(t);
  // A text of 250 bytes is stored as its first 199 and the terminator.
  if (length >= objectiveSize) length = objectiveSize - 1;
  std::memcpy(objective, t, length);
  objective[length] = '\0';
  if (show && *t != '\0') showObjective(t);
}

void BaseMissionProcessor::setState(MissionState newState) {
  MissionState old = state;
  state = newState;
  // The flag is on for running alone; pending switches it off just as the two end states do.
  SET_MISSION_ACTIVE_FLAG(newState == MissionState::running);
  if (newState != MissionState::failed) failReason = 0;
  if (newState != old) onStateChanged(old, newState);
}

void BaseMissionProcessor::fail(uint32_t reasonHash) {
  MissionState old = state;
  failReason = reasonHash;
  state = MissionState::failed;
  SET_MISSION_ACTIVE_FLAG(false);
  // Failing again replaces the reason but does not notify a second time.
  if (old != MissionState::failed) onStateChanged(old, MissionState::failed);
}
