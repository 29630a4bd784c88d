#pragma once
// The few operating-system services the plugins use. On Windows these are the
// real calls; on Linux equivalents that behave the same.
#include <cstdint>
#include <ctime>

namespace platform {

// Milliseconds since the system started, wrapping at 2^32.
uint32_t tickCount();

// Local time of a moment, as the runtime's localtime gives it.
std::tm localTime(std::time_t when);

// Directory listing in the form of FindFirstFileA: the pattern is a folder
// followed by "\*" or "/*"; "." and ".." are listed like any other entry.
struct FindData {
  char fileName[260];
  bool isDirectory;
};
using FindHandle = void*;
// Null when nothing matches or the folder cannot be read.
FindHandle findFirstFile(const char* pattern, FindData& data);
bool findNextFile(FindHandle handle, FindData& data);
void findClose(FindHandle handle);

// Replaces `target` by `source` in one step; false when that fails.
bool replaceFile(const char* source, const char* target);

}  // namespace platform
