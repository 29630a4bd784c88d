#pragma once
// The wagon protection job: meet a supplier's cargo wagon and its driver,
// ride along while he drives it to a destination, and protect it on the
// way: he may stop once to relieve himself, and a gang may attack once in
// open country.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "missions/BaseJobProcessor.h"
#include "missions/Raid.h"
#include "platform/Types.h"

class JobTemplate;
class Prompt;
struct CargoEntry;
struct WagonDestination;
struct WagonSupplier;

class WagonProtectionProcessor : public BaseJobProcessor {
 public:
  enum class WagonStep : int32_t {
    createWagon = 0,      // the wagon and its driver are being made
    goToWagon = 1,        // the player rides to the wagon; the driver idles near it
    board = 2,            // the player and the driver get on
    escort = 3,           // the driver drives to the destination, the player rides along
    playerLeftWagon = 4,  // the wagon waits until the player is back on
    peeStop = 5,          // the driver is sent off the road (one pass)
    peeing = 6,           // the wagon waits until the driver is back on
    raid = 7,             // the player kills or loses the raiders
    arrived = 8,          // everyone gets off (one pass)
    completed = 999,      // the job is done (one pass)
  };

  // Draws the supplier, the cargo and the destination; a town without a
  // supplier, a draw without cargo, or a supplier none of whose
  // destinations exists, fails the job at once.
  WagonProtectionProcessor(uint32_t jobId, uint32_t areaId, uint32_t salary);
  ~WagonProtectionProcessor() override;

  void update() override;
  void cleanup() override;

  // Makes whichever of the wagon and its driver is still missing.
  void createWagonAndDriver();
  bool startRaid();

  WagonStep getStep() const { return step; }
  const WagonSupplier* getSupplier() const { return supplier; }
  const CargoEntry* getCargo() const { return cargo; }
  const WagonDestination* getDestination() const { return destination; }
  Vehicle getWagon() const { return wagon; }
  Ped getDriver() const { return driver; }
  Blip getWagonBlip() const { return wagonBlip; }
  Blip getDestinationBlip() const { return destinationBlip; }
  const std::vector<Ped>& getEnemies() const { return enemies; }
  const Prompt* getChatPrompt() const { return chatPrompt.get(); }

  // Passes of step 0 that may leave the wagon or its driver unmade before
  // the job gives up.
  static constexpr int32_t creationAttempts = 3;

 private:
  void failToInitialize(const std::string& why);
  // The checks of steps 1 to 7; false when the job failed.
  bool wagonChecks();
  void setStep(WagonStep next) { step = next; }
  void showObjectiveText(const char* key);
  void storeObjectiveText(const char* key);

  void createWagonStep();
  void goToWagonStep();
  void boardStep();
  void escortStep();
  void playerLeftWagonStep();
  void peeStopStep();
  void peeingStep();
  void raidStep();
  void arrivedStep();

  void failDriverKilled();
  void showWagonBlip();
  void showDestinationBlip();
  void hideWagonBlip();
  void hideDestinationBlip();
  void keepDriverNearWagon();
  void tryRaidOrPeeStop();
  void complainAboutPlayer();
  void sendDriverToWagon();
  void driveToDestination();
  bool driverAlive() const;
  bool inWagon(Ped ped) const;
  RaidParty raidParty();

  const WagonSupplier* supplier = nullptr;
  const CargoEntry* cargo = nullptr;
  const WagonDestination* destination = nullptr;
  Vehicle wagon = 0;
  Ped driver = 0;
  Blip wagonBlip = 0;
  Blip destinationBlip = 0;
  WagonStep step = WagonStep::createWagon;
  std::vector<Ped> enemies;
  std::unique_ptr<Prompt> chatPrompt;
  JobTemplate* config = nullptr;

  int32_t creationTries = 0;
  // Debug mode's markers: the driver's blip and the raiders' node.
  std::vector<Blip> debugMarkers;
  uint32_t playerLeftWagonTimer = 0;
  uint32_t raidTimer = 0;
};
