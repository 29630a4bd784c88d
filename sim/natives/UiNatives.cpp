#include "sim/Sim.h"

namespace sim {

void registerUiNatives(Sim& sim) { (void)sim; }

}  // namespace sim
