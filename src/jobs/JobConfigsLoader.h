#pragma once
// Scans the JobConfigs folder once at start-up, makes a template of every
// entry that loads and indexes the templates by job type and by town.
#include <cstdint>
#include <map>
#include <vector>

class JobTemplate;

class JobConfigsLoader {
 public:
  JobConfigsLoader() = default;
  // The plugin's loader lives until the process ends; one that goes away
  // takes its templates with it.
  ~JobConfigsLoader();
  JobConfigsLoader(const JobConfigsLoader&) = delete;
  JobConfigsLoader& operator=(const JobConfigsLoader&) = delete;

  // The scan; false when it ran before or the folder cannot be listed.
  bool load();
  // Adds a loaded template to the indexes; the loader keeps it for good.
  void registerTemplate(JobTemplate* jobTemplate);
  // The template of a job type, or null.
  JobTemplate* getTemplate(int32_t id) const;
  // A copy of the town's templates, a template once per listing of the town.
  std::vector<JobTemplate*> getTemplatesForArea(uint32_t areaId) const;

  bool isLoaded() const { return loaded; }
  // Every registered template, in registration order.
  const std::vector<JobTemplate*>& getAll() const { return all; }

 private:
  bool loaded = false;
  std::map<int32_t, JobTemplate*> byId;
  // Keyed as signed, the order the area ids are compared in.
  std::map<int32_t, std::vector<JobTemplate*>> byArea;
  std::vector<JobTemplate*> all;
};
