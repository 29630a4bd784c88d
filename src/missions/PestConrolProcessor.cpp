/*
 * Plays a hunt in stages: mark the area, wait for the player to arrive, then count kills while
 * animals spawn in waves. Construction settles the spot, the animal type and the target count; a
 * gap in any of the data fails the mission before its first step, so later stages use
 * animalTypeInfo unchecked. Kills are read from the inbox's damage events, and setStage() ties
 * listening for them to the hunt stage. The base class hands back the spawned animals, while blips
 * are removed here.
 */
#include "missions/PestConrolProcessor.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Keyboard.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "jobs/JobTemplate.h"
#include "missions/DevTools.h"
#include "missions/PestControlTables.h"
#include "platform/Natives.h"
#include "toolkit/Blips.h"
#include "toolkit/GameUtils.h"
#include "toolkit/TextTemplate.h"
#include "toolkit/UiText.h"

namespace {

constexpr const char* handledDecor = "QX_PestControl_AnimalHandled";
constexpr Hash areaBlipStyle = 0x1857A152;
constexpr Hash objectiveSprite = 0xDDFBA6AB;  // "blip_objective"
constexpr Hash debugAnimalBlipStyle = 0x318C617C;
constexpr int32_t waveIntervalSeconds = 30;
constexpr float nearestWaveCentre = 20.0f;
constexpr int32_t triesPerAnimal = 5;
constexpr uint32_t zKey = 90;
// The kill objective is cut to this many characters.
constexpr size_t killObjectiveLength = 99;

std::string fixed6(float value) { return formatFixed(value); }

// From min to max, both included. The upper bound is taken in 64 bits, as a
// max_animals of the largest 32-bit number would wrap to the smallest.
int32_t drawInclusive(int32_t min, int32_t max) {
  // randomInt() leaves its upper bound out, hence the added one: with the default limits 5 and 7
  // it is asked for 5 to 8 and gives 5, 6 or 7.
  int64_t upper = static_cast<int64_t>(max) + 1;
  upper = std::min<int64_t>(upper, std::numeric_limits<int32_t>::max());
  return randomInt(min, static_cast<int32_t>(upper));
}

}  // namespace

Hash PestConrolProcessor::drawAnimalType(const PestControlLocation& spot) {
  int32_t kinds = static_cast<int32_t>(spot.animalTypeHashes.size());
  if (kinds == 0) {
    Logger::log("PestConrolProcessor: ERROR: hunting spot has no animal types: " + vector3ToString(spot.position));
    return 0;
  }
  int32_t i = randomInt(0, kinds);
  // An index outside the list falls back to the first kind, which exists because an empty list has
  // returned already.
  if (i < 0 || i >= kinds) i = 0;
  return spot.animalTypeHashes[static_cast<size_t>(i)];
}

PestConrolProcessor::Draw PestConrolProcessor::drawHunt(uint32_t areaId) {
  Draw draw;
  const PestControlLocation* spot = PestControlLocations::getRandomLocation(areaId);
  if (!spot) return draw;
  draw.found = true;
  draw.position = spot->position;
  draw.animalType = drawAnimalType(*spot);
  return draw;
}

// Draws a random spot of the area, where the next constructor takes a given one. Both pass a Draw
// to the third, so either way setUp() makes the same checks.
PestConrolProcessor::PestConrolProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary)
    : PestConrolProcessor(jobId, areaId, salary, drawHunt(areaId)) {}

PestConrolProcessor::PestConrolProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary, const Vector3& spot,
                                         Hash animalType)
    : PestConrolProcessor(jobId, areaId, salary, Draw{true, spot, animalType}) {}

PestConrolProcessor::PestConrolProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary, const Draw& draw)
    : BaseJobProcessor(jobId, areaId, joaat("PestControl"), salary) {
  // After a failed set-up the state is already failed, so execute() does not reach update() and
  // the stages need no check for missing data.
  if (!setUp(draw)) return;
  setStage(Stage::showArea);
  areaBlip = 0;
  killed = 0;
  spawned = 0;
  // The timer runs from the start of the job, not from arrival. A player who travels for 30
  // seconds or more finds the first wave due on the first pass of the hunt.
  spawnTimer.restart();
  Logger::log("PestConrolProcessor: starting pest control mission at coords: " + vector3ToString(location) +
              " (distance from player: " + fixed6(distanceEntityToPoint(playerPed, location)) +
              "), animal type: " + signedText(animalType));
}

PestConrolProcessor::~PestConrolProcessor() {
  // A hunt deleted without its cleanup must not leave the game's events read.
  if (stage == Stage::hunt) eventInbox.listenForDamage(false);
}

void PestConrolProcessor::failToInitialize(const char* why) {
  Logger::log(std::string("PestConrolProcessor: ERROR: ") + why);
  fail(joaat("FAILED_TO_INITIALIZE"));
}

