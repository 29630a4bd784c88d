#pragma once
// Every wait inside a pass goes through here. While a pass waits, the game
// runs frames in which other scripts post events that a reader can see only
// in the frame after the post; so the wait hands the game one frame at a
// time and, after each, runs the step that reads that frame's events.
#include <cstdint>

// Waits as long as scriptWait(ms) would: it ends in the first frame in which
// ms or more have passed on the game timer, the clock the hook counts its
// waits on, and never before the next frame. Outside the main loop (no step
// set) it is scriptWait(ms).
void waitInPass(uint32_t ms);

// What runs after each frame spent waiting inside a pass.
void setWaitedFrameStep(void (*step)());
