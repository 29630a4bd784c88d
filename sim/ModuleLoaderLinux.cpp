/*
 * Loads plugins as shared objects and calls their DllMain by hand, with reason 1 after loading and
 * 0 at unloading, since dlopen does not call it.
 */
#include <dlfcn.h>

#include <filesystem>

#include "sim/Sim.h"

namespace sim {

namespace {
using EntryPoint = int (*)(ModuleHandle, uint32_t, void*);
}

bool Sim::loadModule(const std::string& path, std::string& error) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = dlerror();
    return false;
  }
  auto entry = reinterpret_cast<EntryPoint>(dlsym(handle, "DllMain"));
  if (!entry) {
    error = path + " has no DllMain";
    return false;
  }
  LoadedModule m{std::filesystem::path(path).stem().string(), path, handle};
  // Listed before DllMain runs, so a script registered inside it finds its module by handle.
  loaded.push_back(m);
  loadingModule = m.name;
  entry(handle, 1, nullptr);
  loadingModule.clear();
  return true;
}

void Sim::unloadModules() {
  for (const LoadedModule& m : loaded) {
    if (auto entry = reinterpret_cast<EntryPoint>(dlsym(m.handle, "DllMain"))) entry(m.handle, 0, nullptr);
  }
}

}  // namespace sim
