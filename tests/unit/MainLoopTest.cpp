#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "frame/Executable.h"
#include "frame/Globals.h"
#include "frame/MainLoop.h"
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
    armed = false;
    if (standard) throw std::out_of_range("map::at");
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
  EXPECT_EQ(after.runs, 1);

  thrower.armed = true;
  thrower.standard = false;
  EXPECT_FALSE(runPass());
  EXPECT_NE(logText().find("Fatal: unknown error, check the logs for more info."), std::string::npos);
  executables.clear();
}

TEST(MainLoopTest, DataPathsStayValid) {
  const char* a = dataPath("Settings.ini");
  const char* b = dataPath("JobConfigs/");
  EXPECT_STREQ(a, "Varnet/Settings.ini");
  EXPECT_STREQ(b, "Varnet/JobConfigs/");
}

}  // namespace
