// Verbs for entities, the game's random numbers, the ground, roads,
// the player's aim and cash.
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// The word player stands for the ped of this moment; anything else must be a handle, such as the
// one spawn prints.
Entity entity(const ScenarioContext& c, const std::string& word) {
  if (word == "player") return c.sim.world.playerPed;
  return static_cast<Entity>(c.number(word));
}

// The words are compared with entityKindName, so the names a scenario writes are the ones that
// function gives. There is no value to return after the loop, so bad must not return.
EntityKind kind(const ScenarioContext& c, const std::string& word) {
  for (EntityKind k : {EntityKind::Ped, EntityKind::Vehicle, EntityKind::Object}) {
    if (word == entityKindName(k)) return k;
  }
  c.bad("not an entity kind (ped, vehicle or object): " + word);
}

std::string dollars(int64_t cents) {
  char buf[48];
  // The sign is taken off first and printed separately. Dividing a negative amount would lose it
  // for less than a dollar: -5 / 100 is 0, yet the text has to be -$0.05. Likewise -1250 becomes
  // -$12.50.
  int64_t abs = cents < 0 ? -cents : cents;
  std::snprintf(buf, sizeof buf, "%s$%lld.%02lld", cents < 0 ? "-" : "", static_cast<long long>(abs / 100),
                static_cast<long long>(abs % 100));
  return buf;
}

}  // namespace

void registerEntityVerbs() {
  addVerb("seed", "seed N  (seeds the game's random generator)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.world.entities.random.seed(static_cast<uint32_t>(c.number(a[0])));
  });
  addVerb("force-random", "force-random VALUE...  (the game's next random numbers: 3 an integer, 0.25 a float)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, std::numeric_limits<size_t>::max());
            RandomSource& r = c.sim.world.entities.random;
            for (const std::string& v : a) {
              // The way a number is written picks its kind: 3 is an integer, while 3.0 and 1e2 are
              // floats. A whole number meant for a float must therefore have a point. The values
              // are handed over in the order given.
              if (v.find_first_of(".eE") != std::string::npos) {
                r.forceFloat(real(c, v));
              } else {
                r.forceInt(int32(c, v));
              }
            }
          });

  addVerb("set-cash", "set-cash CENTS  (the player's money)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // Written straight into the world and not through a cash native, so it works while changes are
    // being refused and does not use up any refusal.
    c.sim.world.entities.cashCents = c.number(a[0]);
  });
  addVerb("cash-refused",
          "cash-refused N  (the game refuses the next N changes of the player's cash: nothing is added or taken and "
          "the natives return false)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // Replaces what is left of an earlier count instead of adding to it, so 0 ends the
            // refusals.
            c.sim.world.entities.cashRefusals = int32(c, a[0]);
          });
  addVerb("expect-cash", "expect-cash CENTS  (the player's money now)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    int64_t cash = c.sim.world.entities.cashCents;
    if (cash != c.number(a[0])) c.fail("the player has " + dollars(cash) + " (" + std::to_string(cash) + " cents)");
  });

  addVerb("ground", "ground HEIGHT  (a flat ground at that height)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.world.entities.ground.height = real(c, a[0]);
  });
  addVerb("ground-probe-fails", "ground-probe-fails [X Y RADIUS]  (ground probes find nothing there, or anywhere)",
          [](ScenarioContext& c, auto& a) {
            // Either no area or a complete one: one or two numbers are refused, as the radius
            // would be missing.
            if (a.size() != 0 && a.size() != 3) c.bad("wrong number of arguments");
            // The negative radius stands for anywhere and stays when no area is given.
            GroundModel::Area area{0.0f, 0.0f, -1.0f};
            if (a.size() == 3) area = {real(c, a[0]), real(c, a[1]), real(c, a[2])};
            // Areas add up over several calls; an earlier one stays in force when another is
            // added.
            c.sim.world.entities.ground.probeFails.push_back(area);
          });
  addVerb("road-node", "road-node X Y Z [HEADING]", [](ScenarioContext& c, auto& a) {
    need(c, a, 3, 4);
    // A node without a heading gets 0.
    RoadNode node{Vector3(real(c, a[0]), real(c, a[1]), real(c, a[2])), a.size() > 3 ? real(c, a[3]) : 0.0f};
    c.sim.world.entities.roadNodes.push_back(node);
  });

  addVerb("player-at", "player-at X Y Z [HEADING]", [](ScenarioContext& c, auto& a) {
    need(c, a, 3, 4);
    EntityWorld& ew = c.sim.world.entities;
    SimEntity* p = ew.find(c.sim.world.playerPed);
    // The pointer is null when no entity has the player's handle, so this has to come before the
    // position is written.
    if (!p) c.bad("the player has no ped");
    p->position = Vector3(real(c, a[0]), real(c, a[1]), real(c, a[2]));
    // Without a heading the player keeps facing the way he did. The change goes through
    // setHeading, while the position is written directly.
    if (a.size() > 3) ew.setHeading(*p, real(c, a[3]));
  });
  addVerb("spawn", "spawn KIND MODEL X Y Z [HEADING]  (an entity of the game's own; prints its handle)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 5, 6);
            EntityKind k = kind(c, a[0]);
            Vector3 at(real(c, a[2]), real(c, a[3]), real(c, a[4]));
            SimEntity& e = c.sim.world.entities.spawn(k, gameHash(a[1]), at, a.size() > 5 ? real(c, a[5]) : 0.0f, "");
            // The handle is chosen by the world, so it is printed for use in verbs that take one,
            // such as aim-at and expect-decor.
            std::printf("spawned %s %s: %u\n", a[0].c_str(), a[1].c_str(), e.handle);
          });
  addVerb("aim-at", "aim-at ENTITY|none  (what the player aims at)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // The word none is tested first because entity would try to read it as a number. Aiming at
    // nothing is stored as 0.
    c.sim.world.entities.aimedEntity = a[0] == "none" ? 0 : entity(c, a[0]);
  });
  addVerb("expect-entities", "expect-entities KIND N  (entities of that kind the plugins own now)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            // Counts what is there at this moment, so entities the plugins have already deleted or
            // given back do not show up.
            auto n = static_cast<int64_t>(c.sim.world.entities.scriptOwnedCount(kind(c, a[0])));
            if (n != c.number(a[1])) c.fail("the plugins own " + std::to_string(n) + " of kind " + a[0]);
          });
}

}  // namespace sim
