/*
 * Holds a single toast: queueToast fills the slot, and flushToast loads the icon's dictionary,
 * posts the toast and empties the slot. An empty title marks the slot as free, so a toast queued
 * without a title is never shown.
 */
#include "addon/Toast.h"

#include <array>
#include <cstdio>

#include "addon/AddonInbox.h"
#include "addon/Wrappers.h"
#include "platform/Natives.h"

namespace ExtraWork {

namespace {

constexpr int iconTries = 20;
constexpr uint32_t iconWaitMs = 100;

struct PendingToast {
  char title[100] = {};
  char body[100] = {};
  char iconDict[100] = {};
  char iconTexture[100] = {};
  uint32_t durationMs = 0;
};

PendingToast pending;
// The records the game reads: 8-byte cells, 32-bit values in the low half.
std::array<uint64_t, 4> durationRecord{};
std::array<uint64_t, 8> noticeRecord{};

// Always ends the text with a zero, cutting it to fit, and turns a null pointer into an empty
// text.
void copyCut(char (&to)[100], const char* from) { std::snprintf(to, sizeof to, "%s", from ? from : ""); }

uint64_t cell(const char* pointer) { return reinterpret_cast<uint64_t>(pointer); }

}  // namespace

void queueToast(const char* title, const char* body, const char* iconDict, const char* iconTexture,
                uint32_t durationMs) {
  pending.durationMs = durationMs;
  copyCut(pending.title, title);
  copyCut(pending.body, body);
  copyCut(pending.iconDict, iconDict);
  copyCut(pending.iconTexture, iconTexture);
}

void flushToast() {
  if (pending.title[0] == '\0') return;
  if (!HAS_TEXTURE_DICT_LOADED(pending.iconDict)) {
    // Gives up after 20 × 100 ms, or 2 seconds; the toast is then posted even though its
    // dictionary has not loaded.
    for (int tries = 0; tries < iconTries; ++tries) {
      REQUEST_TEXTURE_DICT(pending.iconDict, false);
      waitInPass(iconWaitMs);
      if (HAS_TEXTURE_DICT_LOADED(pending.iconDict)) break;
    }
  }
  noticeRecord.fill(0);
  // The icon goes in as two hashes, the texts as pointers.
  noticeRecord[5] = joaat(pending.iconTexture);
  noticeRecord[4] = joaat(pending.iconDict);
  noticeRecord[1] = cell(literal(pending.title));
  noticeRecord[2] = cell(literal(pending.body));
  durationRecord.fill(0);
  durationRecord[0] = pending.durationMs;
  SHOW_ICON_TOAST(durationRecord.data(), noticeRecord.data(), 1, 1);
  pending = PendingToast{};
}

}  // namespace ExtraWork
