#pragma once
// One job type: a job configuration file of the JobConfigs folder, whose base
// name names the type, loaded with the keys every such file shares.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class DictDataFile;

class JobTemplate {
 public:
  // The longest `name`, in bytes.
  static constexpr size_t maxNameLength = 30;

  // For a directory entry of the JobConfigs folder; nothing is read yet.
  explicit JobTemplate(const char* entryName);
  ~JobTemplate();
  JobTemplate(const JobTemplate&) = delete;
  JobTemplate& operator=(const JobTemplate&) = delete;

  // Reads the file and its common keys; false when the file does not load.
  bool load();
  // From minSalary to maxSalary, both included.
  int32_t randomSalary() const;

  // The configuration file, owned; null only for an entry whose path is too
  // long to open, which never loads.
  DictDataFile* file = nullptr;
  // The job type hash: the string hash of the base name.
  int32_t id = 0;
  int32_t minSalary = 10;
  int32_t maxSalary = 30;
  // The towns whose boards offer the type, in file order.
  std::vector<uint32_t> areas;
  char name[maxNameLength + 1] = {};
  bool isUnique = false;
  int32_t expiryHours = 24;
  // Only enabled templates produce jobs.
  bool enabled = true;
  uint32_t categoryHash = 0;
  // Whether a poster of the type can be taken from the board.
  bool collectable = true;

 private:
  void readAreas();
  void readSalaryRange();
};

// Job type hash to the base name of the file that made it; a later template
// with the same hash overwrites the entry.
extern std::map<int32_t, std::string> jobTemplateNames;
// The base name recorded for a job type, or empty text.
std::string getTemplateName(int32_t jobTypeHash);

// The ten towns, offered by a file that names no availability_areas.
extern const std::vector<uint32_t> allGameTowns;
