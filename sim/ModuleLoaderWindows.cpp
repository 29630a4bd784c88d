#include <windows.h>

#include <filesystem>

#include "sim/Sim.h"

namespace sim {

// The Windows loader calls each module's DllMain itself, as in the game.
bool Sim::loadModule(const std::string& path, std::string& error) {
  loadingModule = std::filesystem::path(path).stem().string();
  HMODULE handle = LoadLibraryA(path.c_str());
  if (!handle) {
    loadingModule.clear();
    error = "LoadLibraryA failed for " + path + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  loaded.push_back({loadingModule, path, handle});
  for (auto& s : scriptList) {
    if (s->handle == handle) s->module = loadingModule;
  }
  loadingModule.clear();
  return true;
}

void Sim::unloadModules() {
  for (const LoadedModule& m : loaded) FreeLibrary(static_cast<HMODULE>(m.handle));
}

}  // namespace sim
