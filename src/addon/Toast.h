#pragma once
// The add-on's own pending toast: one notification held until the next pass
// posts it.
#include <cstdint>

namespace ExtraWork {

// Replaces what is pending; each text is cut to 99 characters.
void queueToast(const char* title, const char* body, const char* iconDict, const char* iconTexture,
                uint32_t durationMs);
// Posts what is pending, waiting up to 20 × 100 ms for the icon's dictionary.
void flushToast();

}  // namespace ExtraWork
