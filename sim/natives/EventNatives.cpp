#include "sim/Sim.h"

namespace sim {

void registerEventNatives(Sim& sim) { (void)sim; }

}  // namespace sim
