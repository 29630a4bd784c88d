#include "sim/Sim.h"

namespace sim {

void registerBoardNatives(Sim& sim) { (void)sim; }

}  // namespace sim
