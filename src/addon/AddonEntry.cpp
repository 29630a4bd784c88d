#include "addon/AddonMain.h"
#include "platform/Hook.h"

namespace ExtraWork {

// The loader's entry point. Every static table is built before it runs; it
// frees nothing at detach.
PLUGIN_ENTRY(ModuleHandle module, uint32_t reason, void* reserved) {
  (void)reserved;
  if (reason == 1) {
    scriptRegister(module, ScriptMain);
  } else if (reason == 0) {
    scriptUnregister(module);
  }
  return 1;
}

}  // namespace ExtraWork
