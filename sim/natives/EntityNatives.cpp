#include "sim/Sim.h"

namespace sim {

void registerEntityNatives(Sim& sim) { (void)sim; }

}  // namespace sim
