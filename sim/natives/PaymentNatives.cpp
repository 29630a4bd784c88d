#include "sim/Sim.h"

namespace sim {

void registerPaymentNatives(Sim& sim) { (void)sim; }

}  // namespace sim
