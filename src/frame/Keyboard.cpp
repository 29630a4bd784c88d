/*
 * Carries key releases from the keyboard callback to code that polls for them, through one slot
 * per key code. Each message overwrites its key's slot, so a release is seen only if it is asked
 * for in time and before the next message of that key.
 */
#include "frame/Keyboard.h"

#include "platform/WinApi.h"

std::array<KeyState, 255> keyStates;

void onKeyboardMessage(uint32_t key, uint16_t, uint8_t, int, int isWithAlt, int wasDownBefore, int isUpNow) {
  // Codes from 255 up have no slot.
  if (key >= keyStates.size()) return;
  KeyState& k = keyStates[key];
  k.tickCount.store(platform::tickCount(), std::memory_order_relaxed);
  k.isWithAlt.store(static_cast<uint32_t>(isWithAlt), std::memory_order_relaxed);
  k.wasDownBefore.store(static_cast<uint32_t>(wasDownBefore), std::memory_order_relaxed);
  k.isUpNow.store(static_cast<uint32_t>(isUpNow), std::memory_order_release);
}

bool isKeyJustUp(uint32_t key, bool consume) {
  if (key >= keyStates.size()) return false;
  KeyState& k = keyStates[key];
  uint32_t stamp = k.tickCount.load(std::memory_order_relaxed);
  uint32_t up = k.isUpNow.load(std::memory_order_acquire);
  // The age in unsigned arithmetic stays right when the tick count wraps
  // between the release and the test.
  bool justUp = up != 0 && static_cast<uint32_t>(platform::tickCount() - stamp) < 100u;
  // Without consume the same release is reported on every call until it ages out: one stamped 5000
  // still counts at 5099 and no longer at 5100.
  if (justUp && consume) {
    k.tickCount.store(0, std::memory_order_relaxed);
    k.isWithAlt.store(0, std::memory_order_relaxed);
    k.wasDownBefore.store(0, std::memory_order_relaxed);
    k.isUpNow.store(0, std::memory_order_relaxed);
  }
  return justUp;
}
