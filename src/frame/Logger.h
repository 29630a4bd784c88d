#pragma once
#include <array>
#include <cstdint>
#include <ctime>
#include <string>

// The plugin's log: one stamped line per message in Varnet/Base.log, and the
// same text in the on-screen debug log.
namespace Logger {
void init(bool clear);
void log(const char* text);
void log(std::string text);
// The line as it is written to the file, without the line break.
std::string formatLine(const std::tm& when, const char* text);
}  // namespace Logger

class DebugConsole {
 public:
  struct Entry {
    int32_t gameTimeMs = 0;
    char text[200] = {};
  };
  static constexpr int32_t capacity = 35;

  void push(const char* text);
  void toggle() { visible = visible == 0 ? 1 : 0; }
  void draw() const;

  int32_t size() const { return count; }
  // 0 is the newest entry.
  const Entry& at(int32_t index) const { return ring[(newest - index + capacity) % capacity]; }
  bool isVisible() const { return visible != 0; }
  // How many text lines an entry takes on screen.
  static int32_t lineCount(const char* text);

 private:
  // A fixed ring keeps the newest entries without allocating per message.
  std::array<Entry, capacity> ring{};
  int32_t newest = -1;
  int32_t count = 0;
  uint32_t visible = 0;
};

extern DebugConsole debugConsole;
