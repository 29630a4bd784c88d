/*
 * Runs the wagon escort job as a state machine: the constructor draws supplier, cargo and
 * destination, and each update carries out one step. The normal path leads from making the wagon
 * and its driver through boarding to the escort, which can branch to a raid, a stop by the driver
 * or the player's absence and comes back from each. Properties remember which one-off events are
 * still due, and named timers measure delays. Until both are aboard the driver's death fails the
 * job; afterwards the ride goes on without him.
 */
#include "missions/WagonProtectionProcessor.h"

#include <string>

#include "frame/DataFile.h"
#include "frame/GameTimer.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "frame/PassWait.h"
#include "jobs/JobTemplate.h"
#include "missions/DevTools.h"
#include "missions/WagonProtectionData.h"
#include "platform/Natives.h"
#include "toolkit/AsyncPlayQueue.h"
#include "toolkit/Blips.h"
#include "toolkit/GameUtils.h"
#include "toolkit/Prompt.h"
#include "toolkit/UiText.h"

namespace {

constexpr Hash missionBlipStyle = 0x1857A152;
constexpr Hash objectiveSprite = 0xDDFBA6AB;
constexpr Hash debugMarkerStyle = 0xB04092F8;
constexpr const char* driverModel = "a_m_m_htlroughtravellers_01";

constexpr float driverWaitsWithin = 80.0f;
constexpr float boardingDistance = 5.0f;
constexpr float arrivalDistance = 10.0f;
// Events on the way need more than this distance from the supplier and from the destination. Debug
// mode shortens only the supplier's side.
constexpr float openCountryDistance = 500.0f;
constexpr float openCountryDistanceDebug = 50.0f;
constexpr float peeSpotOffset = -4.0f;  // to the wagon's left
constexpr int32_t scenarioSpacingMs = 2000;
constexpr uint32_t scenarioAttempts = 2;
// Multiplied by the number of the complaint: the first comes after more than 18 seconds off the
// wagon, the second after more than 36.
constexpr int32_t complaintSeconds = 18;

void log(const std::string& text) { Logger::log("WagonProtectionProcessor: " + text); }

// A chance of `chance` in one, drawn from the game's generator.
uint32_t draw(float chance) { return randomFloat() >= 1.0f - chance ? 1 : 0; }

}  // namespace

// Makes all random choices up front, so later steps can use supplier, cargo and destination
// without null checks. Each failed choice fails the job and returns at once, leaving the prompt
// and the properties unset.
WagonProtectionProcessor::WagonProtectionProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary)
    : BaseJobProcessor(jobId, areaId, joaat("WagonProtection"), salary) {
  playerLeftWagonTimer = joaat("player_left_wagon");
  raidTimer = joaat("WP_raid");
  // The tables are built at start-up; a mission made without the starter
  // must find them too.
  WagonProtectionData::init();

  config = requireConfig("WagonProtectionProcessor");
  if (!config) return;

  // Debug mode ignores the job's town and takes the supplier nearest to the player.
  supplier = DevTools::isDebugOn() ? WagonProtectionData::findNearestSupplier(getPlayerPosition())
                                   : WagonProtectionData::getRandomSupplier(areaId);
  if (!supplier) {
    log("ERROR: no suppliers found in area: " + signedText(areaId));
    fail(joaat("FAILED_TO_INITIALIZE"));
    return;
  }
  // First a configuration, then one of its entries. 0 stands for a supplier that lists none and is
  // passed on to the lookup, whose null is handled below.
  Hash cargoConfigId = supplier->cargoConfigIds.empty() ? 0 : randomEntry(supplier->cargoConfigIds);
  cargo = WagonProtectionData::getRandomCargo(cargoConfigId);
  destination = WagonProtectionData::getRandomDestination(*supplier);
  // Every step from boarding on drives to the destination's point, and the
  // wagon is made from the cargo: a job without either cannot be played.
  if (!cargo) {
    failToInitialize("no cargo found for config: " + signedText(cargoConfigId));
    return;
  }
  if (!destination) {
    failToInitialize("no destination found for supplier: " + signedText(supplier->idHash));
    return;
  }

  chatPrompt = std::make_unique<Prompt>(langText("prompts.chat"), joaat("INPUT_CONTEXT_X"));
  chatPrompt->hide();

  const DictDataFile& keys = *config->file;
  setProperty("driver_scenario_attempts", 0);
  bool debug = DevTools::isDebugOn();
  // Debug mode leaves out the stop and makes the raid certain. Otherwise the draw is made once
  // here: at the default 0.6 it gives 1 when the random number is at least 0.4.
  setProperty("should_driver_stop_for_pee", debug ? 0 : draw(keys.getFloat("driver_pee_stop_chance", 0.6f)));
  setProperty("should_raid_occur", debug ? 1 : draw(keys.getFloat("raid.chance", 0.33f)));
}

