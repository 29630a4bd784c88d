#pragma once
// Helpers of the mission and starter tests: a data folder with the pest
// control job's file and texts, a jobs manager over it, passes run as the
// plugin runs them, and the events the plugin posted.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/JobTemplate.h"
#include "jobs/JobsManager.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace missionsTest {

namespace fs = std::filesystem;

inline sim::Sim& game() { return sim::Sim::get(); }
inline sim::World& world() { return game().world; }

inline const char* defaultKillText = "Kill ~COLOR_YELLOW~%s~COLOR_WHITE~ animals (%s) in the hunting area.";

inline void writeFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Runs `body` on a script thread, where the plugin's code may wait.
inline void asScript(std::function<void()> body) {
  ASSERT_TRUE(sim::runOnScriptThread(game(), std::move(body), 60000));
}

// The plugin's files and its jobs manager, made once per test process and
// handed to the globals again before each test, since other tests change
// them.
struct MissionsWorld {
  DictDataFile* texts = nullptr;
  JobsManager* manager = nullptr;
  std::string folder;

  static MissionsWorld& get() {
    static MissionsWorld instance;
    return instance;
  }

  void make() {
    if (manager) return;
    fs::create_directories("Varnet");  // the log's folder
    fs::path root = fs::path("missionsTest") / "Varnet";
    fs::create_directories(root / "JobConfigs");
    writeFile(root / "JobConfigs" / "PestControl.dat",
              "display_name=Pest Control\nmin_salary=20\nmax_salary=20\n"
              "availability_areas=459833523,2126321341,-765540529,2046780049,-473051294\n");
    writeFile(root / "Lang.dat", "");
    folder = root.string();
    dataFolder = folder.c_str();
    texts = new DictDataFile((folder + "/Lang.dat").c_str());
    texts->load();
    SharedState* state = new SharedState();
    asScript([this, state] { manager = new JobsManager(state); });
    dataFolder = "Varnet";
  }

  JobTemplate* pestControl() const { return manager->getConfigs()->getTemplate(static_cast<int32_t>(gameHash())); }
  static Hash gameHash() { return sim::gameHash("PestControl"); }

  // Each test starts from the shipped texts and the default keys.
  void reset() {
    make();
    lang = texts;
    jobsManager = manager;
    playerPed = world().playerPed;
    debugToolsOn = false;
    REGISTER_DECOR("QX_PestControl_AnimalHandled", 3);
    texts->setString("pest_control.objectives.go_to_area", "Go to the ~COLOR_YELLOW~hunting area~COLOR_WHITE~.");
    texts->setString("pest_control.objectives.kill_animals", defaultKillText);
    texts->setString("pest_control.fails.area_abandoned", "You left the hunting area.");
    DictDataFile* keys = pestControl()->file;
    for (const char* key : {"min_animals", "max_animals", "area_blip_size", "abandon_distance"}) {
      keys->setString(key, "");
    }
    world().events.clear();
    world().entities.random.forced.clear();
    world().entities.ground = sim::GroundModel{};
    world().wildlife.placementFailures = 0;
    world().player.missionActive = false;
    world().hud.objectives.clear();
    sim::respawnPlayer(world());
  }
};

inline void standAt(const Vector3& at) { world().entities.find(world().playerPed)->position = at; }

// The script events the plugin posted with that name, oldest first.
inline std::vector<const sim::GameEvent*> pluginPosts(const char* name) {
  std::vector<const sim::GameEvent*> out;
  for (const sim::GameEvent& e : world().events.posted) {
    if (e.queue == 1 && !e.sender.empty() && e.sender != "scenario" && e.word(0) == sim::gameHash(name)) {
      out.push_back(&e);
    }
  }
  return out;
}

// A poster taken from the board, as the board view posts it.
inline void selectPoster(int32_t jobId, const char* type, Hash areaId, int32_t salary) {
  world().events.deliver(sim::otherScriptEvent(
      "POSTERS_BOARD_POSTER_SELECTED",
      {static_cast<uint32_t>(jobId), sim::gameHash(type), areaId, static_cast<uint32_t>(salary)}));
}

}  // namespace missionsTest
