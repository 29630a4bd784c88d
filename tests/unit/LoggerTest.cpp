/*
 * Checks the format of log lines, the file and console they go to, and the drawing of the debug
 * console. Most cases use values or a console of their own, while the file case shares
 * Varnet/Base.log and the global debugConsole, so it removes the file first and reads the console
 * from its newest entry. The drawing case runs draw() on a simulator script thread and reads back
 * the texts of the last frame.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/Logger.h"
#include "platform/Hook.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace {

TEST(LoggerTest, StampHasNoLeadingZeros) {
  std::tm t{};
  t.tm_mday = 5;
  // tm_mon counts from 0 and tm_year from 1900, so month 6 has to print as 7 and the stored 123 as
  // 2023.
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
  // Index 0 is the newest entry, so these two checks hold whatever was logged before this test.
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
  // Messages 0 to 35 are 36 pushes for 35 places, so message 0 drops out and message 1 becomes the
  // oldest.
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

// The debug log on screen: oldest message at the top from y 0.02, each
// moved down by its lines times 0.018, at x 0.6, green at alpha 200 in the
// body font; nothing while hidden or empty.
TEST(LoggerTest, ConsoleDrawsOldestFirstStepByStep) {
  DebugConsole console;
  const std::string wide(81, 'a');
  const std::string texts[] = {"first", wide, "", "two\nlines", "last"};
  for (const std::string& t : texts) console.push(t.c_str());
  // Each y adds the line count of the text before it: 0.02 + 0.018 = 0.038, then two lines for the
  // 81 characters give 0.074, the empty text adds nothing, and "two\nlines" leads to 0.11.
  const float ys[] = {0.02f, 0.038f, 0.074f, 0.074f, 0.11f};

  sim::World& world = sim::Sim::get().world;
  auto drawOnce = [&] {
    EXPECT_TRUE(sim::runOnScriptThread(
        sim::Sim::get(),
        [&] {
          console.draw();
          scriptWait(0);
        },
        10000));
    return world.hud.drawnLastFrame;
  };
  EXPECT_TRUE(drawOnce().empty()) << "drawn while hidden";
  console.toggle();
  std::vector<sim::DrawnText> drawn = drawOnce();
  // The empty message counts too: it takes no height but is still drawn, so five texts are
  // expected.
  ASSERT_EQ(drawn.size(), std::size(texts));
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].text, "<FONT FACE='$body' COLOR='#ffffff'>" + texts[i] + "</FONT>") << i;
    EXPECT_FLOAT_EQ(drawn[i].x, 0.6f) << i;
    EXPECT_NEAR(drawn[i].y, ys[i], 1e-6f) << i;
  }
  EXPECT_EQ(std::vector<int32_t>(std::begin(world.hud.colour), std::end(world.hud.colour)),
            (std::vector<int32_t>{0, 255, 0, 200}));
  EXPECT_FLOAT_EQ(world.hud.scale[0], 0.3f);
  EXPECT_FLOAT_EQ(world.hud.scale[1], 0.3f);
  EXPECT_FALSE(world.hud.centred);

  // Switched on but without messages, so being hidden can't be the reason that nothing is drawn.
  DebugConsole empty;
  empty.toggle();
  EXPECT_TRUE(sim::runOnScriptThread(
      sim::Sim::get(),
      [&] {
        empty.draw();
        scriptWait(0);
      },
      10000));
  EXPECT_TRUE(world.hud.drawnLastFrame.empty());
}

}  // namespace