WagonProtectionProcessor::~WagonProtectionProcessor() = default;

void WagonProtectionProcessor::failToInitialize(const std::string& why) {
  log("ERROR: " + why);
  fail(joaat("FAILED_TO_INITIALIZE"));
}

void WagonProtectionProcessor::showObjectiveText(const char* key) { setObjective(langText(key), true); }

void WagonProtectionProcessor::storeObjectiveText(const char* key) { setObjective(langText(key), false); }

bool WagonProtectionProcessor::driverAlive() const {
  // A driver the game has taken away counts as dead: nobody drives then.
  return driver != 0 && DOES_ENTITY_EXIST(driver) && !IS_ENTITY_DEAD(driver);
}

// The false counts only someone already seated. Calls that pass true also count a ped still
// climbing on.
bool WagonProtectionProcessor::inWagon(Ped ped) const { return IS_PED_IN_VEHICLE(ped, wagon, false); }

// Can be called again after a partial success: a wagon made on an earlier pass is kept and only
// the driver is tried again. Both are tracked as soon as they exist.
void WagonProtectionProcessor::createWagonAndDriver() {
  if (wagon == 0) {
    wagon = createVehicle(cargo->vehicleModelHash, supplier->position, supplier->heading);
    // A model that did not load gives no wagon; the next pass tries again.
    if (wagon == 0) return;
    trackEntity(wagon);
    SET_VEHICLE_CARGO_PROPSET(wagon, cargo->propsetHash);
    LINK_PED_TO_VEHICLE(playerPed, wagon);
  }
  // Keeps a second driver from being made when the first already exists.
  if (driver != 0) return;
  float radius = static_cast<float>(randomInt(6, 10));
  driver = createPed(driverModel, randomPointOnCircle(supplier->position, radius, false));
  if (driver == 0) return;
  trackEntity(driver);
  SET_PED_OPTION_C(driver, 2, true);
  SET_PED_DISPLAY_NAME(driver, langText("wagon_protection.driver"));
  LINK_VEHICLE_TO_PED(wagon, driver, 0);
  SET_PED_OPTION_B(driver, true);
  if (DevTools::isDebugOn()) debugMarkers.push_back(createEntityBlip(driver, debugMarkerStyle, 0));
}

void WagonProtectionProcessor::update() {
  // The checks need a wagon, which createWagon does not have yet. After arrival they are left out,
  // so losing the wagon then no longer fails the job.
  if (step != WagonStep::createWagon && step != WagonStep::arrived && step != WagonStep::completed) {
    if (!wagonChecks()) return;
  }
  switch (step) {
    case WagonStep::createWagon:
      createWagonStep();
      return;
    case WagonStep::goToWagon:
      goToWagonStep();
      return;
    case WagonStep::board:
      boardStep();
      return;
    case WagonStep::escort:
      escortStep();
      return;
    case WagonStep::playerLeftWagon:
      playerLeftWagonStep();
      return;
    case WagonStep::peeStop:
      peeStopStep();
      return;
    case WagonStep::peeing:
      peeingStep();
      return;
    case WagonStep::raid:
      raidStep();
      return;
    case WagonStep::arrived:
      arrivedStep();
      return;
    case WagonStep::completed:
      setState(MissionState::completed);
      return;
  }
}

