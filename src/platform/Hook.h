#pragma once
// The script hook's functions. The real hook exports them under C++ decorated
// names; our import library maps these plain names onto those (see
// ScriptHookRDR2.def), and the stand-in hook exports them as they are.
#include <cstdint>

using ModuleHandle = void*;
using ScriptFunction = void (*)();
using KeyboardHandler = void (*)(uint32_t key, uint16_t repeats, uint8_t scanCode, int isExtended, int isWithAlt,
                                 int wasDownBefore, int isUpNow);

#if defined(VARNET_HOOK_BUILD) && defined(_WIN32)
#define HOOK_API  // the stand-in hook's .def file exports these
#elif defined(VARNET_HOOK_BUILD)
#define HOOK_API __attribute__((visibility("default")))
#elif defined(_WIN32)
#define HOOK_API __declspec(dllimport)
#else
#define HOOK_API
#endif

extern "C" {
HOOK_API void scriptRegister(ModuleHandle module, ScriptFunction function);
HOOK_API void scriptUnregister(ModuleHandle module);
HOOK_API void scriptWait(uint32_t ms);
HOOK_API void keyboardHandlerRegister(KeyboardHandler handler);
HOOK_API void keyboardHandlerUnregister(KeyboardHandler handler);
HOOK_API void nativeInit(uint64_t hash);
HOOK_API void nativePush64(uint64_t value);
HOOK_API uint64_t* nativeCall();
}

// The entry point the loader calls; the only symbol a plugin exports.
#if defined(_WIN32)
#define PLUGIN_ENTRY extern "C" int __stdcall DllMain
#else
#define PLUGIN_ENTRY extern "C" __attribute__((visibility("default"))) int DllMain
#endif
