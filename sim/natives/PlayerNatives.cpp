#include "sim/Sim.h"

namespace sim {

void registerPlayerNatives(Sim& sim) { (void)sim; }

}  // namespace sim
