#pragma once
// Turns a poster taken from a board into a running mission of a built-in
// job type, runs that mission once per pass, and reports the job's start
// and end on the script-event queue.
#include <cstdint>
#include <memory>

#include "frame/Executable.h"
#include "jobs/EventInbox.h"
#include "missions/BaseJobProcessor.h"

class JobsStarter : public Executable {
 public:
  JobsStarter();
  ~JobsStarter() override;
  JobsStarter(const JobsStarter&) = delete;
  JobsStarter& operator=(const JobsStarter&) = delete;

  void execute() override;

  // The running mission, or null.
  BaseJobProcessor* getActiveJob() const { return activeJob.get(); }

 private:
  // The mission of a built-in type, or null for a type the starter leaves to
  // others (the add-on's).
  std::unique_ptr<BaseJobProcessor> startMission(const PosterSelectedEventData& selection) const;
  void runActiveJob();

  std::unique_ptr<BaseJobProcessor> activeJob;
  InboxCursor events;
  // The hashes of the built-in type names, made once.
  Hash typeHashes[3] = {};
};

// Made at start-up after the board's per-frame objects; runs after them.
extern JobsStarter* jobsStarter;
