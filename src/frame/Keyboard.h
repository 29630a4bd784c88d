#pragma once
#include <array>
#include <atomic>
#include <cstdint>

// The latest message of each key, written by the hook's keyboard callback and
// read on the script thread without a lock: each field is one atomic word.
struct KeyState {
  std::atomic<uint32_t> tickCount{0};
  std::atomic<uint32_t> isWithAlt{0};
  std::atomic<uint32_t> wasDownBefore{0};
  std::atomic<uint32_t> isUpNow{0};
};

extern std::array<KeyState, 255> keyStates;

void onKeyboardMessage(uint32_t key, uint16_t repeats, uint8_t scanCode, int isExtended, int isWithAlt,
                       int wasDownBefore, int isUpNow);

// True while the key's latest message is a release less than 100 ms old;
// consuming clears the entry so the release counts once.
bool isKeyJustUp(uint32_t key, bool consume);
