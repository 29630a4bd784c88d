/*
 * Runs a taxi job as a chain of steps, one step method per update. The constructor draws the
 * wagon's place, the pickup, the destination and whether a raid is due; the steps then create the
 * wagon, fetch the passengers, drive them and drop them off. Leaving the wagon or being raided are
 * side steps that lead back to the drive. Every step after the wagon's creation is preceded by
 * failureChecks, which can end the job. Small facts that must outlast a pass, such as the raid's
 * status and the chat's progress, are kept as named properties.
 */
#include "missions/TaxiProcessor.h"

#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "frame/PassWait.h"
#include "jobs/JobTemplate.h"
#include "missions/DevTools.h"
#include "missions/TaxiTables.h"
#include "platform/Natives.h"
#include "toolkit/AsyncPlayQueue.h"
#include "toolkit/Blips.h"
#include "toolkit/GameUtils.h"
#include "toolkit/Prompt.h"
#include "toolkit/UiText.h"
#include "world/MapArea.h"
#include "world/MapAreas.h"
#include "world/WorldGlobals.h"

namespace {

constexpr Hash missionBlipStyle = 0x1857A152;
constexpr Hash objectiveSprite = 0xDDFBA6AB;
constexpr Hash debugMarkerStyle = 0xB04092F8;
// A raid starts only at this distance from the destination or farther, so none begins on the last
// stretch.
constexpr float raidDistanceFromDestination = 400.0f;
constexpr float abandonDistance = 150.0f;
constexpr float dropOffMaxSpeed = 1.0f;
constexpr int32_t chatSeconds = 25;
constexpr int32_t passengerScenarioMs = 3000;

void log(const std::string& text) { Logger::log("TaxiProcessor: " + text); }

struct FailText {
  const char* reason;
  const char* key;
};

// Each reason must be spelt exactly as in the joaat call that fails the job, since onStateChanged
// compares the hashes. A reason without a row shows no text.
const FailText failTexts[] = {
    {"FAILED_TO_INITIALIZE", "taxi.fails.failed_to_initialize"},
    {"VEHICLE_DESTROYED", "taxi.fails.vehicle_destroyed"},
    {"VIP_KILLED", "taxi.fails.passenger_killed"},
    {"PLAYER_WANTED", "taxi.fails.passenger_spooked"},
    {"MISSION_ABANDONED", "taxi.fails.abandoned"},
};

}  // namespace

// Settles everything random about the trip before the first update, apart from the wagon's model
// and the passengers themselves. Each missing piece of data fails the job and returns at once, so
// the members set further down keep their initial values.
TaxiProcessor::TaxiProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary)
    : BaseJobProcessor(jobId, areaId, joaat("TAXI"), salary) {
  step = TaxiStep::createWagon;
  passengerCount = randomInt(1, 4);
  // Seats and dialogue count on one to three passengers, so a draw outside that range falls back
  // to one.
  if (passengerCount < 1 || passengerCount > 3) passengerCount = 1;
  tripTimer.restart();
  sourceAreaId = areaId;
  playerLeftWagonTimer = joaat("taxi_player_left_wagon");
  chatPrompt = std::make_unique<Prompt>(langText("prompts.chat"), joaat("INPUT_CONTEXT_X"), 0);
  chatPrompt->hide();

  config = requireConfig("TaxiProcessor");
  if (!config) return;
  const DictDataFile& keys = *config->file;
  pickupRoadDistance = keys.getFloat("pickup.min_dist_from_road", 15.0f);
  pickupDirectDistance = keys.getFloat("pickup.min_dist_from_raw_coords", 20.0f);
  pickupMaxSpeed = keys.getFloat("pickup.max_speed", 2.0f);
  dropoffRadius = keys.getFloat("destination.dropoff_radius", 20.0f);

  MapArea* town = mapAreas ? mapAreas->findArea(static_cast<int32_t>(areaId)) : nullptr;
  if (!town) {
    failToInitialize("area data not found: " + signedText(areaId));
    return;
  }
  const std::vector<SpawnPoint>& spawns = TaxiTables::wagonSpawnPoints(areaId);
  if (spawns.empty()) {
    failToInitialize("no wagon spawn coords found at area: " + signedText(areaId));
    return;
  }
  wagonSpawnPoint = randomEntry(spawns);
  // Half the town's radius, kept between 45 and 70: a radius of 100 gives 50, a radius of 60 gives
  // 45 instead of 30, and a radius of 200 gives 70 instead of 100.
  float minPickupDistance = clampFloat(town->getRadius() * 0.5f, 45, 70);
  pickupPosition = town->getRandomSpawnPoint(wagonSpawnPoint.position, minPickupDistance);
  if (pickupPosition.isZero()) {
    failToInitialize("could not find pickup coords at area: " + signedText(areaId));
    return;
  }
  if (!chooseDestination()) {
    failToInitialize("could not find destination from source town: " + signedText(areaId));
    return;
  }
  uint32_t raid = 0;
  if (DevTools::isDebugOn()) {
    raid = 1;
  } else {
    // With the default chance of 0.25 the bound is 0.75, so a draw of 0.8 brings a raid and a draw
    // of 0.5 does not. Debug mode skips the draw and always asks for one.
    raid = randomFloat() >= 1.0f - keys.getFloat("raid.chance", 0.25f) ? 1 : 0;
  }
  // The status is 0 for no raid, 1 for one that is still due and 2 once it has started; tryRaid
  // acts only on 1.
  setProperty("raid_status", raid);
  log("initialized. pick up coords: " + vector3ToString(pickupPosition) +
      " distance from wagon: " + formatFixed(distanceBetweenPoints(wagonSpawnPoint.position, pickupPosition)) +
      ", destination coords: " + vector3ToString(destination) + " distance from pickup: " +
      formatFixed(distanceBetweenPoints(destination, pickupPosition)) + ", should raid occur: " + std::to_string(raid));
}

