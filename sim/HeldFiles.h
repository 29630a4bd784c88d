#pragma once
// Files that another program holds open, as a backup or sync tool or an
// editor may: reading and writing shared, deleting and replacing refused.
#include <filesystem>

namespace sim {

// False when the file cannot be opened.
bool holdFile(const std::filesystem::path& path);
void releaseFile(const std::filesystem::path& path);
void releaseAllFiles();
// Whether the system refuses to replace the file now. Windows itself refuses
// it there; on Linux the plugins' platform layer asks here.
bool isFileHeld(const std::filesystem::path& path);

}  // namespace sim
