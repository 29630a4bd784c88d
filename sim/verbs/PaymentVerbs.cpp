// Verbs for paymasters, the player's target and the wanted flag.
#include <cstdio>
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

Vector3 location(const ScenarioContext& c, const std::string& id) {
  int64_t n = c.number(id);
  // The check precedes the cast, so a large number cannot wrap into a valid location. The 11 is
  // written out in the message and in the usage text of spawn-paymaster, so a change of the count
  // must reach them too.
  if (n < 0 || n >= paymentLocationCount) c.bad("payment locations are 0 to 11: " + id);
  return paymentLocationPosition(static_cast<int32_t>(n));
}

// "paymaster" is the one spawned last; else "player" or a handle.
Entity pedArg(const ScenarioContext& c, const std::string& word) {
  // Handle 0 stands for no paymaster yet. The handle is returned without a lookup, so callers get
  // no promise that its ped still exists.
  if (word == "paymaster") {
    if (c.sim.world.payments.lastPaymaster == 0) c.bad("no paymaster spawned");
    return c.sim.world.payments.lastPaymaster;
  }
  if (word == "player") return c.sim.world.playerPed;
  return static_cast<Entity>(c.number(word));
}

bool onOff(const ScenarioContext& c, const std::string& word) {
  // With other words refused here, a false result means "off" and not a misspelling.
  if (word != "on" && word != "off") c.bad("on or off expected");
  return word == "on";
}

}  // namespace

void registerPaymentVerbs() {
  addVerb("spawn-paymaster",
          "spawn-paymaster LOCATION [MODEL]  (a game ped at payment location 0-11; MODEL 0-3 a paymaster's, "
          "or a model name)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            Hash model = paymasterModels[0];
            if (a.size() > 1) {
              char* end = nullptr;
              long index = std::strtol(a[1].c_str(), &end, 10);
              // A text read to its end is an index, so "2" takes paymasterModels[2] while "2x" is
              // hashed as a model name. Since -1 is a number too, it is refused below and not
              // hashed.
              if (!a[1].empty() && *end == '\0') {
                if (index < 0 || index > 3) c.bad("paymaster models are 0 to 3");
                model = paymasterModels[static_cast<size_t>(index)];
              } else {
                model = gameHash(a[1]);
              }
            }
            // A game ped of the town's own, not one the plugin made.
            SimEntity& e = c.sim.world.entities.spawn(EntityKind::Ped, model, location(c, a[0]), 0.0f, "");
            // A second spawn takes over the word "paymaster"; the earlier ped can still be named
            // by its printed handle.
            c.sim.world.payments.lastPaymaster = e.handle;
            std::printf("spawned paymaster at payment location %s: %u\n", a[0].c_str(), e.handle);
          });
  addVerb("player-near-payment", "player-near-payment LOCATION DISTANCE  (the player that far east of it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            SimEntity* p = c.sim.world.entities.find(c.sim.world.playerPed);
            if (!p) c.bad("the player has no ped");
            Vector3 at = location(c, a[0]);
            // East is +x, so a negative DISTANCE puts the player to the west. At a location with x
            // = 100, a distance of 2.5 gives x = 102.5, with y and z those of the location.
            p->position = Vector3(at.x + real(c, a[1]), at.y, at.z);
          });
  addVerb("target", "target paymaster|none|ENTITY  (the ped the player targets)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // "none" is dealt with before pedArg, which would try to read it as a number.
    c.sim.world.payments.targetedEntity = a[0] == "none" ? 0 : pedArg(c, a[0]);
  });
  addVerb("wanted", "wanted on|off  (a law incident against the player is active: the law is after him)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            c.sim.world.payments.wanted = onOff(c, a[0]);
          });
  addVerb("ped-state",
          "ped-state paymaster|ENTITY F on|off  (the ped flees on its own, as IS_PED_STATE_F, the game's "
          "IS_PED_FLEEING, reads it besides a flee task; state E, dead or dying, follows the ped's death)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 3, 3);
            if (a[1] != "F") c.bad("F expected: state E follows the ped's death");
            std::set<Entity>& states = c.sim.world.payments.fleeingOnItsOwn;
            // "paymaster" is resolved to a handle now, so the state stays with this ped when
            // another paymaster is spawned later.
            Entity ped = pedArg(c, a[0]);
            if (onOff(c, a[2])) {
              // As this is a set, a repeated "on" adds nothing, and "off" for a ped that is not in
              // it is harmless.
              states.insert(ped);
            } else {
              states.erase(ped);
            }
          });
}

}  // namespace sim
