#include "jobs/BoardLocations.h"

#include "frame/Logger.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

BoardLocations::BoardLocations() { load(); }

void BoardLocations::load() {
  for (const BoardTableRow& row : boardTable) {
    boards[static_cast<int32_t>(row.areaId)] =
        std::make_unique<BoardLocation>(row.areaId, Vector3(row.x, row.y, row.z), joaat(row.model), row.heading);
    // Asked for now, without waiting: a board made on a town entry must not
    // wait for its model inside the pass, where the job events of that frame
    // would pass by unread and a job's end be lost.
    Hash model = joaat(row.model);
    if (IS_MODEL_VALID(model) && !HAS_MODEL_LOADED(model)) REQUEST_MODEL(model, false);
  }
  Logger::log("BoardLocations: loaded complete");
  loaded = true;
}

BoardLocation* BoardLocations::find(int32_t areaId) const {
  if (!loaded) return nullptr;
  auto it = boards.find(areaId);
  return it == boards.end() ? nullptr : it->second.get();
}

BoardLocation* BoardLocations::findNearest(const Vector3& position) const {
  if (!loaded) return nullptr;
  BoardLocation* best = nullptr;
  float bestDistance = 0.0f;
  for (const auto& [id, board] : boards) {
    float distance = distanceBetweenPoints(board->getPosition(), position);
    if (!best || distance < bestDistance) {
      best = board.get();
      bestDistance = distance;
    }
  }
  return best;
}

void BoardLocations::execute() {
  bool hidden = IS_GAME_STATE_A();
  if (hidden) {
    for (const auto& [id, board] : boards) board->removeBlip();
    return;
  }
  // A board without a blip gets it at once; only the check of a blip the
  // game may have removed goes round.
  if (blipCheckTurn >= boards.size()) blipCheckTurn = 0;
  size_t place = 0;
  for (const auto& [id, board] : boards) board->createBlip(place++ == blipCheckTurn);
  ++blipCheckTurn;
}