TaxiProcessor::~TaxiProcessor() = default;

void TaxiProcessor::failToInitialize(const std::string& why) {
  log("ERROR: " + why);
  fail(joaat("FAILED_TO_INITIALIZE"));
}

// Draws a name from the configured list of the source town and hashes it. The hash is tried as a
// town first, whose centre is then the goal, and otherwise as a station. A zero position means
// that nothing was found and makes the result false.
bool TaxiProcessor::chooseDestination() {
  if (!config || !config->file) return false;
  std::string key = "destinations." + signedText(sourceAreaId);
  const char* name = randomElement(config->file->getList(key.c_str()));
  if (!name) return false;
  Hash h = joaat(name);
  MapArea* town = mapAreas ? mapAreas->findArea(static_cast<int32_t>(h)) : nullptr;
  if (town) {
    destination = town->getCentre();
  } else {
    destination = mapAreas ? mapAreas->getStationPosition(static_cast<int32_t>(h)) : Vector3();
  }
  return !destination.isZero();
}

void TaxiProcessor::createWagon() {
  // The model is drawn anew on every try, so one that would not load may be replaced by another on
  // the next pass.
  Hash model = passengerCount > 1 ? randomEntry(TaxiTables::taxiWagonModelsGroup)
                                  : randomEntry(TaxiTables::taxiWagonModelsSingle);
  log("creating wagon: " + signedText(model) + " at coords: " + vector3ToString(wagonSpawnPoint.position));
  Vehicle handle = createVehicle(model, wagonSpawnPoint.position, wagonSpawnPoint.heading);
  // A model that did not load leaves nothing to track or to link; the next
  // pass tries again, a few times.
  if (handle == 0) {
    if (++wagonTries >= wagonAttempts) failToInitialize("could not create wagon: " + signedText(model));
    return;
  }
  wagon = trackEntity(handle);
  LINK_PED_TO_VEHICLE(playerPed, wagon);
}

