// The hook's exported functions, over the stand-in game.
#include "platform/Hook.h"

#include "sim/HeldFiles.h"
#include "sim/Sim.h"

using sim::Sim;

extern "C" {
HOOK_API void scriptRegister(ModuleHandle module, ScriptFunction function) {
  Sim::get().registerScript(module, function);
}
HOOK_API void scriptUnregister(ModuleHandle module) { Sim::get().unregisterScript(module); }
HOOK_API void scriptWait(uint32_t ms) { Sim::get().wait(ms); }
HOOK_API void keyboardHandlerRegister(KeyboardHandler handler) { Sim::get().registerKeyboard(handler); }
HOOK_API void keyboardHandlerUnregister(KeyboardHandler handler) { Sim::get().unregisterKeyboard(handler); }
HOOK_API void nativeInit(uint64_t hash) { Sim::get().nativeInit(hash); }
HOOK_API void nativePush64(uint64_t value) { Sim::get().nativePush(value); }
HOOK_API uint64_t* nativeCall() { return Sim::get().nativeCall(); }

// The Windows tick clock as the plugins' Linux platform layer reads it.
HOOK_API uint32_t varnetHostTickCount() { return Sim::get().world.clocks.tickCount; }

#ifndef _WIN32
// A file held open refuses to be replaced, as Windows refuses it; the
// plugins' Linux platform layer asks before it renames.
HOOK_API bool varnetHostRefusesReplace(const char* target) { return target && sim::isFileHeld(target); }
#endif
}
