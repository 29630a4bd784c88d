/*
 * Registers the script function and the keyboard callback on reason 1 and removes both on reason
 * 0; other reasons change nothing.
 */
#include "frame/Keyboard.h"
#include "frame/MainLoop.h"
#include "platform/Hook.h"

PLUGIN_ENTRY(ModuleHandle module, uint32_t reason, void* reserved) {
  (void)reserved;
  if (reason == 1) {
    scriptRegister(module, ScriptMain);
    keyboardHandlerRegister(onKeyboardMessage);
  } else if (reason == 0) {
    scriptUnregister(module);
    keyboardHandlerUnregister(onKeyboardMessage);
  }
  return 1;
}
