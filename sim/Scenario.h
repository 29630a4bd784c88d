#pragma once
// Scenario files: one command a line, run against the loaded plugins in a
// fresh working folder. See sim/README.md for the verbs.
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sim {

class Sim;

struct ExpectationFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};
struct BadScenario : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ScenarioOptions {
  std::filesystem::path scenario;
  std::filesystem::path pluginDir;
  bool stats = false;
  // The benchmark's report in place of the player's view; with the natives
  // of an average pass by name, and by the object that made them.
  bool bench = false;
  bool benchNatives = false;
  bool benchObjects = false;
  bool keepFolder = false;
  uint32_t seed = 1;
  bool seedGiven = false;
};

class ScenarioContext {
 public:
  ScenarioContext(Sim& sim, const ScenarioOptions& options);
  Sim& sim;
  const ScenarioOptions& options;
  std::filesystem::path origin;  // the folder the scenario was started from
  std::filesystem::path work;    // the game's working folder

  // Loads the named plugins (Varnet by default) before the first frame.
  void ensureLoaded();
  void loadPlugin(const std::string& name);
  // Runs frames until `ms` of game time have passed.
  void runFor(uint32_t ms);
  // Runs frames until `done` holds; false when `ms` of game time passed first.
  bool runUntil(uint32_t ms, const std::function<bool()>& done);

  [[noreturn]] void fail(const std::string& what) const { throw ExpectationFailed(what); }
  [[noreturn]] void bad(const std::string& what) const { throw BadScenario(what); }

  // Argument helpers that reject a malformed line.
  int64_t number(const std::string& text) const;
  uint32_t durationMs(const std::string& text) const;  // 500, 500ms, 2s, 3m, 25h
  std::filesystem::path inWork(const std::string& relative) const;

  bool loaded = false;

 private:
  std::vector<std::string> pendingPlugins;
};

using Verb = std::function<void(ScenarioContext&, const std::vector<std::string>&)>;
void addVerb(const std::string& name, const std::string& usage, Verb verb);

// Each domain's verbs.
void registerCoreVerbs();
void registerFileVerbs();
void registerEntityVerbs();
void registerEventVerbs();
void registerUiVerbs();
void registerZoneVerbs();
void registerClockVerbs();
void registerBoardVerbs();
void registerPlayerVerbs();
void registerManagerVerbs();
void registerWildlifeVerbs();
void registerPaymentVerbs();
void registerAddonVerbs();
void registerPosterVerbs();
void registerTrafficVerbs();
void registerWagonVerbs();

int runScenario(const ScenarioOptions& options);
void printVerbs();
void printStats(const Sim& sim);
void printBench(const Sim& sim, const ScenarioOptions& options);

}  // namespace sim