// Returns false when the job has just failed, and update then skips the step. A dead driver is not
// a failure here; goToWagonStep and boardStep decide that for themselves.
bool WagonProtectionProcessor::wagonChecks() {
  if (!IS_VEHICLE_DRIVABLE(wagon, false, false)) {
    log("FAIL: wagon destroyed");
    showObjective(langText("wagon_protection.fails.wagon_destroyed"));
    fail(joaat("WAGON_DESTROYED"));
    return false;
  }
  if (!driverAlive()) {
    // The wagon is the player's to drive from now on.
    LINK_VEHICLE_TO_PED(wagon, playerPed, 0);
    // A dead driver cannot make the stop, so it is struck off.
    setProperty("should_driver_stop_for_pee", 0);
  }
  return true;
}

void WagonProtectionProcessor::createWagonStep() {
  if (wagon == 0 || driver == 0) {
    createWagonAndDriver();
    if (wagon == 0 || driver == 0) {
      // Each try may wait for a model; a model that never loads must not
      // keep the job waiting at the supplier for good.
      if (++creationTries < creationAttempts) return;
      failToInitialize(wagon == 0 ? "could not create the wagon" : "could not create the driver");
      return;
    }
  }
  if (!DOES_ENTITY_EXIST(wagon) || !IS_VEHICLE_DRIVABLE(wagon, false, false)) {
    // A wagon the game wrecked or took away before the job began would hold
    // the job here for good.
    log("FAIL: wagon destroyed");
    showObjective(langText("wagon_protection.fails.wagon_destroyed"));
    fail(joaat("WAGON_DESTROYED"));
    return;
  }
  log("wagon created");
  showObjectiveText("wagon_protection.objectives.get_to_wagon");
  setStep(WagonStep::goToWagon);
}

void WagonProtectionProcessor::failDriverKilled() {
  fail(joaat("VIP_KILLED"));
  showObjective(langText("wagon_protection.fails.driver_killed"));
}

// Called on every pass of a step, so the stored handle decides whether a blip is made; without
// that test they would pile up.
void WagonProtectionProcessor::showWagonBlip() {
  if (wagonBlip != 0) return;
  wagonBlip = createEntityBlip(wagon, missionBlipStyle, objectiveSprite);
  setBlipName(wagonBlip, langText("blips.wagon"));
}

void WagonProtectionProcessor::showDestinationBlip() {
  if (destinationBlip != 0) return;
  destinationBlip = createCoordsBlip(destination->position, missionBlipStyle, objectiveSprite);
  // Draws the route to the destination on the map.
  ADD_BLIP_MODIFIER(destinationBlip, joaat("BLIP_MODIFIER_FORCE_GPS"));
}

void WagonProtectionProcessor::hideWagonBlip() {
  if (wagonBlip != 0) removeBlip(&wagonBlip);
}

void WagonProtectionProcessor::hideDestinationBlip() {
  if (destinationBlip != 0) removeBlip(&destinationBlip);
}

// Keeps the driver occupied while the player approaches. He gets two tries at a nearby scenario,
// at least 2000 ms apart; once the property has counted both, he is put straight onto the driving
// seat.
void WagonProtectionProcessor::keepDriverNearWagon() {
  SET_PED_OPTION_C(driver, 2, true);
  uint32_t attempts = getProperty("driver_scenario_attempts");
  if (attempts < scenarioAttempts) {
    // The timer is filed under the driver's own handle.
    GameTimer& timer = namedTimer(driver);
    if (!IS_PED_USING_SCENARIO(driver) && timer.elapsedMs() >= static_cast<uint32_t>(scenarioSpacingMs)) {
      TASK_USE_NEAREST_SCENARIO(driver, getEntityPosition(driver), 8.0f, -1, 0, 0, 0, 0);
      timer.restart();
      Logger::log("shuffling driver scenario");
      setProperty("driver_scenario_attempts", attempts + 1);
    }
    return;
  }
  if (!inWagon(driver)) {
    Logger::log("no scenarios found for driver. setting driver into vehicle");
    SET_PED_INTO_VEHICLE(driver, wagon, -1);
  }
}

