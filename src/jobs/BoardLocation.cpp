#include "jobs/BoardLocation.h"

#include <cstdio>
#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "platform/Natives.h"
#include "toolkit/Blips.h"
#include "toolkit/GameUtils.h"

namespace {

struct SlotOffset {
  float right;
  float upLowBoard;  // the 01x board
  float upTallBoard;
};

constexpr SlotOffset slotOffsets[3] = {{-0.45f, 0.31f, 1.51f}, {-0.02f, 0.285f, 1.485f}, {0.4f, 0.3f, 1.5f}};
// The posters sit just in front of the board's face.
constexpr float slotDepth = -0.035f;

}  // namespace

BoardLocation::BoardLocation(uint32_t areaId, const Vector3& position, Hash modelHash, float heading)
    : areaId(areaId), position(position), heading(heading), modelHash(modelHash) {}

Vector3 BoardLocation::getPosterSlot(int index) const {
  if (index < 0 || index >= static_cast<int>(posterSlots.size())) return Vector3();
  return posterSlots[static_cast<size_t>(index)];
}

void BoardLocation::createObject() {
  if (modelHash == 0) return;
  Logger::log("BoardLocation: creating board object in town: " + std::to_string(static_cast<int32_t>(areaId)) +
              ", distance from player: " + formatFixed(distanceBetweenPoints(position, getPlayerPosition())));
  CLEAR_AREA(position, 5.0f, 0x7FFFFFFF);
  boardObject = ::createObject(modelHash, position, heading, true, true);
  // A model that did not load leaves no object to set up.
  if (boardObject != 0) {
    SET_OBJECT_OPTION_B(boardObject, 0);
    OBJECT_SETUP_CALL_A(boardObject);
  }
  computePosterSlots();
}

void BoardLocation::destroyObject(bool hard) {
  if (boardObject == 0) return;
  if (hard) {
    DELETE_ENTITY(&boardObject);
  } else {
    RELEASE_ENTITY(&boardObject);
  }
  boardObject = 0;
}

void BoardLocation::computePosterSlots() {
  Vector3 up = getUpVector(boardObject);
  Vector3 right = getRightVector(boardObject);
  Vector3 forward = getForwardVector(boardObject);
  bool lowBoard = modelHash == joaat("mp005_p_mp_bountyboard01x");
  for (size_t i = 0; i < posterSlots.size(); ++i) {
    const SlotOffset& offset = slotOffsets[i];
    float height = lowBoard ? offset.upLowBoard : offset.upTallBoard;
    posterSlots[i] = ((position + forward * slotDepth) + right * offset.right) + up * height;
  }
}

void BoardLocation::createBlip(bool checkExisting) {
  // The game may remove a blip by itself; a handle it no longer knows is
  // made again rather than kept.
  if (blip != 0 && (!checkExisting || DOES_BLIP_EXIST(blip))) return;
  blip = createCoordsBlip(position, joaat("blip_style_shop"), joaat("blip_job_board"));
  setBlipName(blip, lang ? lang->getString("blips.jobs_board") : "");
}

void BoardLocation::removeBlip() {
  if (blip == 0) return;
  ::removeBlip(&blip);
  // A blip the game removed by itself is gone all the same. Kept, its handle
  // would be asked after in every hidden pass, and one the game hands out
  // again to another script's blip would be taken for ours.
  blip = 0;
}
