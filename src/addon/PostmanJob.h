#pragma once
// The postman job: fetch the post bag at the town's post office, knock at a
// random selection of the town's doors, then sleep while eight hours pass.
#include <cstdint>

#include "addon/AddonState.h"
#include "addon/PostmanTables.h"

namespace ExtraWork {

class PostmanJob {
 public:
  void setupPostmanPrompts();
  // Deliver first, then bag: the main loop hides both at the start of a pass.
  void hidePrompts();

  // Whether the job can be played in the town at all.
  static bool knowsTown(Hash areaId) { return findPostmanTown(areaId) != nullptr; }
  // Takes the town's row into the job record and puts the post office on
  // the map. The doors of an earlier job are forgotten.
  void accept(AddonState& state);
  // One pass: the bag stage, then the delivery stage.
  void update(AddonState& state);

 private:
  void bagStage(AddonState& state);
  void deliveryStage(AddonState& state);
  void updatePostmanDeliveries(AddonState& state, const PostmanTown& town);
  void deliver(AddonState& state, const Door& door, int32_t index);
  void failOnDeath(AddonState& state);
  void playSleepTransition(Ped ped);
  void forgetDoors();
  bool allDoorsDone() const;

  // True when a door needs no delivery: dropped by the draw or served.
  bool doorDone[maxDoors] = {true, true, true, true, true, true, true, true, true, true, true, true};
  Blip doorBlips[maxDoors] = {};
  // The door being approached got its pulsing blip; one flag for all doors.
  bool nearDoorShown = false;
  PromptHandle deliverPrompt = 0;
  PromptHandle bagPrompt = 0;
};

}  // namespace ExtraWork
