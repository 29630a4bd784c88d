#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/Logger.h"

namespace {

TEST(LoggerTest, StampHasNoLeadingZeros) {
  std::tm t{};
  t.tm_mday = 5;
  t.tm_mon = 6;
  t.tm_year = 2023 - 1900;
  t.tm_hour = 9;
  t.tm_min = 4;
  t.tm_sec = 7;
  EXPECT_EQ(Logger::formatLine(t, "hello"), "[5/7/2023 9:4:7] hello");
  t.tm_mday = 31;
  t.tm_mon = 11;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 0;
  EXPECT_EQ(Logger::formatLine(t, ""), "[31/12/2023 23:59:0] ");
}

TEST(LoggerTest, LinesAppendToTheFileAndTheConsole) {
  namespace fs = std::filesystem;
  fs::create_directories("Varnet");
  fs::remove("Varnet/Base.log");
  Logger::log("first");
  Logger::log(std::string("two\nlines"));
  Logger::init(false);  // keeps the file
  std::ifstream in("Varnet/Base.log");
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  EXPECT_NE(text.find("] first\n"), std::string::npos);
  EXPECT_NE(text.find("] two\nlines\n"), std::string::npos);
  EXPECT_STREQ(debugConsole.at(0).text, "two\nlines");
  EXPECT_STREQ(debugConsole.at(1).text, "first");
  Logger::init(true);
  EXPECT_EQ(fs::file_size("Varnet/Base.log"), 0u);
}

TEST(LoggerTest, ConsoleKeepsTheNewest35AndCutsLongTexts) {
  DebugConsole console;
  for (int i = 0; i < 36; ++i) console.push(("message " + std::to_string(i)).c_str());
  EXPECT_EQ(console.size(), 35);
  EXPECT_STREQ(console.at(0).text, "message 35");
  EXPECT_STREQ(console.at(34).text, "message 1");

  std::string longText(250, 'x');
  console.push(longText.c_str());
  EXPECT_EQ(std::string(console.at(0).text), std::string(199, 'x'));
}

TEST(LoggerTest, ConsoleLineCount) {
  struct Case {
    std::string text;
    int32_t lines;
  };
  const Case cases[] = {
      {"", 0},
      {"short", 1},
      {std::string(80, 'a'), 1},
      {std::string(81, 'a'), 2},
      {std::string(79, 'a') + "\n", 2},
      {"a\nb\nc", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(DebugConsole::lineCount(c.text.c_str()), c.lines) << c.text;
}

}  // namespace
