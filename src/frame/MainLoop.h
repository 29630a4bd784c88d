#pragma once

// The script thread's function: seeds the runtime's generator, then runs the
// plugin until the game ends it.
void ScriptMain();
// Start-up, then one pass per resumption; returns only when start-up failed.
void runMainLoop();
// The one-time start-up; false when a required data file failed to load or
// the game never loaded the board interface.
bool initialize();
bool loadDataFiles();
// The work of one pass inside the pass handler; false when it was cut short
// by an exception.
bool runPass();
// One pass of the loop: the player refreshed, runPass, the developer tools
// and their key, then control back to the game until the next frame.
void runLoopPass();
