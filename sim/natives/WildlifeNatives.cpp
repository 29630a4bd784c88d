#include "sim/Sim.h"

namespace sim {

void registerWildlifeNatives(Sim& sim) { (void)sim; }

}  // namespace sim
