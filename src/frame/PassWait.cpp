/*
 * Splits a wait into single frames so that a registered step can run after each one.
 */
#include "frame/PassWait.h"

#include "platform/Hook.h"
#include "platform/Natives.h"

namespace {

void (*waitedFrameStep)() = nullptr;

}  // namespace

void setWaitedFrameStep(void (*step)()) { waitedFrameStep = step; }

void waitInPass(uint32_t ms) {
  if (!waitedFrameStep) {
    scriptWait(ms);
    return;
  }
  const uint32_t start = GET_GAME_TIMER();
  // The test comes last, so even a wait of 0 gives up one frame and runs the step once.
  do {
    scriptWait(0);
    waitedFrameStep();
  } while (GET_GAME_TIMER() - start < ms);
}
