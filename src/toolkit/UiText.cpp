#include "toolkit/UiText.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "frame/PassWait.h"
#include "platform/Natives.h"
#include "toolkit/GameUtils.h"

namespace {

// The game reads a drawn text when it renders the frame, after the pass, so
// the composed copy must outlive the call. The buffers are handed out afresh
// from the first in every pass, and go round when one pass draws more texts
// than there are buffers (or when texts are drawn outside the passes).
constexpr size_t drawSlots = 128;
std::array<std::array<char, 512>, drawSlots> drawBuffers;
size_t nextDrawBuffer = 0;

constexpr size_t noticeTextSize = 100;  // 99 characters and the terminator

struct PendingNotification {
  char title[noticeTextSize];
  char body[noticeTextSize];
  char iconDict[noticeTextSize];
  char iconTexture[noticeTextSize];
  uint32_t durationMs;
};
PendingNotification pending{};

// The records the game reads: 8-byte cells, 32-bit values in the low half.
std::array<uint64_t, 4> toastDuration{};
std::array<uint64_t, 8> toastRecord{};
std::array<uint64_t, 4> cashDuration{};
std::array<uint64_t, 9> cashRecord{};

constexpr Hash cashGainColour = 0x067FA8F3;
constexpr Hash cashNoticeKind = 0x6D31416E;
const char* const cashItemType = "ITEMTYPE_TEXTURES";

constexpr int iconTries = 20;
constexpr uint32_t iconWaitMs = 100;

void copyCut(char (&to)[noticeTextSize], const char* from) {
  size_t n = from ? strnlen(from, noticeTextSize - 1) : 0;
  std::memcpy(to, from ? from : "", n);
  to[n] = '\0';
}

uint64_t cell(const char* text) { return reinterpret_cast<uint64_t>(text); }

void drawComposed(std::string_view text, float x, float y, int32_t red, int32_t green, int32_t blue, int32_t alpha,
                  bool centred, float scaleX, float scaleY, const char* fontFace) {
  auto& buffer = drawBuffers[nextDrawBuffer];
  nextDrawBuffer = (nextDrawBuffer + 1) % drawSlots;
  SET_TEXT_COLOUR(red, green, blue, alpha);
  SET_TEXT_SCALE(scaleX, scaleY);
  SET_TEXT_CENTRE(centred);
  // The text is data, never the format. A long text is cut so that the
  // closing tag always fits.
  constexpr std::string_view close = "</FONT>";
  int open = std::snprintf(buffer.data(), buffer.size() - close.size(), "<FONT FACE='%s' COLOR='#ffffff'>",
                           fontFace ? fontFace : "");
  size_t at = std::min(open < 0 ? 0 : static_cast<size_t>(open), buffer.size() - close.size() - 1);
  size_t room = buffer.size() - close.size() - 1 - at;
  size_t length = std::min(text.size(), room);
  if (length) std::memcpy(buffer.data() + at, text.data(), length);
  at += length;
  std::memcpy(buffer.data() + at, close.data(), close.size());
  buffer[at + close.size()] = '\0';
  const char* value = literalText(buffer.data());
  const char* wrapped = CREATE_TEXT_STRING(42, "COLOR_STRING", 0, value);
  DRAW_TEXT(wrapped, x, y);
}

}  // namespace

const char* literalText(const char* text) { return CREATE_TEXT_STRING(10, "LITERAL_STRING", text ? text : ""); }

void drawText(const char* text, float x, float y, int32_t red, int32_t green, int32_t blue, int32_t alpha, bool centred,
              float scaleX, float scaleY, const char* fontFace) {
  drawComposed(text ? std::string_view(text) : std::string_view(), x, y, red, green, blue, alpha, centred, scaleX,
               scaleY, fontFace);
}

void drawDebugString(std::string_view text) {
  drawComposed(text, 0.0f, 0.0f, 255, 255, 255, 255, false, 0.7f, 0.7f, "$title");
}

void drawDebugNumber(int32_t value) {
  char digits[16];
  int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  drawDebugString(std::string_view(digits, static_cast<size_t>(n)));
}

void showObjective(const char* text) {
  SET_OBJECTIVE_TEXT(literalText(text));
  OBJECTIVE_TEXT_STEP_2();
  OBJECTIVE_TEXT_STEP_3();
}

void queueNotification(const char* title, const char* body, const char* iconDict, const char* iconTexture,
                       uint32_t durationMs) {
  pending.durationMs = durationMs;
  copyCut(pending.title, title);
  copyCut(pending.body, body);
  copyCut(pending.iconDict, iconDict);
  copyCut(pending.iconTexture, iconTexture);
}

void flushNotification() {
  if (pending.title[0] == '\0') return;
  // A dictionary with no name never loads: there is nothing to wait for.
  if (pending.iconDict[0] != '\0' && !HAS_TEXTURE_DICT_LOADED(pending.iconDict)) {
    for (int tries = 0; tries < iconTries; ++tries) {
      REQUEST_TEXTURE_DICT(pending.iconDict, false);
      waitInPass(iconWaitMs);
      if (HAS_TEXTURE_DICT_LOADED(pending.iconDict)) break;
    }
  }
  toastRecord.fill(0);
  toastRecord[5] = joaat(pending.iconTexture);
  toastRecord[4] = joaat(pending.iconDict);
  toastRecord[1] = cell(literalText(pending.title));
  toastRecord[2] = cell(literalText(pending.body));
  toastDuration.fill(0);
  toastDuration[0] = pending.durationMs;
  SHOW_ICON_TOAST(toastDuration.data(), toastRecord.data(), 1, 1);
  std::memset(pending.title, 0, sizeof pending.title);
  std::memset(pending.body, 0, sizeof pending.body);
  std::memset(pending.iconDict, 0, sizeof pending.iconDict);
  std::memset(pending.iconTexture, 0, sizeof pending.iconTexture);
}

void flushUiMessages() {
  // A new pass: the texts drawn in the last one have been rendered.
  nextDrawBuffer = 0;
  flushNotification();
}

void showCashNotice(int32_t cents, uint32_t durationMs) {
  Hash colour = cashGainColour;
  int64_t amount = cents;
  if (amount < 0) {
    colour = joaat("COLOR_RED");
    amount = -amount;
  }
  // The one amount without a positive counterpart shows as the largest one.
  if (amount > INT32_MAX) amount = INT32_MAX;
  cashDuration.fill(0);
  cashDuration[0] = durationMs;
  const char* value = CREATE_TEXT_STRING(2, "CASH_STRING", static_cast<int32_t>(amount));
  cashRecord.fill(0);
  cashRecord[1] = cell(value);
  cashRecord[2] = cell(cashItemType);
  cashRecord[3] = cashNoticeKind;
  cashRecord[5] = colour;
  cashRecord[8] = cell(value);
  SHOW_CASH_NOTICE(cashDuration.data(), cashRecord.data(), 1);
}
