#include "frame/Globals.h"

#include <list>
#include <string>

#include "frame/Executable.h"

const char* dataFolder = "Varnet";
Ped playerPed = 0;
SharedState* sharedState = nullptr;
std::vector<Executable*> executables;
bool debugToolsOn = false;

const char* dataPath(const char* name) {
  // A list never moves its strings, so every pointer handed out stays good.
  static std::list<std::string> paths;
  paths.push_back(std::string(dataFolder) + "/" + name);
  return paths.back().c_str();
}
