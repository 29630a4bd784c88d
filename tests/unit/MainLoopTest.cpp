/*
 * Checks what happens to a pass over the registered executables when one of them throws, and that
 * paths from dataPath remain valid. The throwing cases put local objects into the global
 * executables list in a chosen order, run a pass, and read the run counters, the log file and the
 * on-screen objectives. They remove the old log first, so a match comes from their own passes, and
 * clear the list before its objects go out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "frame/Executable.h"
#include "frame/Globals.h"
#include "frame/Keyboard.h"
#include "frame/MainLoop.h"
#include "frame/Settings.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace {

struct Counter : Executable {
  int runs = 0;
  void execute() override { ++runs; }
};

struct Thrower : Executable {
  bool armed = true;
  bool standard = true;
  void execute() override {
    if (!armed) return;
    // Disarmed before the throw, as nothing after it would run; the next pass then gets through
    // unless a test arms it again.
    armed = false;
    if (standard) throw std::out_of_range("map::at");
    // An int carries no what() text, so this takes the path that reports "unknown error".
    throw 42;
  }
};

std::string logText() {
  std::ifstream in("Varnet/Base.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(MainLoopTest, ThrowingObjectSkipsTheRestOfThePassOnly) {
  std::filesystem::create_directories("Varnet");
  std::filesystem::remove("Varnet/Base.log");
  Counter before, after;
  Thrower thrower;
  executables = {&before, &thrower, &after};

  EXPECT_FALSE(runPass());
  EXPECT_EQ(before.runs, 1);
  EXPECT_EQ(after.runs, 0);
  std::string log = logText();
  EXPECT_NE(log.find("Something wrong happened"), std::string::npos);
  EXPECT_NE(log.find("Fatal: map::at, check the logs for more info."), std::string::npos);
  auto& objectives = sim::Sim::get().world.hud.objectives;
  ASSERT_FALSE(objectives.empty());
  EXPECT_EQ(objectives.back(), "Fatal: map::at, check the logs for more info.");

  EXPECT_TRUE(runPass());
  EXPECT_EQ(before.runs, 2);
  // One behind the first counter, because the pass that threw never reached this object.
  EXPECT_EQ(after.runs, 1);

  thrower.armed = true;
  thrower.standard = false;
  EXPECT_FALSE(runPass());
  EXPECT_NE(logText().find("Fatal: unknown error, check the logs for more info."), std::string::npos);
  executables.clear();
}

// The developer tools and their switch run outside the pass handler: a pass
// that threw still reads their keys, so debug mode can be left even while
// every pass fails.
TEST(MainLoopTest, TheDeveloperToolsStillRunInAPassThatThrew) {
  std::filesystem::create_directories("Varnet");
  std::filesystem::remove("Varnet/Base.log");
  loadSettings("Varnet/no-settings.ini", {{"DevTools", "1"}});
  debugToolsOn = true;
  Counter after;
  Thrower thrower;
  executables = {&thrower, &after};
  playerPed = sim::Sim::get().world.playerPed;
  // K logs the player's position, F2 switches debug mode off.
  for (uint32_t key : {75u, 113u}) onKeyboardMessage(key, 1, 0, 0, 0, 1, 1);
  ASSERT_TRUE(sim::runOnScriptThread(
      sim::Sim::get(), [] { runLoopPass(); }, 10000));
  executables.clear();
  EXPECT_EQ(after.runs, 0) << "the pass was not cut short";
  std::string log = logText();
  size_t fatal = log.find("Fatal: map::at, check the logs for more info.");
  size_t position = log.find("] 1000,1000,0\n");
  ASSERT_NE(fatal, std::string::npos);
  ASSERT_NE(position, std::string::npos) << log;
  // The log is written in order, so a smaller offset shows that the key was handled after the pass
  // had failed.
  EXPECT_LT(fatal, position);
  EXPECT_FALSE(debugToolsOn);
  EXPECT_EQ(sim::Sim::get().world.hud.objectives.back(), "Debug tools OFF");
  loadSettings("Varnet/no-settings.ini", {});
}

TEST(MainLoopTest, DataPathsStayValid) {
  // Both pointers are taken before either is compared, so a buffer shared by the two calls would
  // show up as a wrong first path.
  const char* a = dataPath("Settings.ini");
  const char* b = dataPath("JobConfigs/");
  EXPECT_STREQ(a, "Varnet/Settings.ini");
  EXPECT_STREQ(b, "Varnet/JobConfigs/");
}

}  // namespace
