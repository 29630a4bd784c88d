#pragma once
// The long-lived objects of the main plugin. Each is made once by start-up
// and read directly where it is needed; none is ever deleted.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Types.h"

class DictDataFile;
class Executable;
class JobsManager;
class SharedState;

// Setting names to their texts, ordered byte-wise; found by name without
// building a string.
using SettingsMap = std::map<std::string, std::string, std::less<>>;

extern const char* dataFolder;
extern Ped playerPed;
extern SettingsMap settings;
// Null until start-up loads them.
extern DictDataFile* lang;
extern DictDataFile* generalMeta;
extern DictDataFile* savegame;
extern DictDataFile* tutorialFlags;
extern SharedState* sharedState;
extern JobsManager* jobsManager;
extern std::vector<Executable*> executables;
extern bool debugToolsOn;

// A text of the language file; empty when the key or the file is missing.
const char* langText(const char* key);

// The data folder's name, "/" and `name`, in storage that stays valid until
// the plugin unloads.
const char* dataPath(const char* name);
