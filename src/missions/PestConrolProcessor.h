#pragma once
// The pest control job: go to a hunting spot near the town, then kill the
// asked number of animals of one kind there while they come in waves.
#include <array>
#include <cstdint>
#include <vector>

#include "frame/GameTimer.h"
#include "jobs/EventInbox.h"
#include "missions/BaseJobProcessor.h"
#include "platform/Types.h"

struct AnimalType;
struct PestControlLocation;

class PestConrolProcessor : public BaseJobProcessor {
 public:
  // The stages the job goes through.
  enum class Stage : int32_t {
    cleanedUp = -1,  // the job is over and its handles are given back
    showArea = 0,    // the job has just been taken
    travel = 1,      // the player rides to the marked area
    hunt = 2,        // the player hunts inside the area
  };

  // Draws a spot of the town and one of its kinds.
  PestConrolProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary);
  PestConrolProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary, const Vector3& spot, Hash animalType);
  ~PestConrolProcessor() override;

  void update() override;
  void cleanup() override;

  // Counts one damage event when it is the player's hit on an animal that
  // counts and was not counted before.
  void onEntityDamaged(uint32_t victim, uint32_t attacker, uint32_t extra);
  // One wave of animals near the player; true when any was placed.
  bool spawnAnimals(int32_t count);
  // One animal on the ground at the position, or 0.
  Ped spawnAnimal(Vector3 position);

  // One of the spot's kinds, drawn at random; 0 (with an error line) for a
  // spot without any.
  static Hash drawAnimalType(const PestControlLocation& spot);

  Stage getStage() const { return stage; }
  int32_t getTargetCount() const { return targetCount; }
  int32_t getKilled() const { return killed; }
  int32_t getSpawned() const { return spawned; }
  const Vector3& getLocation() const { return location; }
  Hash getAnimalType() const { return animalType; }
  Blip getAreaBlip() const { return areaBlip; }

 private:
  struct Draw {
    bool found = false;  // a spot of the town
    Vector3 position;
    Hash animalType = 0;  // 0 for none
  };
  static Draw drawHunt(uint32_t areaId);
  PestConrolProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary, const Draw& draw);

  bool setUp(const Draw& draw);
  // The one place the stage changes.
  void setStage(Stage next);
  void showArea();
  void travel();
  void hunt();
  void readDamageEvents();
  void failToInitialize(const char* why);

  Vector3 location;
  Hash animalType = 0;
  const AnimalType* animalTypeInfo = nullptr;
  int32_t targetCount = 0;
  Stage stage = Stage::showArea;
  Blip areaBlip = 0;
  int32_t killed = 0;
  int32_t spawned = 0;
  GameTimer spawnTimer;
  // The game's damage events the hunt has been handed.
  InboxCursor damageEvents;

  // Read once from the job's configuration.
  float areaBlipSize = 30.0f;
  float abandonDistance = 250.0f;
  const char* displayName = "";
  // The blips debug mode puts on the animals, removed with the job.
  std::vector<Blip> debugBlips;
};
