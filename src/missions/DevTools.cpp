#include "missions/DevTools.h"

#include "frame/Globals.h"
#include "platform/Natives.h"
#include "toolkit/UiText.h"

namespace DevTools {

bool isDebugOn() { return debugToolsOn; }

void toggle() {
  if (!debugToolsOn) {
    showObjective("Debug tools ON");
    SET_ENTITY_FLAG_A(playerPed, 1);
    debugToolsOn = true;
    return;
  }
  showObjective("Debug tools OFF");
  SET_ENTITY_FLAG_A(playerPed, 0);
  SET_GAME_VALUE_A(5);
  debugToolsOn = false;
}

void tick() {}

}  // namespace DevTools
