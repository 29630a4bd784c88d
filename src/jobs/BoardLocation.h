#pragma once
// One town's job board: where it stands, its game object, the three places
// where posters hang on it and its map blip.
#include <array>
#include <cstdint>

#include "platform/Types.h"

class BoardLocation {
 public:
  BoardLocation(uint32_t areaId, const Vector3& position, Hash modelHash, float heading);

  uint32_t getAreaId() const { return areaId; }
  Object getObject() const { return boardObject; }
  Hash getModel() const { return modelHash; }
  Vector3 getPosition() const { return position; }
  float getHeading() const { return heading; }
  Blip getBlip() const { return blip; }
  // Slots 0 to 2; (0,0,0) for any other index and before the first object.
  Vector3 getPosterSlot(int index) const;

  // Places the board object and computes the poster slots. Does not test for
  // an object already there: the owner calls it once per entry into the town.
  void createObject();
  // Deletes the object when hard, else hands it back to the game.
  void destroyObject(bool hard);
  void computePosterSlots();
  // Makes the blip when there is none; with `checkExisting` also when the
  // game removed ours.
  void createBlip(bool checkExisting = true);
  // Removes the blip; the field is 0 afterwards, also when the game had
  // removed it already.
  void removeBlip();

  uint32_t areaId = 0;
  Vector3 position;
  float heading = 0.0f;  // degrees
  Hash modelHash = 0;    // 0: the board gets no object
  Blip blip = 0;
  Object boardObject = 0;
  std::array<Vector3, 3> posterSlots{};
};
