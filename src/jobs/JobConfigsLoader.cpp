/*
 * Turns the entries of the JobConfigs folder into job templates and answers lookups on them. The
 * scan lets each entry read itself and passes the good ones to registerTemplate, which files one
 * pointer by id, by town and in the full list. The destructor frees from the full list, so a
 * pointer in either map must stand there too. Until something is registered, the lookups return
 * null or an empty list.
 */
#include "jobs/JobConfigsLoader.h"

#include <cstring>
#include <set>
#include <string>

#include "frame/Globals.h"
#include "frame/Logger.h"
#include "jobs/JobTemplate.h"
#include "platform/Hook.h"
#include "platform/WinApi.h"

JobConfigsLoader::~JobConfigsLoader() {
  // A template registered twice stands twice in the list.
  std::set<JobTemplate*> owned(all.begin(), all.end());
  for (JobTemplate* jobTemplate : owned) delete jobTemplate;
}

bool JobConfigsLoader::load() {
  if (loaded) return false;
  std::string folder = std::string(dataFolder) + "/JobConfigs";
  platform::FindData entry{};
  platform::FindHandle listing = platform::findFirstFile((folder + "/*").c_str(), entry);
  if (!listing) {
    Logger::log("JobConfigsLoader: ERROR: configs folder not found: " + folder);
    return false;
  }

  int32_t entries = 0;
  int32_t templates = 0;
  do {
    if (std::strcmp(entry.fileName, ".") == 0 || std::strcmp(entry.fileName, "..") == 0) continue;
    // Every other entry counts, whatever it is: what cannot be read as a
    // configuration fails its load and says why.
    ++entries;
    auto* jobTemplate = new JobTemplate(entry.fileName);
    if (jobTemplate->load()) {
      registerTemplate(jobTemplate);
      ++templates;
    } else {
      delete jobTemplate;
    }
    // Lets the game run on between two files.
    scriptWait(50);
  } while (platform::findNextFile(listing, entry));
  platform::findClose(listing);

  // Set only after a full scan: a folder that could not be listed leaves it false, so a later call
  // tries again.
  loaded = true;
  Logger::log("JobConfigsLoader: loaded " + std::to_string(templates) + " job templates out of " +
              std::to_string(entries));
  return true;
}

void JobConfigsLoader::registerTemplate(JobTemplate* jobTemplate) {
  if (!jobTemplate) return;
  // A later template with the same id takes over here, while the earlier one stays in the full
  // list and under its towns. Entries x.dat and x, for instance, share the base name x and so the
  // id.
  byId[jobTemplate->id] = jobTemplate;
  all.push_back(jobTemplate);
  for (uint32_t areaId : jobTemplate->areas) byArea[static_cast<int32_t>(areaId)].push_back(jobTemplate);
}

JobTemplate* JobConfigsLoader::getTemplate(int32_t id) const {
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : it->second;
}

std::vector<JobTemplate*> JobConfigsLoader::getTemplatesForArea(uint32_t areaId) const {
  auto it = byArea.find(static_cast<int32_t>(areaId));
  return it == byArea.end() ? std::vector<JobTemplate*>() : it->second;
}
