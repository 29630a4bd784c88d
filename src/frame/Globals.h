#pragma once
// The long-lived objects of the main plugin. Each is made once by start-up
// and read directly where it is needed; none is ever deleted.
#include <vector>

#include "platform/Types.h"

class Executable;
class SharedState;

extern const char* dataFolder;
extern Ped playerPed;
extern SharedState* sharedState;
extern std::vector<Executable*> executables;
extern bool debugToolsOn;

// The data folder's name, "/" and `name`, in storage that stays valid until
// the plugin unloads.
const char* dataPath(const char* name);
