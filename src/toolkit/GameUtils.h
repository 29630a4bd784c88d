#pragma once
#include <cstdint>

#include "platform/Types.h"

// The game's own hash of a text.
Hash joaat(const char* text);
// Loads a model by name, waiting up to 3000 ms; logs the outcome.
void loadModel(const char* name);
