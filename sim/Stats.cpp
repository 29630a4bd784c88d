// Natives per pass, and what the plugins still hold at the end.
#include <algorithm>
#include <cstdio>
#include <map>

#include "sim/Scenario.h"
#include "sim/Sim.h"

namespace sim {

void printStats(const Sim& sim) {
  // The key pairs module with state, so the rows come out sorted by module and then by state. A
  // group exists only once a count is pushed into it, which is why front() and back() below always
  // have an element.
  std::map<std::pair<std::string, std::string>, std::vector<uint32_t>> groups;
  for (const PassStat& p : sim.passStats) groups[{p.module, p.state}].push_back(p.natives);
  std::printf("\n== natives per pass ==\n%-12s %-20s %8s %6s %6s %6s\n", "module", "state", "passes", "min", "median",
              "max");
  for (auto& [key, counts] : groups) {
    // Sorted counts give min and max at the ends. With an even number of passes the median is the
    // upper of the middle two: 3, 5, 8, 9 gives index 2, so 8.
    std::sort(counts.begin(), counts.end());
    std::printf("%-12s %-20s %8zu %6u %6u %6u\n", key.first.c_str(), key.second.c_str(), counts.size(), counts.front(),
                counts[counts.size() / 2], counts.back());
  }
  std::printf("\n== held at the end ==\n");
  std::printf("decorators set: %zu\n", sim.world.decor.ints.size());
  for (EntityKind k : {EntityKind::Ped, EntityKind::Vehicle, EntityKind::Object}) {
    std::printf("script-owned %ss: %zu\n", entityKindName(k), sim.world.entities.scriptOwnedCount(k));
  }

  // Map blips, prompts and scripted cameras the plugins made and still hold.
  const UiWorld& ui = sim.world.ui;
  // A deleted prompt stays in the map with its flag set, so size() would count too many.
  size_t prompts = 0;
  for (const auto& [handle, p] : ui.prompts) prompts += p.deleted ? 0 : 1;
  std::printf("blips held: %zu\n", ui.blips.size());
  std::printf("prompts held: %zu\n", prompts);
  std::printf("scripted cameras held: %zu\n", ui.cameras.size());
  std::fflush(stdout);
}

}  // namespace sim
