#include "frame/MainLoop.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>

#include "frame/DataFile.h"
#include "frame/Executable.h"
#include "frame/GameTimer.h"
#include "frame/Globals.h"
#include "frame/Keyboard.h"
#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "frame/Settings.h"
#include "frame/SharedState.h"
#include "jobs/BoardInspectionTrigger.h"
#include "jobs/BoardViewer.h"
#include "jobs/EventInbox.h"
#include "jobs/JobsManager.h"
#include "jobs/PaymentCollectionInteraction.h"
#include "jobs/PaymentEvents.h"
#include "jobs/PaymentService.h"
#include "jobs/PosterViewer.h"
#include "missions/DevTools.h"
#include "missions/JobsStarter.h"
#include "platform/Natives.h"
#include "platform/WinApi.h"
#include "toolkit/AsyncPlayQueue.h"
#include "toolkit/GameUtils.h"
#include "toolkit/UiText.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"
#include "world/PlacesCollection.h"
#include "world/WorldGlobals.h"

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

std::map<std::string, std::string> defaultSettings() {
  std::map<std::string, std::string> defaults;
  defaults.emplace("SalaryMultiplier", "1");
  defaults.emplace("ShowNotifications", "1");
  defaults.emplace("DirectPayments", "0");
  defaults.emplace("AspectRatio", "16:9");
  defaults.emplace("DevTools", "0");
  return defaults;
}

// Makes the global before loading it, so that what a failed load read is
// still there to look at.
bool loadDataFile(DictDataFile*& global, const char* name) {
  global = new DictDataFile(dataPath(name));
  return global->load();
}

bool startUp() {
  scriptWait(1000);
  GameTimer startupTimer;
  playerPed = GET_PLAYER_PED();
  Logger::init(false);
  logBanner();
  loadSettings(dataPath("Settings.ini"), defaultSettings());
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

  placesCollection = new PlacesCollection();
  paymentLocations = new PaymentLocations();
  mapAreas = new MapAreas(placesCollection, paymentLocations);
  sharedState = new SharedState();
  jobsManager = new JobsManager(sharedState);
  if (!jobsManager->getBoardApi()->isLoaded()) return false;
  paymentService = new PaymentService();
  executables.push_back(new BoardInspectionTrigger(sharedState, jobsManager->getBoards()));
  executables.push_back(new BoardViewer(sharedState, jobsManager));
  executables.push_back(new PaymentEvents(paymentService));
  executables.push_back(new PaymentCollectionInteraction(paymentService));
  executables.push_back(new PosterViewer(jobsManager));
  jobsStarter = new JobsStarter();
  eventInbox.open();

  Logger::log(HAS_TEXTURE_DICT_LOADED("blips_mp") ? "loaded blips_mp" : "failed to load blips_mp texture dict");
  Logger::log("Salary multiplier: " + formatFixed(getSettingFloat("SalaryMultiplier")));
  Logger::log("initialization completed, took: " + std::to_string(startupTimer.elapsedMs()) + "ms");
  return true;
}

}  // namespace

bool loadDataFiles() {
  if (!loadDataFile(lang, "Lang.dat")) return false;
  scriptWait(500);
  if (!loadDataFile(generalMeta, "GeneralMeta.dat")) return false;
  scriptWait(500);
  if (!loadDataFile(savegame, "Savegame.dat")) return false;
  scriptWait(500);
  if (!loadDataFile(tutorialFlags, "TutorialFlags.dat")) {
    Logger::log("TutorialFlags didn't load properly, continuing anyway.");
  }
  return true;
}

bool initialize() {
  bool ok = false;
  // A start-up that throws counts as failed: the objects after the throw
  // were never made.
  guarded([&] { ok = startUp(); });
  return ok;
}

bool runPass() {
  try {
    eventInbox.beginPass();
    flushUiMessages();
    AsyncPlayQueue::tick();
    if (jobsManager) jobsManager->execute();
    for (Executable* e : executables) e->execute();
    if (jobsStarter) jobsStarter->execute();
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
  for (;;) runLoopPass();
}

void runLoopPass() {
  guarded([] { playerPed = GET_PLAYER_PED(); });
  // A pass cut short by an exception still reaches the tools below: they
  // run outside the pass handler, so debug mode can still be switched off.
  runPass();
  guarded([] {
    if (DevTools::isDebugOn()) DevTools::tick();
  });
  static SettingBool devToolsSetting("DevTools");
  guarded([] {
    // The key is asked only with the setting on, so that otherwise the
    // release is left to whoever else reads it.
    if (devToolsSetting.get() && isKeyJustUp(113, true)) DevTools::toggle();
  });
  scriptWait(0);
}

void ScriptMain() {
  std::srand(platform::tickCount());
  runMainLoop();
}
