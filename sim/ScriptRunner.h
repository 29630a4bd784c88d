#pragma once
// For tests of code that waits: runs a body on a script thread of its own, as
// the hook runs a plugin's script, frame by frame until the body returns.
#include <cstdint>
#include <functional>

namespace sim {

class Sim;

// False when the body has not returned within `maxGameMs` of game time; the
// script is then never resumed again.
bool runOnScriptThread(Sim& sim, std::function<void()> body, uint32_t maxGameMs);

}  // namespace sim
