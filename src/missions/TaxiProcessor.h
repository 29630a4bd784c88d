#pragma once
// The taxi job: take the wagon waiting in the job's town, pick up one to
// three passengers at a point in town and drive them to a destination the
// job's configuration names, maybe shaking off a raid on the way.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/GameTimer.h"
#include "missions/BaseJobProcessor.h"
#include "missions/Raid.h"
#include "platform/Types.h"
#include "toolkit/Positions.h"

class JobTemplate;
class Prompt;

class TaxiProcessor : public BaseJobProcessor {
 public:
  enum class TaxiStep : uint32_t {
    createWagon = 0,         // the wagon is being made
    boardWagon = 1,          // the player gets on the wagon's driving seat
    driveToPickup = 2,       // the player drives to the pickup area and stops
    passengersBoard = 3,     // the passengers are sent to their seats (one pass)
    waitForPassengers = 4,   // the player waits until all of them sit
    driveToDestination = 5,  // the player drives to the drop-off area and stops
    playerLeftWagon = 6,     // the player gets back on within 150.0
    dropOff = 7,             // the player waits until the passengers are out
    raid = 8,                // the player kills or loses the raiders
    completed = 9,           // the ride is done (one pass)
  };

  // Draws the passengers, the wagon's place, the pickup and the
  // destination; a town without them fails the job at once.
  TaxiProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary);
  ~TaxiProcessor() override;

  void update() override;
  void cleanup() override;
  // Shows the failure's text.
  void onStateChanged(MissionState oldState, MissionState newState) override;

  bool chooseDestination();
  void createWagon();
  // Once the navigation mesh at the pickup is there.
  void createPassengers();
  // The next part of the chat with the passengers.
  void greet();
  bool startRaid();

  TaxiStep getStep() const { return step; }
  int32_t getPassengerCount() const { return passengerCount; }
  const SpawnPoint& getWagonSpawnPoint() const { return wagonSpawnPoint; }
  const Vector3& getPickupPosition() const { return pickupPosition; }
  const Vector3& getDestination() const { return destination; }
  Vehicle getWagon() const { return wagon; }
  const std::vector<Ped>& getPassengers() const { return passengers; }
  const std::vector<Ped>& getEnemies() const { return enemies; }
  Blip getWagonBlip() const { return wagonBlip; }
  Blip getAreaBlip() const { return areaBlip; }
  const Prompt* getChatPrompt() const { return chatPrompt.get(); }

 private:
  // Tries at a wagon whose model does not load before the job gives up.
  static constexpr int32_t wagonAttempts = 3;

  void failToInitialize(const std::string& why);
  bool failureChecks();
  void setStep(TaxiStep next) { step = next; }
  void showObjectiveText(const char* key);

  void createWagonStep();
  void boardWagonStep();
  void driveToPickupStep();
  void passengersBoardStep();
  void waitForPassengersStep();
  void driveToDestinationStep();
  void playerLeftWagonStep();
  void dropOffStep();
  void raidStep();
  void completedStep();

  void keepPassengersBusy();
  bool nearPickup() const;
  void offerChat();
  void dropPassengersOff();
  void sayGoodbye();
  void tryRaid();
  void hideChat();
  bool playerInWagon() const;
  bool anyPassengerInWagon() const;
  RaidParty raidParty();

  uint32_t sourceAreaId = 0;
  TaxiStep step = TaxiStep::createWagon;
  int32_t passengerCount = 1;
  SpawnPoint wagonSpawnPoint;
  Vector3 pickupPosition;
  Vector3 destination;
  Vehicle wagon = 0;
  std::vector<Ped> passengers;
  std::vector<Ped> enemies;
  Blip wagonBlip = 0;
  Blip areaBlip = 0;
  GameTimer tripTimer;
  std::unique_ptr<Prompt> chatPrompt;
  JobTemplate* config = nullptr;

  // Read once from the job's configuration.
  float pickupRoadDistance = 15.0f;
  float pickupDirectDistance = 20.0f;
  float pickupMaxSpeed = 2.0f;
  float dropoffRadius = 20.0f;

  int32_t wagonTries = 0;
  // Debug mode's markers of the pickup and of the raiders' node.
  std::vector<Blip> debugMarkers;
  Hash playerLeftWagonTimer = 0;
};
