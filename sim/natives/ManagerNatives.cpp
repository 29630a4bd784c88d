#include "sim/Sim.h"

namespace sim {

void registerManagerNatives(Sim& sim) { (void)sim; }

}  // namespace sim
