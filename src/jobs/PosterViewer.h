#pragma once
// The poster the player has just taken from a board, read in the player's
// hands: the board's own poster is hidden, a copy of it is taken up with the
// game's document-reading animation, and a prompt puts it away. Every job
// type gets the same view; starting the job is left to the job starter or
// the add-on.
#include <cstdint>
#include <memory>

#include "frame/Executable.h"
#include "jobs/EventInbox.h"
#include "platform/Types.h"

class JobsManager;
class Prompt;

class PosterViewer : public Executable {
 public:
  enum class Step : uint32_t {
    idle = 0,      // no poster in hand; selections are read
    starting = 1,  // the pass after a selection: the player takes the copy up
    holding = 2,   // the player reads the poster until the put-away prompt
  };

  explicit PosterViewer(JobsManager* jobsManager);
  ~PosterViewer() override;
  PosterViewer(const PosterViewer&) = delete;
  PosterViewer& operator=(const PosterViewer&) = delete;

  void execute() override;

  Step getStep() const { return step; }
  Object getDummyPosterObject() const { return dummyPosterObject; }
  Prompt* getPutAwayPrompt() const { return putAwayPrompt.get(); }

 private:
  void waitForSelection();
  // Whether the selection was acted on: its job shows on a board slot.
  bool takePoster(int32_t jobId);
  void startInteraction();
  void holdPoster();

  Step step = Step::idle;
  // Not owned.
  JobsManager* jobsManager;
  Object dummyPosterObject = 0;
  std::unique_ptr<Prompt> putAwayPrompt;
  InboxCursor events;
  const char* title;
  Hash primaryItem;
  Hash introClip;
  Hash outroClip;
};
