#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/WinApi.h"

// A host that plays the game (the stand-in) may provide the tick clock, so
// that key timing follows its virtual time.
extern "C" uint32_t varnetHostTickCount() __attribute__((weak));

namespace platform {

uint32_t tickCount() {
  if (varnetHostTickCount) return varnetHostTickCount();
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(static_cast<uint64_t>(ts.tv_sec) * 1000u + ts.tv_nsec / 1000000);
}

std::tm localTime(std::time_t when) {
  std::tm out{};
  localtime_r(&when, &out);
  return out;
}

namespace {
struct Listing {
  DIR* dir;
  std::string folder;
};

bool readEntry(Listing& listing, FindData& data) {
  while (dirent* e = readdir(listing.dir)) {
    std::snprintf(data.fileName, sizeof data.fileName, "%s", e->d_name);
    struct stat st {};
    std::string full = listing.folder + "/" + e->d_name;
    data.isDirectory = stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return true;
  }
  return false;
}
}  // namespace

FindHandle findFirstFile(const char* pattern, FindData& data) {
  std::string folder(pattern);
  size_t star = folder.find_last_of("/\\");
  folder = star == std::string::npos ? std::string(".") : folder.substr(0, star);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return nullptr;
  auto* listing = new Listing{dir, folder};
  if (!readEntry(*listing, data)) {
    findClose(listing);
    return nullptr;
  }
  return listing;
}

bool findNextFile(FindHandle handle, FindData& data) {
  return handle && readEntry(*static_cast<Listing*>(handle), data);
}

void findClose(FindHandle handle) {
  if (!handle) return;
  auto* listing = static_cast<Listing*>(handle);
  closedir(listing->dir);
  delete listing;
}

bool replaceFile(const char* source, const char* target) { return std::rename(source, target) == 0; }

}  // namespace platform