// Called on each pass of the drive to the pickup until somebody has been made. Passengers are
// placed only once the navmesh at the pickup is loaded; before that a call just requests it and
// returns.
void TaxiProcessor::createPassengers() {
  if (!passengers.empty()) return;
  if (!IS_NAVMESH_LOADED_IN_BOX(pickupPosition, pickupPosition + Vector3(1.0f, 1.0f, 1.0f))) {
    REQUEST_NAVMESH(pickupPosition.x, pickupPosition.y, 20.0f);
    // The request is repeated on every pass, but the property lets only the first one reach the
    // log.
    if (getProperty("log_requested_nav_mesh") == 0) {
      log("createPassengers: requested nav mesh at pick up coords");
      setProperty("log_requested_nav_mesh", 1);
    }
    return;
  }
  log("creating " + std::to_string(passengerCount) + " passengers at coords: " + vector3ToString(pickupPosition));
  for (int32_t i = 0; i < passengerCount; ++i) {
    Vector3 estimated = randomPointOnCircle(pickupPosition, static_cast<float>(randomInt(3, 6)), false);
    Vector3 position = estimated;
    Vector3 found;
    // When the game finds no better place, the passenger is put at the estimated point on the
    // circle.
    if (FIND_SPAWN_POSITION_NEAR(estimated, 1, &found, 0)) {
      position = found;
      if (DevTools::isDebugOn()) {
        log("passenger spawn coords distance from estimated coords: " +
            formatFixed(distanceBetweenPoints(found, estimated)));
      }
    }
    Ped ped = createPed(randomEntry(TaxiTables::taxiPassengerModels), position);
    // A passenger the game did not make is not waited for; with none at
    // all the next pass tries again.
    if (ped == 0) continue;
    passengers.push_back(ped);
    trackEntity(ped);
    SET_DECOR_INT(ped, "loot_money", randomInt(500, 1200));
    // Starts the passenger's own timer, so keepPassengersBusy leaves the newcomer alone for the
    // first three seconds.
    namedTimer(ped).restart();
    waitInPass(50);
  }
  // Two of the three values drawn, 1 and 2, make the passengers talkative. greet reads this to
  // choose between an answer and a snub.
  setProperty("mood_for_chat", randomInt(0, 3) > 0 ? 1 : 0);
}

void TaxiProcessor::update() {
  // The first step is left out because the wagon handle is still 0 there, and the drivable test
  // would fail the job before it began. That step tests the wagon itself once it exists.
  if (step != TaxiStep::createWagon && !failureChecks()) return;
  switch (step) {
    case TaxiStep::createWagon:
      createWagonStep();
      return;
    case TaxiStep::boardWagon:
      boardWagonStep();
      return;
    case TaxiStep::driveToPickup:
      driveToPickupStep();
      return;
    case TaxiStep::passengersBoard:
      passengersBoardStep();
      return;
    case TaxiStep::waitForPassengers:
      waitForPassengersStep();
      return;
    case TaxiStep::driveToDestination:
      driveToDestinationStep();
      return;
    case TaxiStep::playerLeftWagon:
      playerLeftWagonStep();
      return;
    case TaxiStep::dropOff:
      dropOffStep();
      return;
    case TaxiStep::raid:
      raidStep();
      return;
    case TaxiStep::completed:
      completedStep();
      return;
  }
}

// False when the job failed in this pass.
bool TaxiProcessor::failureChecks() {
  if (!IS_VEHICLE_DRIVABLE(wagon, false, false)) {
    log("FAIL: wagon destroyed");
    fail(joaat("VEHICLE_DESTROYED"));
    return false;
  }
  // The list is empty until the pickup is reached by the navmesh check, so this test has no effect
  // before then. Afterwards one dead passenger is enough to fail the job, even while the others
  // are climbing out at the end.
  for (Ped p : passengers) {
    if (!IS_ENTITY_DEAD(p)) continue;
    log("FAIL: some passengers has been killed");
    fail(joaat("VIP_KILLED"));
    return false;
  }
  if (IS_PLAYER_WANTED(GET_PLAYER_ID())) {
    log("FAIL: player is wanted");
    fail(joaat("PLAYER_WANTED"));
    for (Ped p : passengers) TASK_FLEE_FROM_PED(p, playerPed, 3, 0, -999.0f, -1, 0);
    return false;
  }
  return true;
}

void TaxiProcessor::showObjectiveText(const char* key) { setObjective(langText(key), true); }

void TaxiProcessor::createWagonStep() {
  if (wagon == 0) createWagon();
  // createWagon may just have failed the job on its last try, and then nothing more may be set up
  // for it.
  if (!isRunning()) return;
  // This step repeats while the wagon cannot be made; testing for an empty list keeps it to one
  // marker.
  if (DevTools::isDebugOn() && debugMarkers.empty()) {
    debugMarkers.push_back(createCoordsBlip(pickupPosition, debugMarkerStyle, 0));
  }
  if (wagon == 0) return;
  if (!DOES_ENTITY_EXIST(wagon) || !IS_VEHICLE_DRIVABLE(wagon, false, false)) {
    // A wagon wrecked or taken away before the player got to it would hold
    // the job here for good, with nothing on the objective line.
    log("FAIL: wagon destroyed");
    fail(joaat("VEHICLE_DESTROYED"));
    return;
  }
  log("wagon created");
  showObjectiveText("taxi.objectives.get_wagon");
  setStep(TaxiStep::boardWagon);
}

