#pragma once
// The prompt that opens a job board: shown while the player stands in front
// of the nearest board, free to act and with no job running; completing it
// posts "POSTERS_BOARD_INSPECT_TRIGGERED" with the board's town.
#include <cstdint>
#include <memory>

#include "frame/Executable.h"
#include "platform/Types.h"

class BoardLocation;
class BoardLocations;
class Prompt;
class SharedState;

// The prompt group of every board prompt: inspect, choose, exit, put away.
inline constexpr uint32_t boardPromptGroup = 0x87A59AC9;
// Shows the board prompts that are shown in this frame under `title`.
void showBoardPromptGroup(const char* title);

class BoardInspectionTrigger : public Executable {
 public:
  // How far from the board the player stands to inspect it, and how close
  // to that point the prompt appears.
  static constexpr float standDistance = 1.0f;
  static constexpr float promptRange = 1.5f;

  BoardInspectionTrigger(SharedState* sharedState, BoardLocations* boards);
  ~BoardInspectionTrigger() override;
  BoardInspectionTrigger(const BoardInspectionTrigger&) = delete;
  BoardInspectionTrigger& operator=(const BoardInspectionTrigger&) = delete;

  void execute() override;

  Prompt* getPrompt() const { return inspectPrompt.get(); }

 private:
  // The board the player may inspect now, or null: no view open, no job
  // running, free to act, not wanted, and the nearest board standing. With
  // a board, `playerPosition` holds where the player stands.
  BoardLocation* inspectableBoard(Vector3& playerPosition) const;

  SharedState* sharedState;
  BoardLocations* boards;
  std::unique_ptr<Prompt> inspectPrompt;
  const char* title;
};
