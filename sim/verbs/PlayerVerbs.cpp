#include "sim/Scenario.h"
#include "sim/Sim.h"

namespace sim {

void registerPlayerVerbs() {}

}  // namespace sim