void WagonProtectionProcessor::goToWagonStep() {
  if (!driverAlive()) {
    failDriverKilled();
    return;
  }
  showWagonBlip();
  float d = distanceBetweenEntities(playerPed, wagon);
  // Both limits are tested on the same pass: at 60.0 only the driver is kept busy, at 5.0 or less
  // the step changes as well.
  if (d < driverWaitsWithin) keepDriverNearWagon();
  if (d <= boardingDistance) {
    log("player arrived, waiting for player & driver to onboard");
    showObjectiveText("wagon_protection.objectives.enter_wagon");
    setStep(WagonStep::board);
  }
}

void WagonProtectionProcessor::sendDriverToWagon() {
  // This runs on every pass. Giving the task again while he is seated, climbing on or walking up
  // would start it over.
  if (IS_PED_IN_VEHICLE(driver, wagon, true) || GET_VEHICLE_PED_IS_ENTERING(driver) == wagon) return;
  TASK_ENTER_VEHICLE(driver, wagon, -1, -1, 1.5f, 0, 0);
}

// Given again whenever something else has replaced the driver's task: after boarding, after the
// player's return and after the stop.
void WagonProtectionProcessor::driveToDestination() {
  TASK_DRIVE_TO_COORD(driver, wagon, destination->position, 5.0f, 0, 3, 5.0f, 8.0f, 0);
}

void WagonProtectionProcessor::boardStep() {
  if (!driverAlive()) {
    failDriverKilled();
    return;
  }
  showWagonBlip();
  hideDestinationBlip();
  sendDriverToWagon();
  // The ride starts only with both seated; until then the step repeats.
  if (!inWagon(playerPed) || !inWagon(driver)) return;
  log("player & driver are on the wagon");
  setProperty("player_boarded_wagon", 1);
  driveToDestination();
  setStep(WagonStep::escort);
  storeObjectiveText("wagon_protection.objectives.get_to_destination");
}

void WagonProtectionProcessor::escortStep() {
  // Restarted on every escort pass, so after the player gets off it shows the time since he was
  // last seen riding.
  namedTimer(playerLeftWagonTimer).restart();
  // Undoes the halt ordered below when the player got off; otherwise the wagon would stay put
  // after his return.
  if (IS_VEHICLE_HALTED(wagon)) {
    log("stopping wagon halt");
    STOP_VEHICLE_HALT(wagon);
  }
  hideWagonBlip();
  showDestinationBlip();
  // With the driver dead the player may get off freely, since no one would drive away without him.
  if (!inWagon(playerPed) && driverAlive()) {
    log("player left the wagon");
    showObjectiveText("wagon_protection.objectives.enter_wagon");
    BRING_VEHICLE_TO_HALT(wagon, 5.0f, -1, false);
    setStep(WagonStep::playerLeftWagon);
    return;
  }
  float toDestination = distanceEntityToPoint(wagon, destination->position);
  float toSupplier = distanceEntityToPoint(wagon, supplier->position);
  Hash zone = getZoneAt(getEntityPosition(wagon), 1);
  float nearPoints = DevTools::isDebugOn() ? openCountryDistanceDebug : openCountryDistance;
  // Returning early cannot hide an arrival: this branch needs more than 500.0 to the destination,
  // the arrival at most 10.0.
  if (zone == 0 && toSupplier > nearPoints && toDestination > openCountryDistance) {
    tryRaidOrPeeStop();
    return;
  }
  if (toDestination <= arrivalDistance) {
    log("arrived at destination");
    setStep(WagonStep::arrived);
  }
}

