#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/WinApi.h"

// A host that plays the game (the stand-in) may provide the tick clock, so
// that key timing follows its virtual time.
extern "C" uint32_t varnetHostTickCount() __attribute__((weak));
// It may also hold a file open as another Windows program can, allowing it to
// be written but not replaced, which a rename here never refuses.
extern "C" bool varnetHostRefusesReplace(const char* target) __attribute__((weak));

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

struct Entry {
  std::string name;
  bool isDirectory;
};

// What a listing found, handed out one entry at a time.
struct Listing {
  std::vector<Entry> entries;
  size_t next = 0;
};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The file-name pattern of FindFirstFileA: "*" any run of characters, "?"
// one character, letter case ignored as the Windows file system ignores it;
// "*.*" matches every name, also one without a dot.
bool matches(const char* pattern, const char* name) {
  if (std::strcmp(pattern, "*.*") == 0) return true;
  const char* star = nullptr;
  const char* resume = nullptr;
  while (*name) {
    if (*pattern == '*') {
      star = pattern++;
      resume = name;
    } else if (*pattern == '?' || (*pattern && upper(*pattern) == upper(*name))) {
      ++pattern;
      ++name;
    } else if (star) {
      pattern = star + 1;
      name = ++resume;
    } else {
      return false;
    }
  }
  while (*pattern == '*') ++pattern;
  return *pattern == '\0';
}

// The order Windows lists a folder in: "." and ".." first, then by name
// without regard to letter case. readdir's own order depends on the file
// system, and the listing order decides which of two configurations of one
// job type wins. Names alike but for case, which Windows cannot hold side by
// side, go in byte order.
bool listedBefore(const Entry& a, const Entry& b) {
  auto rank = [](const std::string& n) { return n == "." ? 0 : n == ".." ? 1 : 2; };
  if (rank(a.name) != rank(b.name)) return rank(a.name) < rank(b.name);
  auto folded = [](char x, char y) {
    return static_cast<unsigned char>(upper(x)) < static_cast<unsigned char>(upper(y));
  };
  const std::string& x = a.name;
  const std::string& y = b.name;
  if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), folded)) return true;
  if (std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), folded)) return false;
  return x < y;
}

void copyEntry(const Entry& entry, FindData& data) {
  std::snprintf(data.fileName, sizeof data.fileName, "%s", entry.name.c_str());
  data.isDirectory = entry.isDirectory;
}

}  // namespace

FindHandle findFirstFile(const char* pattern, FindData& data) {
  if (!pattern) return nullptr;
  // The pattern is a folder, a separator and a file-name pattern; either
  // separator is taken, as Windows takes both.
  std::string text(pattern);
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  size_t slash = text.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : text.substr(0, slash);
  std::string namePattern = slash == std::string::npos ? text : text.substr(slash + 1);
  // A pattern that ends with its separator names no file.
  if (namePattern.empty()) return nullptr;

  DIR* dir = opendir(folder.c_str());
  if (!dir) return nullptr;
  auto* listing = new Listing;
  while (dirent* e = readdir(dir)) {
    if (!matches(namePattern.c_str(), e->d_name)) continue;
    struct stat st {};
    std::string full = folder + "/" + e->d_name;
    listing->entries.push_back({e->d_name, stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode)});
  }
  closedir(dir);
  if (listing->entries.empty()) {
    delete listing;
    return nullptr;
  }
  std::sort(listing->entries.begin(), listing->entries.end(), listedBefore);
  copyEntry(listing->entries[listing->next++], data);
  return listing;
}

bool findNextFile(FindHandle handle, FindData& data) {
  auto* listing = static_cast<Listing*>(handle);
  if (!listing || listing->next >= listing->entries.size()) return false;
  copyEntry(listing->entries[listing->next++], data);
  return true;
}

void findClose(FindHandle handle) { delete static_cast<Listing*>(handle); }

bool replaceFile(const char* source, const char* target) {
  if (varnetHostRefusesReplace && varnetHostRefusesReplace(target)) return false;
  return std::rename(source, target) == 0;
}

}  // namespace platform
