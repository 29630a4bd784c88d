#pragma once
// The close-up view of a job board. It opens on "POSTERS_BOARD_INSPECT_TRIGGERED":
// weapons away, the player hidden and without control, a scripted camera on
// the board and a screen effect. The player moves a highlight between the
// two posters; taking one posts "POSTERS_BOARD_POSTER_SELECTED" with its job
// and closes the view, as the exit prompt does without a choice.
#include <cstdint>
#include <memory>

#include "frame/Executable.h"
#include "jobs/EventInbox.h"
#include "platform/Types.h"

class JobsManager;
class JobPoster;
class Prompt;
class ScriptedCamera;
class SharedState;
struct Job;

class BoardViewer : public Executable {
 public:
  BoardViewer(SharedState* sharedState, JobsManager* jobsManager);
  ~BoardViewer() override;
  BoardViewer(const BoardViewer&) = delete;
  BoardViewer& operator=(const BoardViewer&) = delete;

  void execute() override;
  // Opens the view for an inspect event of the pass.
  void handleEvents();
  // Opens the view on the board of that town.
  void showBoardUi(uint32_t areaId);
  // Moves the highlight to that poster slot; an index without a slot
  // changes nothing.
  void selectPoster(int index);
  // Closes the view and gives the player back.
  void closeBoardUi();

  // Whether a job on a poster can be taken now.
  static bool canTake(const Job* job);

  bool isOpen() const;
  int32_t getSelectedSlot() const { return selectedSlot; }
  Prompt* getChoosePrompt() const { return choosePrompt.get(); }
  Prompt* getExitPrompt() const { return exitPrompt.get(); }
  ScriptedCamera* getCamera() const { return camera.get(); }

 private:
  void holsterWeapons();
  void frameBoard(const Vector3& position, Object boardObject, Hash model);
  void takePoster(const JobPoster& poster);

  SharedState* sharedState;
  JobsManager* jobsManager;
  std::unique_ptr<Prompt> choosePrompt;
  std::unique_ptr<Prompt> exitPrompt;
  // Only while the view is open.
  std::unique_ptr<ScriptedCamera> camera;
  int32_t selectedSlot = 0;
  InboxCursor events;
  const char* title;
  Hash rightControl;
  Hash leftControl;
};