// A job without a spot, a kind or its keys would read through nothing, so
// it fails at once and the starter ends it on its next pass.
bool PestConrolProcessor::setUp(const Draw& draw) {
  JobTemplate* config = requireConfig("PestConrolProcessor");
  if (!config) return false;
  if (!draw.found) {
    failToInitialize(("no hunting spot in area: " + signedText(getAreaId())).c_str());
    return false;
  }
  // 0 is what drawAnimalType() returns for a spot that lists no kinds.
  if (draw.animalType == 0) {
    failToInitialize("no animal type for the hunting spot");
    return false;
  }
  location = draw.position;
  animalType = draw.animalType;
  animalTypeInfo = AnimalTypeData::get(animalType);
  if (!animalTypeInfo || animalTypeInfo->modelHashes.empty()) {
    // The pointer stays set only for a type with at least one model, since spawnAnimal() takes the
    // front of that list unchecked.
    animalTypeInfo = nullptr;
    failToInitialize(("unknown animal type: " + signedText(animalType)).c_str());
    return false;
  }
  const DictDataFile& keys = *config->file;
  int32_t maxAnimals = keys.getInt("max_animals", 7);
  int32_t minAnimals = keys.getInt("min_animals", 5);
  targetCount = drawInclusive(minAnimals, maxAnimals);
  // The size of the blip is also the arrival radius in travel(): with the default 30, a player
  // exactly 30 away has arrived.
  areaBlipSize = static_cast<float>(keys.getInt("area_blip_size", 30));
  abandonDistance = static_cast<float>(keys.getInt("abandon_distance", 250));
  displayName = keys.getString("display_name");
  return true;
}

void PestConrolProcessor::update() {
  switch (stage) {
    case Stage::showArea:
      showArea();
      return;
    case Stage::travel:
      travel();
      return;
    case Stage::hunt:
      hunt();
      return;
    case Stage::cleanedUp:
      return;
  }
}

void PestConrolProcessor::showArea() {
  setObjective(langText("pest_control.objectives.go_to_area"), true);
  areaBlip = createAreaBlip(location, areaBlipSize, areaBlipStyle, objectiveSprite);
  setBlipName(areaBlip, displayName);
  Logger::log("PestConrolProcessor: blip created. waiting for player to get to the mission area");
  setStage(Stage::travel);
}

void PestConrolProcessor::travel() {
  if (distanceEntityToPoint(playerPed, location) > areaBlipSize) return;
  Logger::log("PestConrolProcessor: player has arrived at mission area");
  removeBlip(&areaBlip);
  // The longest 32-bit number takes 11 characters with its sign, so 16 bytes hold any count and
  // the terminator.
  char count[16];
  std::snprintf(count, sizeof count, "%d", targetCount);
  char text[killObjectiveLength + 1];
  fillTemplate(text, langText("pest_control.objectives.kill_animals"), {count, animalTypeInfo->getName()});
  setObjective(text, true);
  setStage(Stage::hunt);
}

void PestConrolProcessor::hunt() {
  // Distance is checked before the damage events are read, so a player who has gone too far fails
  // even if the last kill is waiting in the inbox. With the default, exactly 250 away already
  // fails.
  if (distanceEntityToPoint(playerPed, location) >= abandonDistance) {
    Logger::log("PestConrolProcessor: FAIL: area abandoned");
    showObjective(langText("pest_control.fails.area_abandoned"));
    fail(joaat("AREA_ABANDONED"));
    return;
  }
  // Read before the target is checked, so the last kill completes the job in the same pass. One
  // read can count several kills, so the total may go past the target.
  readDamageEvents();
  if (killed >= targetCount) {
    Logger::log("PestConrolProcessor: all required animals killed, completing job");
    setState(MissionState::completed);
    return;
  }
  if (spawnTimer.elapsedSeconds() >= waveIntervalSeconds) {
    // Waves bring 2 or 3 animals until as many have spawned as must be killed, then 1 each.
    // Spawning goes on past the target so that animals lost without a counted hit do not leave the
    // hunt short.
    spawnAnimals(spawned < targetCount ? randomInt(2, 4) : 1);
    // Restarted even when the wave placed nothing, so the next attempt is another 30 seconds away.
    spawnTimer.restart();
  }
  if (DevTools::isDebugOn() && isKeyJustUp(zKey, false)) spawnAnimals(2);
}

void PestConrolProcessor::readDamageEvents() {
  eventInbox.scanDamage(damageEvents, [this](const DamageEvent& e) { onEntityDamaged(e.victim, e.attacker, e.extra); });
}

