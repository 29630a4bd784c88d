#pragma once
// The stand-in hook: loads plugin modules, runs each registered script on a
// thread of its own with a strict hand-off (exactly one of the game and the
// scripts runs at a time), and answers natives from the world model.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Hook.h"
#include "sim/NativeRegistry.h"
#include "sim/Profile.h"
#include "sim/World.h"

namespace sim {

struct Script {
  int id = 0;
  std::string module;
  ModuleHandle handle = nullptr;
  ScriptFunction function = nullptr;
  std::thread thread;
  bool started = false;
  bool finished = false;
  bool unregistered = false;
  uint64_t wakeFrame = 0;  // the earliest frame to resume in
  uint32_t wakeTimer = 0;  // and the game time that must have come
};

struct CallRecord {
  uint64_t frame;
  uint64_t pass;
  std::string module;
  uint64_t hash;
  std::string args;
};

struct KeyMessage {
  uint32_t key;
  uint16_t repeats;
  uint8_t scanCode;
  int isExtended, isWithAlt, wasDownBefore, isUpNow;
};

struct LoadedModule {
  std::string name;
  std::string path;
  ModuleHandle handle = nullptr;
};

class Sim {
 public:
  static Sim& get();

  World world;
  NativeRegistry natives;

  // Hook entry points.
  void registerScript(ModuleHandle module, ScriptFunction function);
  void unregisterScript(ModuleHandle module);
  void wait(uint32_t ms);
  void registerKeyboard(KeyboardHandler handler);
  void unregisterKeyboard(KeyboardHandler handler);
  void nativeInit(uint64_t hash);
  void nativePush(uint64_t value);
  uint64_t* nativeCall();

  // Modules, as the hook's loader handles them.
  bool loadModule(const std::string& path, std::string& error);
  void unloadModules();
  const std::vector<LoadedModule>& modules() const { return loaded; }

  // Game frames.
  void runFrame();
  void queueKey(const KeyMessage& message) { pendingKeys.push_back(message); }
  size_t keyboardHandlerCount() const { return keyboardHandlers.size(); }
  const std::vector<Script*> scripts() const;

  // Per-frame work of the world's domains, run after the scripts' passes.
  void onEndOfFrame(std::function<void()> step) { endOfFrame.push_back(std::move(step)); }

  // The journal of native calls and the per-pass counts.
  std::vector<CallRecord> journal;
  bool journalOn = true;
  std::vector<PassStat> passStats;
  PassProfiler profiler;
  std::string stateLabel = "default";
  uint64_t callCount(uint64_t hash) const;
  // The module of the script now running, "host" outside a script.
  std::string currentModule() const;

  // Outside a scenario a test calls natives directly from its own thread.
  uint32_t yieldTimeoutMs = 120000;
  // The game as it stands before any plugin runs: a new world, every native
  // answered by its own handler again, no journal. Only between tests, while
  // no script runs.
  void resetWorld();

 private:
  Sim();
  void registerHandlers();
  void resume(Script& s);
  void scriptBody(Script* s);

  std::vector<std::unique_ptr<Script>> scriptList;
  std::vector<KeyboardHandler> keyboardHandlers;
  std::vector<KeyMessage> pendingKeys;
  std::vector<std::function<void()>> endOfFrame;
  std::vector<LoadedModule> loaded;
  std::string loadingModule;

  // Hand-off: `turn` is the id of the script allowed to run, 0 the game.
  std::mutex mutex;
  std::condition_variable cv;
  int turn = 0;
  Script* running = nullptr;

  std::vector<uint64_t> slots;
  uint64_t pendingHash = 0;
  Result result;
  uint64_t passCounter = 0;
  std::map<uint64_t, uint64_t> callCounts;
};

// Registration of each domain's native handlers and end-of-frame work.
void registerFrameNatives(Sim& sim);
void registerToolkitNatives(Sim& sim);
void registerEntityNatives(Sim& sim);
void registerEventNatives(Sim& sim);
void registerUiNatives(Sim& sim);
void registerZoneNatives(Sim& sim);
void registerClockNatives(Sim& sim);
void registerBoardNatives(Sim& sim);
void registerPlayerNatives(Sim& sim);
void registerManagerNatives(Sim& sim);
void registerWildlifeNatives(Sim& sim);
void registerPaymentNatives(Sim& sim);
void registerAddonNatives(Sim& sim);
void registerPosterNatives(Sim& sim);
void registerTrafficNatives(Sim& sim);
void registerWagonNatives(Sim& sim);

// The models and texture dictionaries the game knows.
void addGameCatalogue(World& world);
void addModel(World& world, const std::string& name, int32_t delayFrames);

// The game's string hash: one-at-a-time over the lower-cased text.
Hash gameHash(const std::string& text);
// The readable text of a text value the game made, or null when `value` is
// not one.
const char* decodeTextValue(const Sim& sim, const char* value);

}  // namespace sim