// Waits until the player is the driver, not merely aboard. driveToPickupStep comes back here when
// the player gets off, so the blip and the objective are set afresh each time.
void TaxiProcessor::boardWagonStep() {
  if (wagonBlip == 0) wagonBlip = createEntityBlip(wagon, missionBlipStyle, objectiveSprite);
  if (GET_VEHICLE_DRIVER(wagon) != playerPed) return;
  log("player boarded wagon");
  removeBlip(&wagonBlip);
  showObjectiveText("taxi.objectives.pickup_passengers");
  setStep(TaxiStep::driveToPickup);
}

// Gives a waiting passenger something to do nearby. The timer limits the task to one try in three
// seconds per passenger, since a scenario takes time to begin and a new task on every pass would
// keep restarting it.
void TaxiProcessor::keepPassengersBusy() {
  for (Ped p : passengers) {
    if (IS_PED_USING_SCENARIO(p)) continue;
    GameTimer& timer = namedTimer(p);
    if (timer.elapsedMs() < passengerScenarioMs) continue;
    TASK_USE_NEAREST_SCENARIO(p, getEntityPosition(p), 12.0f, -1, 0, 0, 0, 0);
    timer.restart();
  }
}

// Either of two distances will do, because the pickup may lie off the road. With the defaults of
// 15 and 20, a wagon 18 from both the road node and the pickup fails the first test and passes the
// second. Without a road node only the second counts.
bool TaxiProcessor::nearPickup() const {
  Vector3 node;
  if (GET_NEAREST_ROAD_NODE(pickupPosition, &node, 1, 15.0f, 0.0f) &&
      distanceEntityToPoint(wagon, node) <= pickupRoadDistance) {
    return true;
  }
  return distanceEntityToPoint(wagon, pickupPosition) <= pickupDirectDistance;
}

void TaxiProcessor::driveToPickupStep() {
  if (passengers.empty()) createPassengers();
  keepPassengersBusy();
  if (GET_VEHICLE_DRIVER(wagon) != playerPed) {
    log("player got off the wagon");
    setStep(TaxiStep::boardWagon);
    return;
  }
  // The area is marked on one pass and arrival is tested from the next. The blip stays when the
  // player gets off, so coming back to this step does not make a second one.
  if (areaBlip == 0) {
    areaBlip = createAreaBlip(pickupPosition, pickupRoadDistance, missionBlipStyle, objectiveSprite);
    ADD_BLIP_MODIFIER(areaBlip, joaat("BLIP_MODIFIER_FORCE_GPS"));
    return;
  }
  // Arriving before anybody waits there would carry nobody to the end.
  if (passengers.empty()) return;
  if (!nearPickup()) return;
  if (GET_ENTITY_SPEED(wagon) > pickupMaxSpeed) return;
  log("player arrived at pickup coords");
  removeBlip(&areaBlip);
  setStep(TaxiStep::passengersBoard);
}

// Gives out seats in list order starting from 1, so three passengers are sent to seats 1, 2 and 3.
// The tasks are given once; the next step only watches for the result.
void TaxiProcessor::passengersBoardStep() {
  int32_t seat = 1;
  for (Ped p : passengers) {
    if (IS_VEHICLE_SEAT_FREE(wagon, seat)) {
      TASK_ENTER_VEHICLE(p, wagon, -1, seat, 1.25f, 0, 0);
    } else {
      Logger::log("no free seats on vehicle");
    }
    ++seat;
  }
  showObjectiveText("taxi.objectives.wait_for_passengers");
  setStep(TaxiStep::waitForPassengers);
}

