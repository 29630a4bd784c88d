/*
 * Registers a test body as a script and runs frames until it returns or its game time is used up.
 * The body travels through pendingBody because a script function is called without arguments.
 */
#include "sim/ScriptRunner.h"

#include <utility>

#include "sim/Sim.h"

namespace sim {

namespace {

std::function<void()> pendingBody;
int testModule;  // its address stands for the module handle

void runPendingBody() {
  std::function<void()> body = std::move(pendingBody);
  body();
}

}  // namespace

bool runOnScriptThread(Sim& sim, std::function<void()> body, uint32_t maxGameMs) {
  pendingBody = std::move(body);
  sim.registerScript(&testModule, runPendingBody);
  // registerScript appends, so the last script is the one just added.
  Script* script = sim.scripts().back();
  script->module = "test";
  uint32_t start = sim.world.clocks.gameTimer;
  while (!script->finished) {
    if (sim.world.clocks.gameTimer - start > maxGameMs) {
      script->unregistered = true;
      return false;
    }
    sim.runFrame();
  }
  return true;
}

}  // namespace sim
