#include "addon/PostmanJob.h"

#include <array>

#include "addon/AddonEvents.h"
#include "addon/AddonInbox.h"
#include "addon/Runtime.h"
#include "addon/Wrappers.h"
#include "platform/Natives.h"

namespace ExtraWork {

namespace {

constexpr const char* bagObjective = "Go pick up the ~COLOR_BLUE~post bag";
constexpr const char* deliveriesObjective = "Go to the ~COLOR_YELLOW~delivery locations";
constexpr const char* mailObjective = "Deliver the ~COLOR_BLUE~mail";
constexpr Hash objectiveSprite = 0xDDFBA6AB;  // "blip_objective"
constexpr Hash postBag = 0x1C92E7D8;
constexpr Hash postBagSlot = 0x79D7DF96;
constexpr Hash sleepState = 0x9BE7CD1D;

// The speech record of the greeting at a door: 8-byte cells.
std::array<uint64_t, 8> greeting{};

void takeBagOff(Ped ped) {
  REMOVE_PED_COMPONENT(ped, postBagSlot, 0);
  refreshPedOutfit(ped);
}

Blip makeDestinationBlip(Blip blip) {
  setBlipSprite(blip, objectiveSprite);
  setBlipName(blip, "Destination");
  return blip;
}

// The game's saddle horse may stand anywhere: at a hitching post in front of
// the house, at the post office or out of town. Put on it, the player is
// carried to it while the screen is dark. One within this distance of the
// door (across the street, at the next post) is one he could walk to; a
// farther one is left where it stands.
constexpr float wakeOnHorseWithin = 50.0f;

// The player's saddle horse when it is there, alive and close to him; else 0.
Ped horseNearby(Ped ped) {
  Ped horse = GET_PLAYER_LINKED_ENTITY(0);
  if (horse == 0 || !DOES_ENTITY_EXIST(horse) || IS_ENTITY_DEAD(horse)) return 0;
  float d = distanceBetweenPoints(GET_ENTITY_COORDS(horse, false, false), GET_ENTITY_COORDS(ped, false, false));
  return d <= wakeOnHorseWithin ? horse : 0;
}

// The sky's time-lapse for the hour at which the player lies down; the hour
// is asked again for each bound, as the clock may move meanwhile.
const char* skyTimeLapse() {
  if (GET_CLOCK_HOURS() >= 5 && GET_CLOCK_HOURS() < 9) return "skytl_0600_01clear";
  if (GET_CLOCK_HOURS() >= 9 && GET_CLOCK_HOURS() < 12) return "skytl_0900_01clear";
  if (GET_CLOCK_HOURS() >= 12 && GET_CLOCK_HOURS() < 15) return "skytl_1200_01clear";
  if (GET_CLOCK_HOURS() >= 15 && GET_CLOCK_HOURS() < 23) return "skytl_1500_03clouds";
  if (GET_CLOCK_HOURS() >= 23 || (GET_CLOCK_HOURS() >= 0 && GET_CLOCK_HOURS() < 5)) return "skytl_0000_01clear";
  return nullptr;
}

}  // namespace

void PostmanJob::setupPostmanPrompts() {
  deliverPrompt = makePrompt("INPUT_SHOP_BUY", "Deliver the post", PromptStyle::B);
  bagPrompt = makePrompt("INPUT_SHOP_BUY", "Pick Up The Bag", PromptStyle::A);
}

void PostmanJob::hidePrompts() {
  hidePrompt(deliverPrompt);
  hidePrompt(bagPrompt);
}

void PostmanJob::forgetDoors() {
  for (int32_t i = 0; i < maxDoors; ++i) {
    doorDone[i] = true;
    removeBlip(doorBlips[i]);
  }
  nearDoorShown = false;
}

bool PostmanJob::allDoorsDone() const {
  for (bool done : doorDone) {
    if (!done) return false;
  }
  return true;
}

void PostmanJob::accept(AddonState& state) {
  const PostmanTown* town = findPostmanTown(state.job.areaId);
  if (!town) return;
  forgetDoors();
  state.job.postOffice = town->postOffice;
  state.job.deliveryCount = town->doorCount;
  if (!blipExists(state.job.postOfficeBlip)) {
    Blip blip = addCoordsBlip(state.job.postOffice);
    state.job.postOfficeBlip = blip;
    SET_BLIP_SPRITE(blip, joaat("blip_ambient_delivery"), 0);
    setBlipName(blip, "Destination");
    addBlipModifier(blip, "BLIP_MODIFIER_PULSE_THREE_TIMES");
  }
}

void PostmanJob::update(AddonState& state) {
  bagStage(state);
  deliveryStage(state);
}

void PostmanJob::bagStage(AddonState& state) {
  if (state.jobStage != fetchingBag) return;
  // The player's death is not watched before the bag is on.
  if (distanceBetweenPoints(state.job.postOffice, state.playerPosition) >= 2.0f) return;
  state.currentObjective = bagObjective;
  if (PROMPT_STYLE_A_COMPLETED(bagPrompt, 0)) {
    const Ped ped = state.playerPed;
    removeBlip(state.job.postOfficeBlip);
    clearPedTasks(ped);
    TASK_START_SCENARIO_IN_PLACE(ped, joaat("WORLD_HUMAN_CROUCH_INSPECT"), 3000, true, true, 0.0f, true);
    waitInPass(2300);
    SCREEN_FADE_OUT(100);
    waitInPass(1200);
    SCREEN_FADE_IN(100);
    clearPedTasks(ped);
    APPLY_PED_COMPONENT(ped, postBag, true, false, true);
    refreshPedOutfit(ped);

    if (const PostmanTown* town = findPostmanTown(state.job.areaId)) {
      const int32_t count = state.job.deliveryCount < town->doorCount ? state.job.deliveryCount : town->doorCount;
      drawOpenEntries(doorDone, count);
      for (int32_t i = 0; i < count; ++i) {
        if (!blipExists(doorBlips[i]) && !doorDone[i]) {
          doorBlips[i] = makeDestinationBlip(addDeliveryAreaBlip(town->doors[i].position));
        }
      }
    }
    state.currentObjective = deliveriesObjective;
    showObjective(deliveriesObjective);
    state.jobStage = working;
  }
  showPrompt(bagPrompt);
}

void PostmanJob::deliveryStage(AddonState& state) {
  if (state.jobStage != working) return;
  suppressLoiteringAndTrespassing();
  if (revealControlPressed()) showObjective(state.currentObjective);
  if (const PostmanTown* town = findPostmanTown(state.job.areaId)) updatePostmanDeliveries(state, *town);
  // Once the last delivery has ended the job, a death no longer fails it.
  if (state.jobStage == working && IS_PLAYER_DEAD(0)) failOnDeath(state);
}

void PostmanJob::failOnDeath(AddonState& state) {
  takeBagOff(state.playerPed);
  state.jobStage = idle;
  forgetDoors();
  postJobTerminated(state.acceptedJobId, false);
}

void PostmanJob::updatePostmanDeliveries(AddonState& state, const PostmanTown& town) {
  const int32_t count = state.job.deliveryCount < town.doorCount ? state.job.deliveryCount : town.doorCount;
  for (int32_t i = 0; i < count; ++i) {
    const Door& door = town.doors[i];
    const float d = distanceBetweenPoints(state.playerPosition, door.position);
    if (!(d < 10.0f) || doorDone[i]) continue;
    if (!nearDoorShown) {
      state.currentObjective = mailObjective;
      showObjective(mailObjective);
      removeBlip(doorBlips[i]);
      if (!blipExists(doorBlips[i])) {
        doorBlips[i] = makeDestinationBlip(addCoordsBlip(door.position));
        addBlipModifier(doorBlips[i], "BLIP_MODIFIER_PULSE_THREE_TIMES");
      }
      nearDoorShown = true;
    }
    if (!(d < 3.0f)) continue;
    showPrompt(deliverPrompt);
    if (!holdCompleted(deliverPrompt)) continue;
    deliver(state, door, i);
  }
}

void PostmanJob::deliver(AddonState& state, const Door& door, int32_t index) {
  const Ped ped = state.playerPed;
  hidePrompt(deliverPrompt);
  SET_GAME_FLAG_A(true);
  TASK_START_SCENARIO_AT_POSITION(ped, joaat("WORLD_HUMAN_KNOCK_DOOR"), door.position, door.heading, -1, 1, 0, 0, 0.0f,
                                  0);
  greeting.fill(0);
  greeting[0] = reinterpret_cast<uint64_t>("GREET_GENERAL");
  greeting[2] = static_cast<uint32_t>(nextRandom() % 18);
  greeting[3] = 0x67F3AB43;
  greeting[5] = 1;
  greeting[6] = 1;
  greeting[7] = 1;
  PLAY_PED_SPEECH(ped, greeting.data());
  waitInPass(7000);
  SCREEN_FADE_OUT(100);
  doorDone[index] = true;
  const bool finished = allDoorsDone();
  waitInPass(1200);
  nearDoorShown = false;
  removeBlip(doorBlips[index]);
  state.currentObjective = deliveriesObjective;
  // The knock ends here after the last door too: a walk to some point in
  // its place would go on across the map after the job.
  clearPedTasks(ped);
  if (finished) {
    waitInPass(2000);
    postJobTerminated(state.acceptedJobId, true);
    takeBagOff(ped);
    playSleepTransition(ped);
    state.jobStage = idle;
  }
  SCREEN_FADE_IN(100);
  SET_GAME_FLAG_A(false);
}

void PostmanJob::playSleepTransition(Ped ped) {
  waitInPass(2500);
  SCREEN_FADE_OUT(1500);
  SCREEN_FADE_IN(0);
  HASHED_STATE_ON_A(sleepState);
  TRIGGER_NAMED_TRANSITION("SLEEP_TRANSITION_START");
  if (const char* effect = skyTimeLapse()) PLAY_NAMED_EFFECT(effect);
  waitInPass(2000);
  // Passed on unwrapped: at 20 the clock is sent to 28, the next day's 4.
  ADVANCE_CLOCK_TO_TIME(GET_CLOCK_HOURS() + 8, 0, 0);
  // He wakes on his horse when it is at hand, else where he lay down.
  if (Ped horse = horseNearby(ped)) PED_TASK_WITH_ENTITY_A(ped, horse, -1, 0);
  waitInPass(10000);
  HASHED_STATE_OFF_A(sleepState);
  TRIGGER_NAMED_TRANSITION("SLEEP_TRANSITION_STOP");
}

}  // namespace ExtraWork
