#pragma once
// Text on the game's screen: drawn text, the objective line, toasts and the
// money-change notice. Texts go to the game as literal text values, so the
// game's colour and input markup in them passes through.
#include <cstdint>
#include <string_view>

// Draws a text for the current frame only; callers draw again in every pass
// in which it is to stay. x and y run from 0.0 to 1.0 from the top left.
void drawText(const char* text, float x, float y, int32_t red, int32_t green, int32_t blue, int32_t alpha, bool centred,
              float scaleX, float scaleY, const char* fontFace);
// A number or a text in the top left corner, white, for this frame.
void drawDebugNumber(int32_t value);
void drawDebugString(std::string_view text);
// Shows a text once in the game's objective line.
void showObjective(const char* text);
// Holds one toast until the next pass posts it; a second call before then
// replaces the first. Each text is cut to 99 characters.
void queueNotification(const char* title, const char* body, const char* iconDict, const char* iconTexture,
                       uint32_t durationMs);
// Posts what is waiting to be shown; the main loop calls it first in every
// pass.
void flushUiMessages();
// Posts the queued toast, waiting up to 2 s for its icon dictionary.
void flushNotification();
// The game's money-change notice; a negative amount shows as a loss, in red.
void showCashNotice(int32_t cents, uint32_t durationMs);
// A game text value of a literal text, markup passed through.
const char* literalText(const char* text);
