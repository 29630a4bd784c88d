#include <windows.h>

#include <cstring>
#include <filesystem>

#include "sim/Sim.h"

namespace sim {

namespace {

DWORD WINAPI virtualTickCount() { return Sim::get().world.clocks.tickCount; }

// Points the module's import of KERNEL32!GetTickCount at the stand-in's
// clock, so key timing follows virtual time on Windows as it does on Linux.
// Called before the module's script thread first runs.
void redirectTickCount(HMODULE module) {
  auto* base = reinterpret_cast<BYTE*>(module);
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return;
  for (auto* imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name; ++imp) {
    if (_stricmp(reinterpret_cast<const char*>(base + imp->Name), "KERNEL32.dll") != 0) continue;
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), "GetTickCount") != 0) continue;
      DWORD old = 0;
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(&virtualTickCount);
      VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
    }
  }
}

}  // namespace

// The Windows loader calls each module's DllMain itself, as in the game.
bool Sim::loadModule(const std::string& path, std::string& error) {
  loadingModule = std::filesystem::path(path).stem().string();
  HMODULE handle = LoadLibraryA(path.c_str());
  if (!handle) {
    loadingModule.clear();
    error = "LoadLibraryA failed for " + path + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  redirectTickCount(handle);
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
