/*
 * Implements the platform services with Win32 calls; a listing's search handle passes from
 * findFirstFile through findNextFile and stays open until findClose.
 */
#include <windows.h>

#include <cstdio>

#include "platform/WinApi.h"

namespace platform {

uint32_t tickCount() { return GetTickCount(); }

std::tm localTime(std::time_t when) {
  std::tm out{};
  // Microsoft's localtime_s takes the result first, the reverse of localtime_r.
  localtime_s(&out, &when);
  return out;
}

namespace {
void copyEntry(const WIN32_FIND_DATAA& in, FindData& out) {
  std::snprintf(out.fileName, sizeof out.fileName, "%s", in.cFileName);
  out.isDirectory = (in.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}  // namespace

FindHandle findFirstFile(const char* pattern, FindData& data) {
  WIN32_FIND_DATAA found{};
  HANDLE h = FindFirstFileA(pattern, &found);
  // Win32 reports failure as INVALID_HANDLE_VALUE, which is not null, so it must be mapped for the
  // null checks below to work.
  if (h == INVALID_HANDLE_VALUE) return nullptr;
  copyEntry(found, data);
  return h;
}

bool findNextFile(FindHandle handle, FindData& data) {
  WIN32_FIND_DATAA found{};
  if (!handle || !FindNextFileA(handle, &found)) return false;
  copyEntry(found, data);
  return true;
}

void findClose(FindHandle handle) {
  if (handle) FindClose(handle);
}

bool replaceFile(const char* source, const char* target) {
  // Without the replace flag an existing target makes the move fail; write-through delays the
  // return until the move is on disk.
  return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace platform
