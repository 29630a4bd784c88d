/*
 * Writes each message to the log file with a time stamp and keeps its text in a ring of recent
 * messages for the screen. Logger::log feeds both, and the ring gets the message even when the
 * file cannot be opened. Drawing walks the ring from the oldest entry down to the newest.
 */
#include "frame/Logger.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/Natives.h"
#include "platform/WinApi.h"
#include "toolkit/UiText.h"

DebugConsole debugConsole;

namespace {
constexpr const char* logPath = "Varnet/Base.log";
}

namespace Logger {

void init(bool clear) {
  if (!clear) return;
  // Opening for writing is what empties the file.
  if (std::FILE* f = std::fopen(logPath, "w")) std::fclose(f);
}

std::string formatLine(const std::tm& t, const char* text) {
  char stamp[64];
  // tm counts months from 0 and years from 1900. Nothing is padded: 5 March 2024, 09:07:02 gives
  // "[5/3/2024 9:7:2] ".
  std::snprintf(stamp, sizeof stamp, "[%d/%d/%d %d:%d:%d] ", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, t.tm_hour,
                t.tm_min, t.tm_sec);
  return std::string(stamp) + text;
}

void log(const char* text) {
  // Opened and closed for every line, so each line is on disk at once and
  // other programs can read the file while the game runs.
  if (std::FILE* f = std::fopen(logPath, "a")) {
    std::string line = formatLine(platform::localTime(std::time(nullptr)), text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), f);
    std::fclose(f);
  }
  debugConsole.push(text);
}

void log(std::string text) { log(text.c_str()); }

}  // namespace Logger

void DebugConsole::push(const char* text) {
  // newest starts at -1, so the first message takes slot 0; after slot 34 the next overwrites slot
  // 0, by then the oldest.
  newest = (newest + 1) % capacity;
  Entry& e = ring[newest];
  e.gameTimeMs = static_cast<int32_t>(GET_GAME_TIMER());
  // Longer texts are cut to 199 characters and the terminator.
  std::snprintf(e.text, sizeof e.text, "%s", text);
  if (count < capacity) ++count;
}

int32_t DebugConsole::lineCount(const char* text) {
  size_t len = std::strlen(text);
  // Rounded up to rows of 80 characters: 80 take one row, 81 take two.
  auto lines = static_cast<int32_t>(std::ceil(static_cast<double>(len) / 80.0));
  if (std::strchr(text, '\n')) ++lines;
  return lines;
}

void DebugConsole::draw() const {
  if (visible == 0 || count == 0) return;
  float y = 0.02f;
  for (int32_t i = count - 1; i >= 0; --i) {
    const Entry& e = at(i);
    drawText(e.text, 0.6f, y, 0, 255, 0, 200, false, 0.3f, 0.3f, "$body");
    y += static_cast<float>(lineCount(e.text)) * 0.018f;
  }
}
