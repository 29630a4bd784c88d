#include "jobs/JobTemplate.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "toolkit/GameUtils.h"
#include "world/AreaIds.h"

std::map<int32_t, std::string> jobTemplateNames;

const std::vector<uint32_t> allGameTowns = {
    areaIds::blackwater, areaIds::saintDenis, areaIds::valentine, areaIds::emeraldRanch, areaIds::tumbleweed,
    areaIds::armadillo,  areaIds::strawberry, areaIds::rhodes,    areaIds::annesburg,    areaIds::vanHorn,
};

namespace {

// The data file keeps at most this many bytes of its path.
constexpr size_t maxPathLength = 254;

int32_t generalMetaInt(const char* key, int32_t defaultValue) {
  return generalMeta ? generalMeta->getInt(key, defaultValue) : defaultValue;
}

int32_t defaultExpiryHours() { return generalMetaInt("job.expiry_time_hours", 24); }

// A signed decimal 32-bit number as strtol reads it: blanks, a sign, then
// digits up to the first other character. Read in 64 bits, so that both
// builds agree, whatever the width of `long`.
bool parseAreaId(const char* text, uint32_t& areaId) {
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE || value < INT32_MIN || value > INT32_MAX) return false;
  areaId = static_cast<uint32_t>(static_cast<int32_t>(value));
  return true;
}

}  // namespace

JobTemplate::JobTemplate(const char* entryName) {
  std::string baseName = entryName ? entryName : "";
  size_t extension = baseName.find(".dat");
  if (extension != std::string::npos) baseName.erase(extension, 4);
  std::snprintf(name, sizeof name, "%.*s", static_cast<int>(maxNameLength), baseName.c_str());

  std::string path = std::string(dataFolder) + "/JobConfigs/" + (entryName ? entryName : "");
  // A longer path would be cut short and could name another file.
  if (path.size() <= maxPathLength) {
    file = new DictDataFile(path.c_str());
  } else {
    Logger::log("JobTemplate: ERROR: path too long, skipped: " + path);
  }

  id = static_cast<int32_t>(joaat(baseName.c_str()));
  minSalary = generalMetaInt("job_configs.default_min_salary", 10);
  maxSalary = generalMetaInt("job_configs.default_max_salary", 30);
  expiryHours = defaultExpiryHours();
  jobTemplateNames[id] = baseName;
}

JobTemplate::~JobTemplate() { delete file; }

bool JobTemplate::load() {
  if (!file || !file->load()) return false;
  isUnique = file->getInt("is_unique", 0) == 1;
  expiryHours = std::clamp(file->getInt("expiry_time_hours", defaultExpiryHours()), 1, 168);
  readAreas();

  const char* displayName = file->getString("display_name");
  size_t displayLength = std::strlen(displayName);
  if (displayLength >= 1 && displayLength <= maxNameLength) std::snprintf(name, sizeof name, "%s", displayName);

  const char* category = file->getString("category");
  if (*category != '\0') categoryHash = joaat(category);
  enabled = file->getInt("enabled", 1) != 0;
  collectable = file->getInt("collectable", 1) != 0;
  readSalaryRange();

  Logger::log(std::string("JobTemplate: loaded complete: ") + name + ", status: " + (enabled ? "ENABLED" : "DISABLED"));
  return true;
}

void JobTemplate::readAreas() {
  const std::vector<const char*>& items = file->getList("availability_areas");
  if (items.empty()) {
    Logger::log(std::string("JobTemplate: ") + file->getPath() + ": availability_areas is empty, using all game towns");
    areas = allGameTowns;
    return;
  }
  for (const char* item : items) {
    uint32_t areaId = 0;
    if (parseAreaId(item, areaId)) {
      areas.push_back(areaId);
    } else {
      Logger::log(std::string("JobTemplate: ") + file->getPath() +
                  ": availability_areas item is not a signed 32-bit number, skipped: " + item);
    }
  }
}

void JobTemplate::readSalaryRange() {
  int32_t low = file->getInt("min_salary", 0);
  int32_t high = file->getInt("max_salary", 0);
  if (!collectable) {
    // Nobody is paid for a poster that cannot be taken: the values stand as
    // written.
    minSalary = low;
    maxSalary = high;
  } else if (low > 0 && low <= high) {
    minSalary = low;
    maxSalary = high;
  } else {
    Logger::log(std::string("JobTemplate: ") + file->getPath() + ": missing / invalid salary range, using default");
  }
}

int32_t JobTemplate::randomSalary() const {
  // The generator's upper bound is exclusive; the bound above the largest
  // salary does not fit 32 bits, so such a range is drawn one lower.
  int64_t low = minSalary;
  int64_t high = maxSalary;
  int64_t drawn;
  if (high + 1 <= INT32_MAX) {
    drawn = randomInt(minSalary, static_cast<int32_t>(high + 1));
  } else if (low > INT32_MIN) {
    drawn = static_cast<int64_t>(randomInt(static_cast<int32_t>(low - 1), maxSalary)) + 1;
  } else {
    // The whole 32-bit range cannot be named; all but its top value can.
    drawn = randomInt(minSalary, maxSalary);
  }
  if (low <= high) drawn = std::clamp(drawn, low, high);
  return static_cast<int32_t>(drawn);
}

std::string getTemplateName(int32_t jobTypeHash) {
  auto it = jobTemplateNames.find(jobTypeHash);
  return it == jobTemplateNames.end() ? std::string() : it->second;
}
