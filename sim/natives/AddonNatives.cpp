#include "sim/Sim.h"

namespace sim {

void registerAddonNatives(Sim& sim) { (void)sim; }

}  // namespace sim
