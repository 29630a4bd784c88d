// The game's map zones.
#include "sim/Sim.h"

namespace sim {

// Runs the zone native as a script call would: arguments in slots, answer in the result's first
// cell. With no handler registered the answer is 0, just as for a point in no zone.
Hash askZoneQuery(Sim& sim, const Vector3& at, int32_t type) {
  const Handler* handler = sim.natives.find(GET_MAP_ZONE_AT_COORDS.hash);
  if (!handler) return 0;
  const uint64_t slots[4] = {native::toSlot(at.x), native::toSlot(at.y), native::toSlot(at.z), native::toSlot(type)};
  Result result;
  (*handler)(CallArgs{slots, 4}, result);
  return static_cast<Hash>(result.cells[0]);
}

void registerZoneNatives(Sim& sim) {
  const ZoneWorld& map = sim.world.zones;
  // The handler keeps a reference to the zones, so sim.world has to outlive it.
  sim.natives.on(GET_MAP_ZONE_AT_COORDS, [&map](Vector3 at, int32_t type) -> Hash {
    const ZoneShape* zone = map.zoneAt(at.x, at.y, type);
    return zone ? zone->hash : 0u;
  });
}

}  // namespace sim