// One passenger still outside holds the whole step, and the check starts over on the next pass.
void TaxiProcessor::waitForPassengersStep() {
  for (Ped p : passengers) {
    if (!IS_PED_IN_VEHICLE(p, wagon, false)) return;
  }
  log("all passengers are onboard");
  showObjectiveText("taxi.objectives.get_to_destination");
  removeBlip(&areaBlip);
  // The trip counts from here, without the time spent on the pickup. Both the chat's time limit
  // and the stored trip_time depend on it, and time lost to a raid is included.
  tripTimer.restart();
  setStep(TaxiStep::driveToDestination);
}

bool TaxiProcessor::playerInWagon() const { return IS_PED_IN_VEHICLE(playerPed, wagon, false); }

bool TaxiProcessor::anyPassengerInWagon() const {
  for (Ped p : passengers) {
    if (IS_PED_IN_VEHICLE(p, wagon, false)) return true;
  }
  return false;
}

void TaxiProcessor::hideChat() {
  if (chatPrompt && chatPrompt->isVisible()) chatPrompt->hide();
}

// The prompt is offered for two exchanges, chat_part 0 and 1, and only during the first 25 seconds
// of the trip. It is greyed out while a conversation plays, so the second part cannot be started
// over the first.
void TaxiProcessor::offerChat() {
  if (getProperty("chat_part") > 1 || tripTimer.elapsedSeconds() > chatSeconds) {
    hideChat();
    return;
  }
  if (!chatPrompt->isVisible()) chatPrompt->show();
  bool free = !AsyncPlayQueue::isAnyPlaying();
  if (chatPrompt->isEnabled() != free) chatPrompt->setEnabled(free);
  if (chatPrompt->isCompleted()) greet();
}

// The main step of the trip, which is also resumed after a raid or after the player has left the
// wagon. It therefore puts the blips right first: none on the wagon, one on the destination.
void TaxiProcessor::driveToDestinationStep() {
  if (wagonBlip != 0) removeBlip(&wagonBlip);
  if (areaBlip == 0) {
    areaBlip = createAreaBlip(destination, dropoffRadius, missionBlipStyle, objectiveSprite);
    ADD_BLIP_MODIFIER(areaBlip, joaat("BLIP_MODIFIER_FORCE_GPS"));
  }
  // Being aboard is enough here; the player need not be the driver.
  if (!playerInWagon()) {
    namedTimer(playerLeftWagonTimer).restart();
    showObjectiveText("taxi.objectives.get_back_in_the_wagon");
    log("player left the vehicle");
    setStep(TaxiStep::playerLeftWagon);
    return;
  }
  offerChat();
  float d = distanceEntityToPoint(wagon, destination);
  if (d <= dropoffRadius) {
    // The property shows the request to stop once, although the wagon may spend many passes inside
    // the radius before it is slow enough.
    if (getProperty("stop_vehicle_objective") == 0) {
      showObjectiveText("taxi.objectives.stop_the_vehicle");
      setProperty("stop_vehicle_objective", 1);
    }
    if (GET_ENTITY_SPEED(wagon) > dropOffMaxSpeed) return;
    dropPassengersOff();
    return;
  }
  if (d >= raidDistanceFromDestination) tryRaid();
}

// Tasks given to ped 0 between opening and closing are recorded in the sequence instead of being
// carried out. Each passenger then performs the same recording: get out, then wander off.
void TaxiProcessor::dropPassengersOff() {
  int32_t sequence = 0;
  OPEN_TASK_SEQUENCE(&sequence);
  TASK_LEAVE_VEHICLE(0, 0, 0);
  TASK_WANDER(0, 10.0f, 10);
  CLOSE_TASK_SEQUENCE(sequence);
  for (Ped p : passengers) PERFORM_TASK_SEQUENCE(p, sequence);
  // The game holds few sequences; the travellers keep theirs.
  CLEAR_SEQUENCE_TASK(&sequence);
  setProperty("trip_time", static_cast<uint32_t>(tripTimer.elapsedSeconds()));
  // sayGoodbye takes the first passenger without a test, so the list must not be empty.
  if (!passengers.empty()) sayGoodbye();
  setStep(TaxiStep::dropOff);
}