void PestConrolProcessor::onEntityDamaged(uint32_t victim, uint32_t attacker, uint32_t extra) {
  (void)extra;
  // The hunted kind counts at the first hit; any other only once it is dead.
  if (GET_PED_ANIMAL_TYPE(victim) != animalType) {
    if (!IS_ENTITY_DEAD(victim) || !IS_ENTITY_STATE_A(victim)) return;
  }
  if (attacker != playerPed) return;
  // The mark set below stays on the animal, so a second hit, or its death after a counted hit,
  // does not count again.
  if (DECOR_EXISTS_ON_ENTITY(victim, handledDecor) != 0) return;
  ++killed;
  SET_DECOR_INT(victim, handledDecor, 1);
  Logger::log("PestConrolProcessor: animal killed. status: " + std::to_string(killed) + " / " +
              std::to_string(targetCount));
}

// Places a wave around one shared centre and returns true when at least one animal was placed.
bool PestConrolProcessor::spawnAnimals(int32_t count) {
  Vector3 centre;
  // Of the draws 0, 1 and 2, two put the centre on a circle around the player and one puts it
  // straight behind. Either way it is aimed 25 to 30 away.
  if (randomInt(0, 3) != 0) {
    float radius = static_cast<float>(randomInt(25, 31));
    centre = randomPointOnCircle(getPlayerPosition(), radius, false);
  } else {
    Vector3 player = getPlayerPosition();
    Vector3 forward = getForwardVector(playerPed);
    float back = static_cast<float>(randomInt(25, 31));
    centre = player + forward * -back;
  }
  // A centre nearer than 20 gives up the whole wave. Animals stand up to 3 from the centre, so the
  // limit keeps them about 17 or more from the player.
  if (distancePointToEntity(centre, playerPed) < nearestWaveCentre) {
    if (DevTools::isDebugOn()) Logger::log("PestConrolProcessor: could not find proper spawn coords for animal");
    return false;
  }
  bool placed = false;
  for (int32_t i = 1; i <= count; ++i) {
    std::string ofTarget = std::to_string(i) + " of " + std::to_string(targetCount);
    Logger::log("PestConrolProcessor: spawning animal " + ofTarget);
    Ped ped = 0;
    // Each try takes a new point 1 to 3 from the centre, since missing ground or a bad footing may
    // be a matter of the spot. After five failures this animal is skipped and the rest of the wave
    // goes on.
    for (int32_t t = 0; t < triesPerAnimal && ped == 0; ++t) {
      float radius = static_cast<float>(randomInt(1, 4));
      ped = spawnAnimal(randomPointOnCircle(centre, radius, false));
    }
    if (ped == 0) {
      Logger::log("PestConrolProcessor: animal " + ofTarget + " was not spawned ");
    } else {
      placed = true;
    }
  }
  return placed;
}

Ped PestConrolProcessor::spawnAnimal(Vector3 position) {
  // The ground height is written into position.z, which is why the position is taken by value.
  if (!GET_GROUND_Z(position, &position.z, true)) {
    if (DevTools::isDebugOn()) Logger::log("PestConrolProcessor: failed to get ground height");
    return 0;
  }
  Ped ped = createPedFromHash(animalTypeInfo->modelHashes.front(), position);
  // A model that did not load gives no ped; the creator has said why.
  if (ped == 0) return 0;
  if (!PLACE_ENTITY_ON_GROUND(ped, false)) {
    if (DevTools::isDebugOn()) {
      Logger::log("PestConrolProcessor: could not spawn animal: failed to place animal on ground properly");
    }
    // The ped is not tracked yet, so cleanup() would not find it; it has to be deleted here.
    // Tracking follows only once the animal stands.
    DELETE_ENTITY(&ped);
    return 0;
  }
  trackEntity(ped);
  if (DevTools::isDebugOn()) debugBlips.push_back(createEntityBlip(ped, debugAnimalBlipStyle, 0));
  Logger::log("PestConrolProcessor: animal spawned. distance from player: " +
              fixed6(distanceBetweenEntities(ped, playerPed)));
  // Counts placed animals only, so failed tries do not bring the switch to single-animal waves
  // closer.
  ++spawned;
  return ped;
}

void PestConrolProcessor::cleanup() {
  BaseMissionProcessor::cleanup();
  removeBlip(&areaBlip);
  for (Blip& blip : debugBlips) removeBlip(&blip);
  debugBlips.clear();
  // Leaving the hunt stage also stops the damage listening, so the destructor has nothing left to
  // switch off, and a later update() does nothing.
  setStage(Stage::cleanedUp);
}

// Stage changes after construction go through here; writing the field directly would leave the
// listening out of step with the stage.
void PestConrolProcessor::setStage(Stage next) {
  stage = next;
  // The game's damage events are read only while the hunt runs.
  eventInbox.listenForDamage(next == Stage::hunt);
}
