#pragma once
// What every mission shares: its state and the reason it failed, the
// objective line, the entities it spawned, the checks run before its own
// step in every pass, and the clean-up that hands its entities back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/Executable.h"
#include "missions/MissionState.h"
#include "platform/Types.h"

class BaseMissionProcessor : public Executable {
 public:
  // The objective field holds this many bytes with its terminator.
  static constexpr size_t objectiveSize = 200;

  explicit BaseMissionProcessor(MissionState initialState);
  ~BaseMissionProcessor() override = default;
  BaseMissionProcessor(const BaseMissionProcessor&) = delete;
  BaseMissionProcessor& operator=(const BaseMissionProcessor&) = delete;

  // The player's death and the reveal-HUD control, then the mission's step.
  void execute() final;
  // Hands the spawned entities back to the game, or deletes them in debug
  // mode; missions that override it call it first.
  void cleanup() override;
  // The mission's own step of a pass.
  virtual void update() = 0;
  virtual void onStateChanged(MissionState oldState, MissionState newState);

  MissionState getState() const { return state; }
  bool isRunning() const { return state == MissionState::pending || state == MissionState::running; }
  uint32_t getFailReason() const { return failReason; }
  const char* getObjective() const { return objective; }
  const std::vector<Entity>& getTrackedEntities() const { return trackedEntities; }

  Entity trackEntity(Entity handle);
  // For an entity handed back early: the game may give its handle to
  // another script's entity, which the clean-up must not touch.
  void untrackEntity(Entity handle);
  // Stores the objective, cut to the field; shows the whole text at once
  // when asked and not empty.
  void setObjective(const char* text, bool show);
  void setState(MissionState newState);
  void fail(uint32_t reasonHash);

 private:
  MissionState state;
  std::vector<Entity> trackedEntities;
  char objective[objectiveSize] = {};
  uint32_t failReason = 0;
  const char* showObjectiveProperty = "showObjectiveOnHudTap";
  const char* hardCleanupProperty = "devToolsHardCleanup";
  Hash revealHudControl = 0;
};
