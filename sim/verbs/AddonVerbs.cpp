#include "sim/Scenario.h"
#include "sim/Sim.h"

namespace sim {

void registerAddonVerbs() {}

}  // namespace sim
