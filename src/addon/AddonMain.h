#pragma once
// The add-on's script thread: its start, the endless main loop, the intake of
// taken posters and the dispatch to the job that runs.
#include "addon/AddonState.h"

namespace ExtraWork {

// The script thread's function: seeds the generator with the tick count and
// runs the main loop, which never returns.
void ScriptMain();
[[noreturn]] void mainLoop();

// What the main loop does once, before its first pass.
void startUp();
// One pass of the main loop, without the closing wait.
void runPass();

// The add-on's state, for the jobs and for tests.
AddonState& addonState();

}  // namespace ExtraWork
