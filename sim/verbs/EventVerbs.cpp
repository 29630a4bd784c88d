#include "sim/Scenario.h"
#include "sim/Sim.h"

namespace sim {

void registerEventVerbs() {}

}  // namespace sim