// No raid comes while the player is still in the source town's zone. When startRaid finds no
// fitting road node or gang, the status stays 1 and the next pass tries again; setting it to 2
// limits the trip to one raid.
void TaxiProcessor::tryRaid() {
  if (getZoneAt(getPlayerPosition(), 1) == sourceAreaId) return;
  if (getProperty("raid_status") != 1) return;
  if (!startRaid()) return;
  log("enemies created - raid started");
  setProperty("raid_status", 2);
  // Nothing answers the chat while the raid lasts.
  hideChat();
  showObjectiveText("taxi.objectives.lose_enemies");
  setStep(TaxiStep::raid);
}

// The destination's blip gives way to one on the wagon. Once the player is back aboard,
// driveToDestinationStep swaps them again, while a distance above 150 fails the job.
void TaxiProcessor::playerLeftWagonStep() {
  hideChat();
  if (areaBlip != 0) removeBlip(&areaBlip);
  if (wagonBlip == 0) wagonBlip = createEntityBlip(wagon, missionBlipStyle, objectiveSprite);
  if (playerInWagon()) {
    log("player boarded the wagon");
    setStep(TaxiStep::driveToDestination);
    return;
  }
  if (distanceBetweenEntities(playerPed, wagon) > abandonDistance) {
    log("FAILED: player abandoned the wagon");
    fail(joaat("MISSION_ABANDONED"));
  }
}

// Waits for the last passenger to be out. failureChecks still runs before this step and before the
// completed one, so the job can fail until the very end.
void TaxiProcessor::dropOffStep() {
  hideChat();
  if (!anyPassengerInWagon()) setStep(TaxiStep::completed);
}

// The party holds pointers to this object's own lists, so the raid code adds and removes riders in
// enemies directly. It is cheap to build and is made anew for each call. Only the enemy counts are
// set, 3 to 6 by default; the spawn distances keep the defaults of RaidKeys.
RaidParty TaxiProcessor::raidParty() {
  RaidKeys keys;
  keys.minEnemiesKey = "raid.min_enemies_count";
  keys.minEnemiesDefault = 3;
  keys.maxEnemiesKey = "raid.max_enemies_count";
  keys.maxEnemiesDefault = 6;
  return RaidParty{"TaxiProcessor", config ? config->file : nullptr, keys, this, &enemies, &debugMarkers};
}

bool TaxiProcessor::startRaid() { return Raid::start(raidParty(), wagon, distanceEntityToPoint(wagon, destination)); }

// Riders who are dead or too far away are dropped on each pass, and the drive goes on when none is
// left. If no rider could be made at the start, the list is empty and the raid ends on the next
// pass.
void TaxiProcessor::raidStep() {
  if (Raid::dropGoneRiders(raidParty()) > 0) return;
  log("raid ended");
  showObjectiveText("taxi.objectives.get_to_destination");
  setStep(TaxiStep::driveToDestination);
}

void TaxiProcessor::completedStep() {
  hideChat();
  log("completed");
  setState(MissionState::completed);
}

