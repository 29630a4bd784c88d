#pragma once
// Keeps the jobs of every town: tops a town up to two jobs when the player
// leaves it or enters a town with a board, pins their posters on the board,
// drops finished and expired jobs, and moves jobs through the job events.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "frame/Executable.h"
#include "jobs/BoardLocations.h"
#include "jobs/EventInbox.h"
#include "jobs/Job.h"
#include "jobs/JobConfigsLoader.h"
#include "jobs/JobsBoardAPI.h"
#include "jobs/JobsFactory.h"
#include "world/EventsSubscriber.h"
#include "world/MapAreaWatcher.h"

class SharedState;

class JobsManager : public Executable, public EventsSubscriber<MapAreaChangeData*> {
 public:
  // The jobs a refresh keeps in a town.
  static constexpr int32_t jobsPerTown = 2;
  // Candidates a refresh draws for one free place before it gives up.
  static constexpr int32_t creationAttempts = 20;

  // Builds the board interface (which waits until the game has loaded it)
  // and the boards, and loads the job templates.
  explicit JobsManager(SharedState* sharedState);
  ~JobsManager() override;
  JobsManager(const JobsManager&) = delete;
  JobsManager& operator=(const JobsManager&) = delete;

  // The area watcher, the board blips and the job events, once per pass.
  void execute() override;
  // A town change, told by the area watcher inside execute.
  void onEvent(MapAreaChangeData* data) override;

  // Drops finished and expired jobs everywhere, then tops the area up.
  void refreshJobs(uint32_t areaId);
  // Pins a poster for each of the area's first two jobs on its board.
  void refreshPosters(uint32_t areaId);
  // Takes a job made elsewhere under its id; null is ignored.
  void addJob(Job* job);
  Job* findJob(int32_t id) const;
  // The area's jobs in ascending id order.
  std::vector<Job*> getJobsInArea(uint32_t areaId) const;
  // Puts `job` in the place and under the id of a job of the same town.
  bool replaceJob(int32_t id, Job* job);

  // What the manager lends to the board objects, the missions and the tools.
  BoardLocations* getBoards() { return &boards; }
  JobsBoardAPI* getBoardApi() { return &boardApi; }
  JobConfigsLoader* getConfigs() { return &configs; }
  JobsFactory* getFactory() { return factory.get(); }

 private:
  void handleEvent(const ScriptEvent& event);
  void onJobStarted(const JobStartedEventData& data);
  void onJobTerminated(const JobTerminatedEventData& data);
  void onSetJobSalary(const JobSalaryEventData& data);
  void onAddToSalary(const JobSalaryEventData& data);
  void onSetConfigAvailable(const ConfigAvailableEventData& data);

  // Whether the candidate shares its type, or a non-zero category, with a
  // job of its town.
  bool clashesInTown(const Job& candidate) const;
  bool isOnPoster(const Job* job) const;
  // A record that leaves the map while a poster may still show it; it is
  // deleted once the board's slots have been freed.
  void retire(Job* job);
  void releaseRetiredJobs();

  MapAreaWatcher areaWatcher;
  // Owned; walked in ascending id order.
  std::map<int32_t, Job*> jobs;
  SharedState* sharedState;
  JobConfigsLoader configs;
  std::unique_ptr<JobsFactory> factory;
  JobsBoardAPI boardApi;
  BoardLocations boards;
  InboxCursor events;
  std::vector<Job*> retiredJobs;
};