// Starts at most one event per pass, the raid before the stop. A raid still waiting for its time
// does not hold up the stop.
void WagonProtectionProcessor::tryRaidOrPeeStop() {
  GameTimer& timer = namedTimer(raidTimer);
  if (DevTools::isDebugOn()) drawDebugNumber(timer.elapsedSeconds());
  bool raidDue = getProperty("should_raid_occur") != 0;
  if (raidDue && getProperty("raid_scheduled") == 0) {
    int32_t delayMs = DevTools::isDebugOn() ? 10 : randomInt(20, 120) * 1000;
    log("raid scheduled to start in " + std::to_string(delayMs / 1000) + " seconds");
    // The offset lets the timer run up from below zero: with a delay of 60 seconds it starts at
    // -60, and the raid is due when it reaches 0.
    timer.restartWithOffset(delayMs);
    setProperty("raid_scheduled", 1);
  }
  if (raidDue && getProperty("raid_scheduled") != 0 && timer.elapsedSeconds() >= 0) {
    // The property is cleared only after a successful start, so a failed one is tried again on the
    // next pass.
    if (!startRaid()) return;
    setProperty("should_raid_occur", 0);
    showObjectiveText("wagon_protection.objectives.lose_the_enemies");
    setStep(WagonStep::raid);
    return;
  }
  if (getProperty("should_driver_stop_for_pee") != 0 && driverAlive()) {
    log("stopping for pee");
    setStep(WagonStep::peeStop);
  }
}

void WagonProtectionProcessor::complainAboutPlayer() {
  uint32_t complaints = getProperty("player_left_wagon_angry_response");
  // Two complaints at most. The count is not reset when the player comes back, so it covers all
  // his absences together.
  if (complaints > 1) return;
  int32_t offSeconds = namedTimer(playerLeftWagonTimer).elapsedSeconds();
  if (offSeconds <= static_cast<int32_t>(complaints + 1) * complaintSeconds) return;
  const char* line = complaints == 0 ? "WHATS_YOUR_PROBLEM" : "CUT_THAT_OUT";
  TASK_TURN_TO_FACE_PED(driver, playerPed, -1, 0, 0, 0);
  playAmbientSpeech(driver, line, nullptr);
  setProperty("player_left_wagon_angry_response", complaints + 1);
  log(std::string("player left wagon angry response: ") + line);
}

// Waits for everyone who is still needed: the player, and the driver as long as he lives.
void WagonProtectionProcessor::playerLeftWagonStep() {
  showWagonBlip();
  hideDestinationBlip();
  bool alive = driverAlive();
  if (inWagon(playerPed) && (!alive || inWagon(driver))) {
    log("player is back on the wagon");
    if (alive) {
      // The drive was interrupted by the halt, so the driver needs his task again.
      driveToDestination();
      SET_PED_OPTION_D(driver);
    }
    storeObjectiveText("wagon_protection.objectives.get_to_destination");
    setStep(WagonStep::escort);
    return;
  }
  if (!alive) return;
  if (!inWagon(driver)) {
    // Thrown off or scared off the seat, he would otherwise never be back
    // and the job would wait here for good.
    sendDriverToWagon();
    return;
  }
  // The true spares a player who is already climbing back on.
  if (!IS_PED_IN_VEHICLE(playerPed, wagon, true)) complainAboutPlayer();
}