// Queues one part of the small talk and moves chat_part on, so the next use of the prompt plays
// the other part. The first passenger speaks for the whole group.
void TaxiProcessor::greet() {
  if (passengers.empty()) return;
  Ped p = passengers.front();
  uint32_t part = getProperty("chat_part");
  bool male = IS_PED_MALE(p);
  bool talkative = getProperty("mood_for_chat") != 0;
  bool badWeather = static_cast<double>(GET_BAD_WEATHER_LEVEL()) > 0.1;
  AsyncConversation* talk = AsyncPlayQueue::startConversation();
  if (part == 0) {
    log("greet part 1");
    talk->addSpeechLine(playerPed, male ? "GREET_MALE_MED" : "GREET_FEMALE_MED", 1000);
    if (talkative) talk->addSpeechLine(p, "GREET_GENERAL_FAMILIAR", 500);
    talk->addDelay(1000);
  } else if (part == 1) {
    log("greet part 2");
    talk->addSpeechLine(
        playerPed, passengerCount > 2 ? "GREET_SECOND_GROUP_GENERAL_CONV" : "GREET_SECOND_HOWS_IT_GOING_CONV", 1000);
    if (!talkative) {
      talk->addSpeechLine(p, "IGNORING_YOU", 500);
    } else {
      static const char* const secondLines[] = {"GREET_SECOND_GEN_RESPONSE_CONV",
                                                "GREET_SECOND_SORRY_TO_HEAR_THAT_CONV", "GREET_SECOND_GENERAL_CONV"};
      static const char* const thirdLines[] = {"GREET_THIRD_GEN_RESPONSE_CONV", "GREET_THIRD_SORRY_TO_HEAR_THAT_CONV",
                                               "GREET_THIRD_GENERAL_CONV"};
      bool well = randomInt(0, 3) != 0;
      // One draw picks both the second and the third line, so that they belong together: k = 1
      // gives the two "SORRY_TO_HEAR_THAT" lines. The value 3 lies past the arrays and stands for
      // talk about the weather, good or bad by badWeather.
      int32_t k = randomInt(0, 4);
      if (k < 0 || k > 3) k = 0;
      talk->addSpeechLine(p, well ? "GOING_WELL" : "GOING_BADLY", 1000);
      talk->addSpeechLine(playerPed,
                          well ? "GREET_THIRD_HOWS_IT_GOING_GOOD_CONV" : "GREET_THIRD_HOWS_IT_GOING_BAD_CONV", 2000);
      talk->addSpeechLine(p, "HOWS_IT_GOING", 1000);
      const char* second =
          k < 3 ? secondLines[k] : (badWeather ? "GREET_SECOND_BAD_WEATHER_CONV" : "GREET_SECOND_GOOD_WEATHER_CONV");
      talk->addSpeechLine(playerPed, second, 500);
      talk->addSpeechLine(p, "RESPONSE_GENERIC", 500);
      const char* third =
          k < 3 ? thirdLines[k] : (badWeather ? "GREET_THIRD_BAD_WEATHER_CONV" : "GREET_THIRD_GOOD_WEATHER_CONV");
      talk->addSpeechLine(playerPed, third, 500);
    }
  }
  talk->play();
  setProperty("chat_part", part + 1);
}

// Needs at least one passenger, and the first one speaks. An angry customer gets a fixed exchange;
// otherwise a draw decides whether the passenger says goodbye and is thanked, or gives thanks and
// the player says goodbye.
void TaxiProcessor::sayGoodbye() {
  Ped p = passengers.front();
  AsyncConversation* talk = AsyncPlayQueue::startConversation();
  if (getProperty("customer_angry") != 0) {
    talk->addSpeechLine(playerPed, "GENERIC_GOODBYE", 500);
    talk->addSpeechLine(p, "GENERIC_CURSE_MED", 500);
  } else if (randomInt(0, 2) != 0) {
    talk->addSpeechLine(p, randomInt(0, 2) != 0 ? "GOODBYE_START" : "GENERIC_GOODBYE", 1000);
    const char* thanks = passengerCount > 2
                             ? "PLAYER_SHOP_THANKS_NEUTRAL"
                             : (IS_PED_MALE(p) ? "PLAYER_SHOP_THANKS_MALE" : "PLAYER_SHOP_THANKS_FEMALE");
    talk->addSpeechLine(playerPed, thanks, 500);
  } else {
    talk->addSpeechLine(p, "GENERIC_THANKS", 1000);
    talk->addSpeechLine(playerPed, "GENERIC_GOODBYE", 500);
  }
  talk->play();
}

// Only a failure is handled here, after the base class has had its turn. The first row whose
// hashed reason matches gives the text, and an empty text is not shown.
void TaxiProcessor::onStateChanged(MissionState oldState, MissionState newState) {
  BaseJobProcessor::onStateChanged(oldState, newState);
  if (newState != MissionState::failed) return;
  for (const FailText& f : failTexts) {
    if (getFailReason() != joaat(f.reason)) continue;
    const char* text = langText(f.key);
    if (*text != '\0') showObjective(text);
    return;
  }
}

// Runs the base clean-up first, then forgets the handles and removes the blips this class made.
// The prompt is destroyed before its pointer is dropped; the null test lets a repeated call pass
// over it.
void TaxiProcessor::cleanup() {
  BaseJobProcessor::cleanup();
  passengers.clear();
  enemies.clear();
  removeBlip(&wagonBlip);
  removeBlip(&areaBlip);
  for (Blip& marker : debugMarkers) removeBlip(&marker);
  debugMarkers.clear();
  if (chatPrompt) {
    chatPrompt->destroy();
    chatPrompt.reset();
  }
  wagon = 0;
  // Back at the first step, update no longer runs failureChecks, which would otherwise test a
  // wagon handle that is now 0.
  step = TaxiStep::createWagon;
}
