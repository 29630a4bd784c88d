#pragma once
// What this test process logged since a mark. The log file is shared with
// the tests that ctest runs side by side (and some of them clear it), so the
// lines are read back from the process's own on-screen log instead.
#include <string>

#include "frame/Logger.h"

class RecentLog {
 public:
  RecentLog() { mark(); }

  void mark() {
    markText = "-- test mark " + std::to_string(++marks) + " --";
    Logger::log(markText);
  }

  // The lines logged since the mark, oldest first, each with a line break.
  std::string text() const {
    std::string lines;
    for (int32_t i = 0; i < debugConsole.size(); ++i) {
      std::string entry = debugConsole.at(i).text;
      if (entry == markText) return lines;
      lines = entry + "\n" + lines;
    }
    return "(the mark left the on-screen log: too many lines since)\n" + lines;
  }

  bool has(const std::string& line) const { return text().find(line + "\n") != std::string::npos; }

 private:
  static inline int marks = 0;
  std::string markText;
};
