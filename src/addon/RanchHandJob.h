#pragma once
// The ranch hand job: the chores of a ranch, done with the game's own chore
// scenarios. The job places scenario points, and learns that a carry ended
// when the matching put-down point is in use.
#include <cstdint>

#include "addon/AddonState.h"
#include "addon/RanchTables.h"

namespace ExtraWork {

class RanchHandJob {
 public:
  // Seeds the generator with the time and makes the prompts.
  void setupRanchHandPrompts();

  static bool knowsTown(Hash areaId) { return findRanch(areaId) >= 0; }
  // Every chore of a new job is to be done again.
  void accept(AddonState& state);
  // One pass; on completion the job record's type and the stage go back to 0.
  void updateRanchHandJob(AddonState& state);

 private:
  enum class WaterStage : int32_t {
    // The bucket is at its place.
    bucketNotTaken = 0,
    // The player carries the empty bucket to the pump.
    toPump = 1,
    // The player carries the water to the trough.
    toTrough = 2,
    // The player brings the bucket back.
    returnBucket = 3,
  };

  // Scenario points of one ranch, each made on first use and kept.
  struct RanchPoints {
    ScenarioPoint hay = 0;
    ScenarioPoint sacks[2] = {};
    ScenarioPoint bucketPickUp = 0;
    ScenarioPoint bucketReturn = 0;
    ScenarioPoint feedPoints[feedPointCount] = {};
    ScenarioPoint piles[2] = {};
  };

  void placeChores(const RanchSite& site, RanchPoints& points);
  void askRefusedPoints(const RanchSite& site, RanchPoints& points);
  void pickUpChores(Ped ped, const RanchSite& site, RanchPoints& points);
  void cutWood(Ped ped);
  void dropOff(Ped ped, const RanchSite& site, RanchPoints& points);
  void finishIfDone(AddonState& state, Ped ped);
  void dropChoreInHand(const RanchSite& site);

  bool choreInHand() const;
  float distanceToPlayer(Ped ped, const Vector3& at) const;
  void setDropOff(const Vector3& at, const char* name);
  // The job is done with the destination: its marker goes for good.
  void clearDropOff();
  void keepDropOffMarked();
  // The second sack's destination gives way to a chore picked up meanwhile
  // and comes back when that chore is done.
  void releaseSackMarker();
  void restoreSackMarker(const RanchSite& site);
  void forgetJob();

  int32_t ranch = -1;
  RanchPoints points[ranchCount];

  Blip ranchBlip = 0;
  Blip hayBlip = 0;
  bool hayBlipMade = false;
  Blip woodBlip = 0;
  bool woodBlipMade = false;
  bool woodDone = false;
  Blip bucketBlip = 0;
  bool bucketBlipMade = false;
  ScenarioPoint bucketPoint = 0;
  Blip sackBlip = 0;
  bool sackBlipMade = false;
  // The one destination of the chore in hand: whether there is one, where it
  // stands, its marker and the marker's name.
  bool dropOffSet = false;
  Blip dropOffBlip = 0;
  Vector3 dropOffPosition;
  const char* dropOffName = "Destination";
  ScenarioPoint dropOffPoint = 0;
  int32_t feedIndex = 0;
  int32_t troughIndex = 0;
  int32_t sacksDelivered = 0;
  WaterStage waterStage = WaterStage::bucketNotTaken;
  bool haveBale = false;
  bool haveSack = false;
  bool hayDone = false;
  bool sacksDone = false;
  bool waterDone = false;

  PromptHandle usePumpPrompt = 0;
  PromptHandle pourPrompt = 0;
};

}  // namespace ExtraWork
