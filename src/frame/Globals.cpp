/*
 * Holds the objects the rest of the plugin shares; the pointers stay null until start-up makes
 * them.
 */
#include "frame/Globals.h"

#include <list>

#include "frame/DataFile.h"
#include "frame/Executable.h"

const char* dataFolder = "Varnet";
Ped playerPed = 0;
SettingsMap settings;
DictDataFile* lang = nullptr;
DictDataFile* generalMeta = nullptr;
DictDataFile* savegame = nullptr;
DictDataFile* tutorialFlags = nullptr;
SharedState* sharedState = nullptr;
JobsManager* jobsManager = nullptr;
std::vector<Executable*> executables;
bool debugToolsOn = false;

const char* dataPath(const char* name) {
  // A list never moves its strings, so every pointer handed out stays good.
  static std::list<std::string> paths;
  // Each call stores another string, even for a name asked before, so keep the result instead of
  // asking every pass.
  paths.push_back(std::string(dataFolder) + "/" + name);
  return paths.back().c_str();
}

// Can be called before the language file object exists.
const char* langText(const char* key) { return lang ? lang->getString(key) : ""; }
