// Verbs that move the player about the map and read the zone there.
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// A place name, or X Y Z, from the first words of the line.
Vector3 destination(const ScenarioContext& c, const std::vector<std::string>& a, size_t words) {
  // The caller passes the count because walk-to has a duration after the place: its four words
  // give 3 here, its two words give 1.
  if (words == 3) return Vector3(real(c, a[0]), real(c, a[1]), real(c, a[2]));
  Vector3 at;
  if (!c.sim.world.zones.findPlace(a[0], at)) c.bad("no such place: " + a[0]);
  return at;
}

// A zone by its name on the map, none, or a number.
Hash zoneArg(const ScenarioContext& c, const std::string& word) {
  if (word == "none") return 0;
  // A map name is tried before a number, so a zone named "12" wins over the hash 12.
  if (const ZoneShape* z = c.sim.world.zones.findZone(word)) return z->hash;
  return static_cast<Hash>(c.number(word));
}

std::string zoneText(const ScenarioContext& c, Hash hash) {
  if (hash == 0) return "none";
  for (const ZoneShape& z : c.sim.world.zones.zones) {
    // Printed as a signed number: a hash of 0xFFFFFFFF shows as -1. If several zones share a hash,
    // the first in the list gives the name.
    if (z.hash == hash) return z.name + " (" + std::to_string(static_cast<int32_t>(hash)) + ")";
  }
  return std::to_string(static_cast<int32_t>(hash));
}

}  // namespace

void registerZoneVerbs() {
  addVerb("teleport",
          "teleport PLACE | X Y Z  (PLACE: a town's board, TOWN/centre, Heartlands, RioBravo, BigValley, "
          "AnnesburgOutskirts or wild)",
          [](ScenarioContext& c, auto& a) {
            if (a.size() != 1 && a.size() != 3) c.bad("wrong number of arguments");
            player(c).position = destination(c, a, a.size());
          });
  addVerb("walk-to", "walk-to PLACE | X Y Z  DURATION  (straight there, a step each frame of game time)",
          [](ScenarioContext& c, auto& a) {
            if (a.size() != 2 && a.size() != 4) c.bad("wrong number of arguments");
            Vector3 to = destination(c, a, a.size() - 1);
            uint32_t duration = c.durationMs(a.back());
            // Comes before the start position and clock are read, so nothing it changes in either
            // distorts the walk.
            c.ensureLoaded();
            Vector3 from = player(c).position;
            uint32_t start = c.sim.world.clocks.gameTimer;
            for (;;) {
              // The unsigned difference stays right when the timer wraps: from 0xFFFFFFF0 to 0x10
              // is 32.
              uint32_t walked = c.sim.world.clocks.gameTimer - start;
              // A duration of 0 leaves here at once, before the division by it. Otherwise the loop
              // ends only because runFrame moves the game clock on.
              if (walked >= duration) break;
              float t = static_cast<float>(walked) / static_cast<float>(duration);
              // Set before the frame runs, so the frame sees the new place: 250 of 1000 ms is a
              // quarter of the way. The player is looked up each time because a frame may change
              // the entities.
              player(c).position = from + (to - from) * t;
              c.sim.runFrame();
            }
            // The last step falls short of the end, so the exact destination is set here.
            player(c).position = to;
          });
  addVerb("add-zone", "add-zone NAME HASH X Y RADIUS [TYPE]  (a zone of the map; the innermost one answers)",
          [](ScenarioContext& c, auto& a) {
            if (a.size() != 5 && a.size() != 6) c.bad("wrong number of arguments");
            ZoneShape zone{a[0], static_cast<Hash>(c.number(a[1])), 1, real(c, a[2]), real(c, a[3]), real(c, a[4])};
            if (a.size() > 5) zone.type = static_cast<int32_t>(c.number(a[5]));
            // The negated test also refuses NaN, and it runs before the zone joins the map.
            if (!(zone.radius > 0.0f)) c.bad("not a radius: " + a[4]);
            c.sim.world.zones.zones.push_back(zone);
          });
  addVerb("expect-zone", "expect-zone ZONE [TYPE]  (ZONE: a name on the map, none or a number; type 1 unless given)",
          [](ScenarioContext& c, auto& a) {
            if (a.empty() || a.size() > 2) c.bad("wrong number of arguments");
            Hash wanted = zoneArg(c, a[0]);
            auto type = static_cast<int32_t>(a.size() > 1 ? c.number(a[1]) : 1);
            Hash found = askZoneQuery(c.sim, player(c).position, type);
            if (found != wanted) c.fail("the player stands in zone " + zoneText(c, found));
          });
}

}  // namespace sim