void WagonProtectionProcessor::peeStopStep() {
  // Cleared before anything else, so the stop happens once.
  setProperty("should_driver_stop_for_pee", 0);
  Vector3 spot = getEntityPosition(wagon) + getRightVector(wagon) * peeSpotOffset;
  // Headings grow counterclockwise, so 90 more is the wagon's left: a wagon facing 0 gives 90. The
  // spot lies on the same side, and he faces away from the wagon.
  float heading = GET_ENTITY_HEADING(wagon) + 90.0f;
  int32_t sequence = 0;
  OPEN_TASK_SEQUENCE(&sequence);
  // Ped 0 adds the task to the open sequence instead of giving it to someone. The order is the
  // whole scene: off, to the spot, the scenario for 8 to 13 seconds, back to the seat.
  TASK_LEAVE_VEHICLE(0, 0, 0);
  TASK_GO_TO_COORD_FACE_HEADING_B(0, spot, 1.5f, -1, 0.8f, 0, heading);
  TASK_START_SCENARIO_IN_PLACE(0, joaat("WORLD_HUMAN_PEE"), randomInt(8000, 13000), true, false, heading, false);
  TASK_ENTER_VEHICLE(0, wagon, -1, -1, 1.5f, 0, 0);
  CLOSE_TASK_SEQUENCE(sequence);
  PERFORM_TASK_SEQUENCE(driver, sequence);
  // The game holds few sequences; the driver keeps his.
  CLEAR_SEQUENCE_TASK(&sequence);
  setStep(WagonStep::peeing);
  // Gives the sequence time to begin. peeingStep takes a progress of -1 as finished and could
  // otherwise read it before the first task runs.
  waitInPass(500);
}

void WagonProtectionProcessor::peeingStep() {
  // -1 means that no sequence is running any more.
  if (GET_TASK_SEQUENCE_PROGRESS(driver) != -1) return;
  log("finished pee");
  waitInPass(100);
  driveToDestination();
  setStep(WagonStep::escort);
}

// Bundles what the raid code works on. It gets pointers to this job's own lists, so riders it adds
// or drops show up in enemies directly. The counts 2 and 5 are the defaults for the two keys.
RaidParty WagonProtectionProcessor::raidParty() {
  RaidKeys keys;
  keys.minEnemiesKey = "min_enemies_count";
  keys.minEnemiesDefault = 2;
  keys.maxEnemiesKey = "max_enemies_count";
  keys.maxEnemiesDefault = 5;
  return RaidParty{"WagonProtectionProcessor", config ? config->file : nullptr, keys, this, &enemies, &debugMarkers};
}

bool WagonProtectionProcessor::startRaid() {
  return Raid::start(raidParty(), wagon, distanceEntityToPoint(wagon, destination->position));
}

void WagonProtectionProcessor::raidStep() {
  // The step holds while riders are left; once none are, the escort goes on.
  if (Raid::dropGoneRiders(raidParty()) > 0) return;
  log("raid ended");
  showObjectiveText("wagon_protection.objectives.get_to_destination");
  setStep(WagonStep::escort);
}

// Runs for one pass: everyone is let go here, and the next update reports the job as completed.
void WagonProtectionProcessor::arrivedStep() {
  TASK_LEAVE_VEHICLE(playerPed, 0, 0);
  if (driverAlive()) TASK_USE_NEAREST_SCENARIO(driver, getEntityPosition(driver), 20.0f, -1, 0, 0, 0, 0);
  SET_VEHICLE_OPTION_B(wagon, true);
  setStep(WagonStep::completed);
}

void WagonProtectionProcessor::cleanup() {
  if (wagon != 0) {
    // Needs the handle, so it comes before the base cleanup and before wagon is set to 0.
    VEHICLE_CLEANUP_CALL_A(wagon);
    waitInPass(100);
  }
  BaseMissionProcessor::cleanup();
  removeBlip(&wagonBlip);
  removeBlip(&destinationBlip);
  for (Blip& marker : debugMarkers) removeBlip(&marker);
  debugMarkers.clear();
  // Zeroed handles and the first step leave no stale reference behind, and a second cleanup skips
  // the wagon and the prompt.
  wagonBlip = 0;
  destinationBlip = 0;
  wagon = 0;
  driver = 0;
  enemies.clear();
  step = WagonStep::createWagon;
  if (chatPrompt) {
    chatPrompt->destroy();
    chatPrompt.reset();
  }
}
