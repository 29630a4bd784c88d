#include "frame/MainLoop.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "frame/Executable.h"
#include "frame/GameTimer.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "platform/Natives.h"
#include "platform/WinApi.h"
#include "toolkit/GameUtils.h"
#include "toolkit/UiText.h"

namespace {

// Reports the exception being handled. Called only from inside a catch block.
void reportCurrentException() {
  Logger::log("Something wrong happened");
  std::exception_ptr current = std::current_exception();
  if (!current) {
    Logger::log("No exception captured.");
    return;
  }
  std::string text;
  try {
    std::rethrow_exception(current);
  } catch (const std::exception& e) {
    text = std::string("Fatal: ") + e.what() + ", check the logs for more info.";
  } catch (...) {
    text = "Fatal: unknown error, check the logs for more info.";
  }
  Logger::log(text);
  showObjective(text.c_str());
}

// Steps that run outside the pass handler get a catch-all of their own: no
// exception may end the only script thread.
template <typename F>
bool guarded(F&& step) {
  try {
    step();
    return true;
  } catch (...) {
    reportCurrentException();
    return false;
  }
}

void logBanner() {
  std::string banner = "Varnet - 1.0.2\n";
  banner += "if you want to report an issue, please attach this file's contents.\n";
  banner += std::string(75, '=');
  Logger::log(banner);
}

bool startUp() {
  scriptWait(1000);
  GameTimer startupTimer;
  playerPed = GET_PLAYER_PED();
  Logger::init(false);
  logBanner();
  scriptWait(100);

  Logger::log("requesting blips_mp");
  REQUEST_TEXTURE_DICT("blips_mp", false);
  Logger::log("requesting poster models");
  loadModel("mp005_p_mp_bountyposter02x");
  loadModel("mp005_p_mp_bountyposter03x");

  if (!loadDataFiles()) return false;
  scriptWait(100);

  REGISTER_DECOR("QX_VARNET_AVAILABLE", 3);
  REGISTER_DECOR("QX_PestControl_AnimalHandled", 3);

  Logger::log(HAS_TEXTURE_DICT_LOADED("blips_mp") ? "loaded blips_mp" : "failed to load blips_mp texture dict");
  Logger::log("initialization completed, took: " + std::to_string(startupTimer.elapsedMs()) + "ms");
  return true;
}

}  // namespace

namespace DevTools {
bool isDebugOn() { return debugToolsOn; }
}  // namespace DevTools

bool loadDataFiles() { return true; }

bool initialize() {
  bool ok = false;
  // A start-up that throws counts as failed: the objects after the throw
  // were never made.
  guarded([&] { ok = startUp(); });
  return ok;
}

bool runPass() {
  try {
    flushUiMessages();
    for (Executable* e : executables) e->execute();
    return true;
  } catch (...) {
    reportCurrentException();
    return false;
  }
}

void runMainLoop() {
  if (!initialize()) {
    showObjective("Failed to load Varnet, please check the logs for more info.");
    return;
  }
  guarded([] {
    playerPed = GET_PLAYER_PED();
    SET_DECOR_INT(playerPed, "QX_VARNET_AVAILABLE", 1);
  });
  for (;;) {
    guarded([] { playerPed = GET_PLAYER_PED(); });
    runPass();
    scriptWait(0);
  }
}

void ScriptMain() {
  std::srand(platform::tickCount());
  runMainLoop();
}
