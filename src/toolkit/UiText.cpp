#include "toolkit/UiText.h"

#include <array>
#include <cstdio>

#include "platform/Natives.h"

namespace {
// The game reads a drawn text when it renders the frame, after the pass, so
// the composed copy must outlive the call. A ring of buffers larger than the
// texts drawn in any one frame gives that without allocating.
constexpr size_t drawSlots = 96;
std::array<std::array<char, 512>, drawSlots> drawBuffers;
size_t nextDrawBuffer = 0;
}  // namespace

const char* literalText(const char* text) { return CREATE_TEXT_STRING(10, "LITERAL_STRING", text); }

void drawText(const char* text, float x, float y, int32_t red, int32_t green, int32_t blue, int32_t alpha, bool centred,
              float scaleX, float scaleY, const char* fontFace) {
  SET_TEXT_COLOUR(red, green, blue, alpha);
  SET_TEXT_SCALE(scaleX, scaleY);
  SET_TEXT_CENTRE(centred);
  auto& buffer = drawBuffers[nextDrawBuffer];
  nextDrawBuffer = (nextDrawBuffer + 1) % drawSlots;
  std::snprintf(buffer.data(), buffer.size(), "<FONT FACE='%s' COLOR='#ffffff'>%s</FONT>", fontFace, text);
  const char* value = literalText(buffer.data());
  const char* wrapped = CREATE_TEXT_STRING(42, "COLOR_STRING", 0, value);
  DRAW_TEXT(wrapped, x, y);
}

void showObjective(const char* text) {
  SET_OBJECTIVE_TEXT(literalText(text));
  OBJECTIVE_TEXT_STEP_2();
  OBJECTIVE_TEXT_STEP_3();
}

void flushUiMessages() {}

void showCashNotice(int32_t cents, uint32_t durationMs) {
  (void)cents;
  (void)durationMs;
}
