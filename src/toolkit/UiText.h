#pragma once
#include <cstdint>

// Draws a text for the current frame only.
void drawText(const char* text, float x, float y, int32_t red, int32_t green, int32_t blue, int32_t alpha, bool centred,
              float scaleX, float scaleY, const char* fontFace);
// Shows a text once in the game's objective line.
void showObjective(const char* text);
// Posts what is waiting to be shown (the queued notification); once per pass.
void flushUiMessages();
// The game's money-change notice; a negative amount shows as a loss.
void showCashNotice(int32_t cents, uint32_t durationMs);
// A game text value of a literal text, markup passed through.
const char* literalText(const char* text);
