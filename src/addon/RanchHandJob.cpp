/*
 * Runs a ranch's hay, sack, water and wood chores as a state machine that updateRanchHandJob moves
 * on pass by pass. accept picks the ranch and clears the last job's progress; a working pass
 * within range of the ranch then places markers, notices a pick-up, follows the load to its
 * destination and ends the job once all four chores are done. Bale, sack and bucket share one
 * destination, so only one of them can be in hand at a time. Progress lives in flags rather than
 * in blips, and scenario points are kept per ranch from one job to the next.
 */
#include "addon/RanchHandJob.h"

#include <initializer_list>

#include "addon/AddonEvents.h"
#include "addon/AddonInbox.h"
#include "addon/Runtime.h"
#include "addon/Wrappers.h"
#include "platform/Natives.h"

namespace ExtraWork {

namespace {

constexpr Hash objectiveSprite = 0xDDFBA6AB;  // "blip_objective"
constexpr Hash forceGps = 0x900A4D0A;         // "BLIP_MODIFIER_FORCE_GPS"
// Compared with a strict less-than, so a distance of exactly 2.0 is still out of reach.
constexpr float reach = 2.0f;

Vector3 lowered(const Vector3& at, float by) { return Vector3(at.x, at.y, at.z - by); }

Blip choreBlip(const Vector3& at, const char* name) {
  Blip blip = addCoordsBlip(at);
  SET_BLIP_SPRITE(blip, joaat("blip_ambient_chore"), 0);
  setBlipName(blip, name);
  addBlipModifier(blip, "BLIP_MODIFIER_HIDE_HEIGHT_MARKER");
  return blip;
}

Blip destinationBlip(const Vector3& at, const char* name) {
  Blip blip = addCoordsBlip(at);
  SET_BLIP_SPRITE(blip, objectiveSprite, 0);
  setBlipName(blip, name);
  addBlipModifier(blip, "BLIP_MODIFIER_PULSE_THREE_TIMES");
  ADD_BLIP_MODIFIER(blip, forceGps);
  return blip;
}

// Fills the caller's slot only while it is 0, so a refused point is simply tried again by the next
// call. Once the slot is filled the other arguments are ignored; each slot must therefore stand
// for one fixed place.
ScenarioPoint pointOnce(ScenarioPoint& point, const char* scenario, const Vector3& at, float heading) {
  if (point == 0) point = createScenarioPoint(joaat(scenario), at, heading);
  return point;
}

void showChoreCompleted() { showObjective("~COLOR_YELLOW~Chore~COLOR_WHITE~ completed"); }

}  // namespace

void RanchHandJob::setupRanchHandPrompts() {
  seedRandom(timeSeconds());
  usePumpPrompt = makePrompt("INPUT_JUMP", "Use Pump", PromptStyle::B);
  pourPrompt = makePrompt("INPUT_JUMP", "Pour", PromptStyle::B);
}

// Leaves the points table alone: its handles stay valid for the next job at the same ranch, and
// only the working copies bucketPoint and dropOffPoint are zeroed. The loop goes through pointers
// because removeBlip must zero the fields themselves.
void RanchHandJob::forgetJob() {
  for (Blip* blip : {&ranchBlip, &hayBlip, &woodBlip, &bucketBlip, &sackBlip, &dropOffBlip}) removeBlip(*blip);
  hayBlipMade = woodBlipMade = woodDone = bucketBlipMade = sackBlipMade = false;
  dropOffSet = false;
  bucketPoint = dropOffPoint = 0;
  dropOffPosition = Vector3();
  feedIndex = troughIndex = sacksDelivered = 0;
  waterStage = WaterStage::bucketNotTaken;
  haveBale = haveSack = hayDone = sacksDone = waterDone = false;
}

// A town without a ranch gives -1, which updateRanchHandJob checks before it indexes any table.
void RanchHandJob::accept(AddonState& state) {
  ranch = findRanch(state.job.areaId);
  forgetJob();
}

// Wood is left out because it is cut on the spot and never carried. The bucket counts from its
// pick-up until it is back in its place.
bool RanchHandJob::choreInHand() const { return haveBale || haveSack || waterStage != WaterStage::bucketNotTaken; }

float RanchHandJob::distanceToPlayer(Ped ped, const Vector3& at) const {
  return distanceBetweenPoints(at, GET_ENTITY_COORDS(ped, false, false));
}

// Position and name are stored so that keepDropOffMarked can rebuild the marker. Only the pointer
// to the name is kept, so it must outlive the destination, as a string literal does.
void RanchHandJob::setDropOff(const Vector3& at, const char* name) {
  removeBlip(dropOffBlip);
  dropOffBlip = destinationBlip(at, name);
  dropOffPosition = at;
  dropOffName = name;
  dropOffSet = true;
}

// The position and dropOffPoint keep their old values; dropOffSet is what tells whether the
// position still counts.
void RanchHandJob::clearDropOff() {
  removeBlip(dropOffBlip);
  dropOffSet = false;
}

// The game may drop a blip on its own. The destination still stands, and
// the player needs its marker to find it.
void RanchHandJob::keepDropOffMarked() {
  if (dropOffSet && !blipExists(dropOffBlip)) dropOffBlip = destinationBlip(dropOffPosition, dropOffName);
}

// After the first delivery the destination marks the second sack although the hands are empty. It
// has to go before another chore tests dropOffSet, or that chore would get no destination of its
// own.
void RanchHandJob::releaseSackMarker() {
  if (sacksDelivered == 1 && !haveSack) clearDropOff();
}

// Callers must first clear the old destination and the carry flags, as both are tested here. With
// one sack delivered and a bale just put down, for example, the marker returns to the sack.
void RanchHandJob::restoreSackMarker(const RanchSite& site) {
  if (sacksDelivered == 1 && !sacksDone && !haveSack && !dropOffSet) setDropOff(site.sack, "Sack");
}

// A chore that left the player's hands can never be put down: it is offered
// again, or the job could never end and the boards would stay locked.
void RanchHandJob::dropChoreInHand(const RanchSite& site) {
  if (!choreInHand()) return;
  clearDropOff();
  dropOffPoint = 0;
  if (haveBale) {
    haveBale = false;
    hayBlipMade = false;
  }
  if (haveSack) {
    haveSack = false;
    // Only the first sack gets its chore marker back; the second is marked by restoreSackMarker
    // below.
    if (sacksDelivered == 0) sackBlipMade = false;
  }
  if (waterStage != WaterStage::bucketNotTaken) {
    waterStage = WaterStage::bucketNotTaken;
    // Placing the bucket again also turns bucketPoint back to the pick-up point; on the way back
    // it holds the return point.
    bucketBlipMade = false;
  }
  restoreSackMarker(site);
}

void RanchHandJob::updateRanchHandJob(AddonState& state) {
  seedRandom(timeSeconds());
  // Both prompts start each pass hidden, and only dropOff shows one again, so a prompt disappears
  // once the player walks away or the job ends.
  hidePrompt(usePumpPrompt);
  hidePrompt(pourPrompt);
  if (state.jobStage != working || ranch < 0) return;
  const RanchSite& site = ranchSite(ranch);
  RanchPoints& here = points[ranch];
  const Ped ped = state.playerPed;
  // Wherever the player comes back, he carries nothing any more.
  if (IS_PLAYER_DEAD(0)) dropChoreInHand(site);
  // Done before the range check, so the destination stays marked even while the player is away
  // from the ranch.
  keepDropOffMarked();

  suppressLoiteringAndTrespassing();
  // Set again on each working pass until finishIfDone turns it off.
  SET_PLAYER_OPTION_A(0, true);
  if (revealControlPressed()) showObjective("Attend the ~COLOR_YELLOW~Chores");
  setWorkerGait(ped);
  SET_PED_MOVE_RATE(ped, 1.45f);

  // Beyond the range only the way back is marked. Progress and any chore in hand are kept, and the
  // chores go on once the player is within 200 again.
  if (distanceToPlayer(ped, site.centre) > ranchReach) {
    if (!blipExists(ranchBlip)) {
      ranchBlip = addRanchAreaBlip(site.hayBale);
      SET_BLIP_SPRITE(ranchBlip, objectiveSprite, 0);
      setBlipName(ranchBlip, "Ranch");
      addBlipModifier(ranchBlip, "BLIP_MODIFIER_HIDE_HEIGHT_MARKER");
      ADD_BLIP_MODIFIER(ranchBlip, forceGps);
    }
    return;
  }
  removeBlip(ranchBlip);
  // Called even with a bale in hand, since the missing point may be the very one where the bale is
  // put down.
  askRefusedPoints(site, here);
  if (!haveBale) {
    placeChores(site, here);
    pickUpChores(ped, site, here);
    cutWood(ped);
  }
  dropOff(ped, site, here);
  finishIfDone(state, ped);
}

// The made flags stop a marker from returning after its chore was picked up; dropChoreInHand
// clears them to offer the chore again.
void RanchHandJob::placeChores(const RanchSite& site, RanchPoints& here) {
  if (!blipExists(hayBlip) && !hayBlipMade) {
    hayBlipMade = true;
    hayBlip = choreBlip(site.hayBale, "Hay Bale");
    pointOnce(here.hay, "WORLD_PLAYER_CHORES_BALE_PICKUP_1", lowered(site.hayBale, 2.16f), site.hayHeading);
  }
  // Without this a ranch that has no wood could never pass the test in finishIfDone.
  if (!site.hasWood) woodDone = true;
  if (site.hasWood && !blipExists(woodBlip) && !woodBlipMade && !woodDone) {
    woodBlipMade = true;
    woodBlip = choreBlip(woodCuttingSpot, "Wood cutting");
  }
  if (!blipExists(bucketBlip) && !bucketBlipMade) {
    bucketBlipMade = true;
    bucketBlip = choreBlip(site.bucket, "Bucket");
    bucketPoint = pointOnce(here.bucketPickUp, "WORLD_PLAYER_CHORES_BUCKET_PICKUP_EMPTY", lowered(site.bucket, 1.0f),
                            site.bucketPickUpHeading);
  }
  if (!blipExists(sackBlip) && !sackBlipMade) {
    sackBlipMade = true;
    sackBlip = choreBlip(site.sack, "Sack");
    pointOnce(here.sacks[0], "WORLD_PLAYER_CHORES_SACK_PICKUP_1", lowered(site.sack, 1.15f), site.sackHeadings[0]);
    // The second point lies about 0.7 from the first, at the same height; using either one counts
    // as taking the sack.
    const Vector3 beside(site.sack.x + 0.5f, site.sack.y + 0.5f, site.sack.z - 1.15f);
    pointOnce(here.sacks[1], "WORLD_PLAYER_CHORES_SACK_PICKUP_1", beside, site.sackHeadings[1]);
  }
}

// The game may refuse a scenario point. A chore without its point could
// never be taken up or put down, and the job would never end: the point is
// asked for again on every pass it is due and missing.
void RanchHandJob::askRefusedPoints(const RanchSite& site, RanchPoints& here) {
  if (hayBlipMade && !hayDone && !haveBale) {
    pointOnce(here.hay, "WORLD_PLAYER_CHORES_BALE_PICKUP_1", lowered(site.hayBale, 2.16f), site.hayHeading);
  }
  if (sackBlipMade && !sacksDone && !haveSack) {
    pointOnce(here.sacks[0], "WORLD_PLAYER_CHORES_SACK_PICKUP_1", lowered(site.sack, 1.15f), site.sackHeadings[0]);
    const Vector3 beside(site.sack.x + 0.5f, site.sack.y + 0.5f, site.sack.z - 1.15f);
    pointOnce(here.sacks[1], "WORLD_PLAYER_CHORES_SACK_PICKUP_1", beside, site.sackHeadings[1]);
  }
  if (bucketPoint == 0 && bucketBlipMade && !waterDone && waterStage == WaterStage::bucketNotTaken) {
    bucketPoint = pointOnce(here.bucketPickUp, "WORLD_PLAYER_CHORES_BUCKET_PICKUP_EMPTY", lowered(site.bucket, 1.0f),
                            site.bucketPickUpHeading);
  }
  // In this stage a 0 means that the return point dropOff asked for was refused.
  if (bucketPoint == 0 && waterStage == WaterStage::returnBucket) {
    bucketPoint = pointOnce(here.bucketReturn, "WORLD_PLAYER_CHORES_BUCKET_PUT_DOWN_FULL", lowered(site.bucket, 2.16f),
                            site.bucketReturnHeading);
  }
  if (dropOffPoint == 0 && haveBale) {
    // feedIndex is not drawn again, so the retry asks for the point at the feeding place already
    // marked.
    const PlacedPoint& feed = site.feedPoints[feedIndex];
    dropOffPoint = pointOnce(here.feedPoints[feedIndex], "WORLD_PLAYER_CHORES_BALE_PUT_DOWN_1",
                             lowered(feed.position, 1.96f), feed.heading);
  }
  if (dropOffPoint == 0 && haveSack) {
    const int32_t pile = sacksDelivered == 0 ? 0 : 1;
    dropOffPoint = pointOnce(here.piles[pile], "WORLD_PLAYER_CHORES_SACK_PUT_DOWN_1", lowered(site.piles[pile], 1.96f),
                             site.pileHeading);
  }
}

// A chore is taken up only with empty hands and only while it is still to
// be done: taking one up over another would drop the other's destination.
void RanchHandJob::pickUpChores(Ped ped, const RanchSite& site, RanchPoints& here) {
  // Each of the three tests asks choreInHand afresh, so a bale taken here already blocks the sack
  // and the bucket in the same pass.
  if (!hayDone && !choreInHand() && distanceToPlayer(ped, site.hayBale) < reach && scenarioPointInUse(here.hay)) {
    haveBale = true;
    showObjective("Move the hay to the ~COLOR_YELLOW~Feeding Point");
    removeBlip(hayBlip);
    useScenarioPoint(ped, here.hay);
    releaseSackMarker();
    if (!dropOffSet) {
      seedRandom(timeSeconds());
      // The draw depends only on the current second: a seed of 1 draws 41, and 41 % 4 gives feed
      // point 1.
      feedIndex = nextRandom() % feedPointCount;
      const PlacedPoint& feed = site.feedPoints[feedIndex];
      setDropOff(feed.position, "Destination");
      dropOffPoint = pointOnce(here.feedPoints[feedIndex], "WORLD_PLAYER_CHORES_BALE_PUT_DOWN_1",
                               lowered(feed.position, 1.96f), feed.heading);
      waitInPass(5000);
    }
  }
  if (!sacksDone && !choreInHand() && distanceToPlayer(ped, site.sack) < reach &&
      (scenarioPointInUse(here.sacks[0]) || scenarioPointInUse(here.sacks[1]))) {
    haveSack = true;
    // The marker on the second sack must go here, because releaseSackMarker does nothing once
    // haveSack is set.
    clearDropOff();
    removeBlip(sackBlip);
    showObjective("Take the sack to the ~COLOR_YELLOW~Pile");
    useScenarioPoint(ped, here.sacks[0]);
    if (!dropOffSet) {
      // The first sack goes to pile 0, the second to pile 1.
      const int32_t pile = sacksDelivered == 0 ? 0 : 1;
      setDropOff(site.piles[pile], "Destination");
      dropOffPoint = pointOnce(here.piles[pile], "WORLD_PLAYER_CHORES_SACK_PUT_DOWN_1",
                               lowered(site.piles[pile], 1.96f), site.pileHeading);
      waitInPass(5000);
    }
  }
  if (!waterDone && !choreInHand() && distanceToPlayer(ped, site.bucket) < reach && scenarioPointInUse(bucketPoint)) {
    waterStage = WaterStage::toPump;
    removeBlip(bucketBlip);
    showObjective("Go to the ~COLOR_YELLOW~Water Pump");
    useScenarioPoint(ped, bucketPoint);
    releaseSackMarker();
    // No dropOffPoint is made for the water: pump and trough are worked through prompts instead.
    if (!dropOffSet) setDropOff(site.pump, "Water Pump");
    waitInPass(5000);
  }
}

// Works in two steps: activity at the spot marks the wood as done, and the first later pass there
// without activity shows the message. Clearing woodBlipMade keeps the message from repeating,
// while woodDone keeps the marker from coming back.
void RanchHandJob::cutWood(Ped ped) {
  if (!(distanceToPlayer(ped, woodCuttingSpot) < reach)) return;
  if (GET_PED_ACTIVITY_STATE_A(ped, 1) > 0) {
    woodBlipMade = true;
    woodDone = true;
    removeBlip(woodBlip);
  } else if (woodDone && woodBlipMade) {
    showChoreCompleted();
    woodBlipMade = false;
  }
}

// Gated on where the destination stands, not on its blip, which the game
// may have dropped.
void RanchHandJob::dropOff(Ped ped, const RanchSite& site, RanchPoints& here) {
  if (!dropOffSet || !(distanceToPlayer(ped, dropOffPosition) < reach)) return;
  if (waterStage == WaterStage::toPump) {
    showPrompt(usePumpPrompt);
    if (holdCompleted(usePumpPrompt)) {
      waterStage = WaterStage::toTrough;
      TASK_USE_NEAREST_SCENARIO(ped, GET_ENTITY_COORDS(ped, false, false), 2.5f, 1000, 0, 1, 1, 1);
      hidePrompt(usePumpPrompt);
      clearDropOff();
      waitInPass(15000);
      clearPedTasks(ped);
      showObjective("Get the water to the ~COLOR_YELLOW~Trough");
      // troughCount must be at least 1 for the remainder to be defined. Draws are never negative,
      // so with 12 troughs a draw of 41 gives index 5.
      troughIndex = nextRandom() % site.troughCount;
      setDropOff(site.troughs[troughIndex].position, "Destination");
    }
  }
  if (waterStage == WaterStage::toTrough) {
    showPrompt(pourPrompt);
    if (holdCompleted(pourPrompt)) {
      const PlacedPoint& trough = site.troughs[troughIndex];
      waterStage = WaterStage::returnBucket;
      clearDropOff();
      startScenarioAtPosition(ped, joaat("WORLD_PLAYER_CHORES_BUCKET_POUR_LOW"), lowered(trough.position, 1.1f),
                              trough.heading);
      hidePrompt(pourPrompt);
      waitInPass(3000);
      showObjective("Return the ~COLOR_YELLOW~Bucket");
      // The way back starts at the trough: the bucket's place is the next
      // destination, with the point that takes the bucket back.
      setDropOff(site.bucket, "Destination");
      bucketPoint = pointOnce(here.bucketReturn, "WORLD_PLAYER_CHORES_BUCKET_PUT_DOWN_FULL",
                              lowered(site.bucket, 2.16f), site.bucketReturnHeading);
      // Ends the pass here because the reach test above was made against the trough, not against
      // the bucket's place.
      return;
    }
  }
  if (waterStage == WaterStage::returnBucket && scenarioPointInUse(bucketPoint)) {
    clearDropOff();
    showChoreCompleted();
    waterDone = true;
    waterStage = WaterStage::bucketNotTaken;
    restoreSackMarker(site);
    return;
  }
  // A refused point is 0 and reads as not in use, so the load stays in hand until askRefusedPoints
  // gets one.
  if ((haveSack || haveBale) && scenarioPointInUse(dropOffPoint)) {
    clearDropOff();
    dropOffPoint = 0;
    if (haveSack) {
      haveSack = false;
      sacksDelivered += 1;
      if (sacksDelivered == 1) {
        // One sack is only half the chore: the destination moves back to the sacks, with nothing
        // in hand and no completion message.
        setDropOff(site.sack, "Sack");
      } else {
        showChoreCompleted();
        sacksDone = true;
      }
    }
    if (haveBale) {
      haveBale = false;
      hayDone = true;
      showChoreCompleted();
      restoreSackMarker(site);
    }
  }
}

// The idle stage makes later passes return early, so a job is reported only once. It is set before
// the long wait, and the player option is released after it.
void RanchHandJob::finishIfDone(AddonState& state, Ped ped) {
  if (!(hayDone && waterDone && sacksDone && woodDone)) return;
  waitInPass(3000);
  clearPedTasks(ped);
  postJobTerminated(state.acceptedJobId, true);
  state.job.jobTypeHash = 0;
  state.jobStage = idle;
  waitInPass(30000);
  SET_PLAYER_OPTION_A(0, false);
}

}  // namespace ExtraWork
