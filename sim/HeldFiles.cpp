/*
 * Keeps chosen files held until they are released, tracking them in one map keyed by full path. On
 * Windows a hold is an open handle; elsewhere it is only an entry in the map, which isFileHeld can
 * be asked about.
 */
#include "sim/HeldFiles.h"

#include <map>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace fs = std::filesystem;

namespace sim {

namespace {

#ifdef _WIN32
using Holder = HANDLE;
#else
using Holder = bool;
#endif

// By the full path, so that the plugin's relative paths meet the scenario's.
std::map<fs::path, Holder>& held() {
  static std::map<fs::path, Holder> files;
  return files;
}

// Falls back to the path as given when it cannot be resolved.
fs::path fullPath(const fs::path& path) {
  std::error_code ec;
  fs::path full = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? path : full;
}

void close(Holder holder) {
#ifdef _WIN32
  CloseHandle(holder);
#else
  (void)holder;
#endif
}

}  // namespace

bool holdFile(const fs::path& path) {
  fs::path full = fullPath(path);
  // Holds are not counted: a second one changes nothing, and a single release ends both.
  if (held().count(full)) return true;
#ifdef _WIN32
  // Others may still read and write; leaving out FILE_SHARE_DELETE is what blocks deleting and
  // renaming.
  HANDLE h = CreateFileA(full.string().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  held()[full] = h;
#else
  if (!fs::is_regular_file(full)) return false;
  held()[full] = true;
#endif
  return true;
}

void releaseFile(const fs::path& path) {
  auto it = held().find(fullPath(path));
  if (it == held().end()) return;
  close(it->second);
  held().erase(it);
}

void releaseAllFiles() {
  for (auto& [path, holder] : held()) close(holder);
  held().clear();
}

bool isFileHeld(const fs::path& path) { return !held().empty() && held().count(fullPath(path)) != 0; }

}  // namespace sim
