#pragma once
// The small game helpers every part of the plugin uses. Positions, random
// numbers and spawning have headers of their own; this one brings them all.
#include <cstdint>

#include "platform/Types.h"
#include "toolkit/Positions.h"
#include "toolkit/Random.h"
#include "toolkit/Spawning.h"

// The game's own hash of a text; the plugin has no hash function of its own.
Hash joaat(const char* text);

int32_t clampInt(int32_t value, int32_t low, int32_t high);
float clampFloat(float value, int32_t low, int32_t high);

// The weapon the ped holds in that hand, 0 for none.
Hash getWeaponInHand(Ped ped, int32_t hand);
// What the player aims at, 0 for nothing or, with a positive maxDistance,
// for something farther away than that.
Entity getAimedEntity(float maxDistance);

// Gives (positive) or takes (negative) money; notify shows the game's cash
// notice once the change is made. False when the game refused the change:
// the player's cash is as it was.
bool addMoney(float dollars, bool notify);
