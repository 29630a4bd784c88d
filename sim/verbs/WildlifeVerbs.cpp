// Verbs for what the player does on a hunt: going to a marked place,
// killing or hitting animals, dying and coming back; and checks of the
// animals that live.
#include <algorithm>
#include <cstdio>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// player, paymaster (the one spawned last), last (the newest entity) or a
// handle.
Entity entityWord(const ScenarioContext& c, const std::string& word) {
  const EntityWorld& ew = c.sim.world.entities;
  if (word == "player") return c.sim.world.playerPed;
  // Handle 0 means none has been spawned yet, so it must not be passed on as an entity.
  if (word == "paymaster") {
    if (c.sim.world.payments.lastPaymaster == 0) c.bad("no paymaster spawned");
    return c.sim.world.payments.lastPaymaster;
  }
  if (word == "last") {
    if (ew.all.empty()) c.bad("there is no entity yet");
    // Takes the greatest handle, which is the newest entity as long as handles are given out in
    // rising order. The emptiness test above is needed because rbegin() of an empty map must not
    // be dereferenced.
    return ew.all.rbegin()->first;
  }
  // A number is passed on without asking whether such an entity exists. Verbs that need one test
  // it themselves, as damage and writhe do.
  return static_cast<Entity>(c.number(word));
}

// The player, or with a word the entity it names.
Entity attackerArg(const ScenarioContext& c, const std::vector<std::string>& a, size_t at) {
  // `at` is the index of the optional word: "kill-animals 3" has nothing at index 1, so the player
  // is the attacker.
  return a.size() > at ? entityWord(c, a[at]) : c.sim.world.playerPed;
}

// Shared by kill-animals and hit-animals, which differ only in `fatal`.
void hitJobAnimals(ScenarioContext& c, const std::vector<std::string>& a, bool fatal) {
  need(c, a, 1, 2);
  int64_t n = c.number(a[0]);
  // The list is taken before the first hit, so deaths in the loop do not shift the animals still
  // to be hit. The flag limits it to animals the plugins own.
  std::vector<Entity> animals = livingAnimals(c.sim.world, true);
  // Tested before anyone is hurt: asking for 3 with 2 alive fails, asking for 2 hits both, and 0
  // hits none.
  if (n < 0 || static_cast<size_t>(n) > animals.size()) {
    c.fail("only " + std::to_string(animals.size()) + " animals of the plugins are alive");
  }
  // Resolved once, so "last" names the same attacker for each animal.
  Entity attacker = attackerArg(c, a, 1);
  for (int64_t i = 0; i < n; ++i) damageEntity(c.sim.world, animals[static_cast<size_t>(i)], attacker, fatal);
}

// A blip on an entity is where that entity is now; the stored position serves for other kinds and
// when the entity is gone.
Vector3 blipPosition(const World& w, const BlipState& b) {
  if (b.kind != BlipKind::Entity) return b.position;
  const SimEntity* e = w.entities.find(b.entity);
  return e ? e->position : b.position;
}

}  // namespace

void registerWildlifeVerbs() {
  addVerb("goto-blip", "goto-blip [NAME]  (the player stands at the newest blip, or the newest of that name)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 1);
            World& w = c.sim.world;
            const BlipState* found = nullptr;
            for (const auto& [handle, b] : w.ui.blips) {
              // No break here: the last match in the container's order wins, and "newest" rests on
              // that order. With blips A, B, A in turn, the name A finds the third.
              if (a.empty() || b.name == a[0]) found = &b;
            }
            if (!found) c.fail(a.empty() ? std::string("no blip on the map") : "no blip " + a[0] + " on the map");
            SimEntity* p = w.entities.find(w.playerPed);
            if (!p) c.bad("the player has no ped");
            p->position = blipPosition(w, *found);
          });
  addVerb("kill-animals",
          "kill-animals N [BY]  (N of the animals the plugins own are shot dead, by the player or BY; an invincible "
          "one is unhurt)",
          [](ScenarioContext& c, auto& a) { hitJobAnimals(c, a, true); });
  addVerb("hit-animals", "hit-animals N [BY]  (N of the animals the plugins own are hurt, not killed)",
          [](ScenarioContext& c, auto& a) { hitJobAnimals(c, a, false); });
  addVerb("damage",
          "damage ENTITY kill|hit [BY]  (gunfire or an animal's bite; ENTITY: player, paymaster, last or a handle; by "
          "the player unless BY; an invincible entity is unhurt)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 3);
            // Checked up front because the call below takes each word other than "kill" as a hit.
            if (a[1] != "kill" && a[1] != "hit") c.bad("kill or hit, not " + a[1]);
            Entity victim = entityWord(c, a[0]);
            if (!c.sim.world.entities.exists(victim)) c.bad("no entity " + a[0]);
            damageEntity(c.sim.world, victim, attackerArg(c, a, 2), a[1] == "kill");
          });
  addVerb("writhe",
          "writhe ENTITY on|off  (a living ped, no animal, lies wounded and writhing: IS_ENTITY_STATE_A, the game's "
          "IS_PED_IN_WRITHE; its death ends it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            World& w = c.sim.world;
            Entity e = entityWord(c, a[0]);
            const SimEntity* s = w.entities.find(e);
            if (a[1] != "on" && a[1] != "off") c.bad("on or off");
            // Handled before the ped is tested, so "off" also works for one that has died or gone;
            // erasing an absent handle changes nothing.
            if (a[1] == "off") {
              w.wildlife.writhing.erase(e);
              return;
            }
            // The null test must stay first, since the others read through `s`.
            if (!s || s->kind != EntityKind::Ped || !s->alive || isAnimal(w, *s)) {
              c.bad("only a living ped that is no animal writhes");
            }
            w.wildlife.writhing.insert(e);
          });
  addVerb("fail-placements", "fail-placements N  (the next N placements on the ground fail)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // Sets the count and does not add to it: 2 after an unused 3 leaves 2 failures to
            // come.
            c.sim.world.wildlife.placementFailures = static_cast<int32_t>(c.number(a[0]));
          });
  addVerb("die",
          "die  (the player's character takes a deadly hit: gunfire, an animal, a fall; invincible, he lives on)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            // Surviving is only printed and does not fail the scenario, so later lines can check
            // what invincibility did.
            if (!killPlayer(c.sim.world)) std::printf("the player is invincible and lives on\n");
          });
  addVerb("die-regardless",
          "die-regardless  (the player's character dies whatever protects him, invincibility included, as no hit "
          "does)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            killPlayerRegardless(c.sim.world);
          });
  addVerb("respawn", "respawn  (the player's character lives again)", [](ScenarioContext& c, auto& a) {
    need(c, a, 0, 0);
    respawnPlayer(c.sim.world);
  });
  addVerb("expect-animals-blipped", "expect-animals-blipped  (the plugins own animals, each with a blip on it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            const World& w = c.sim.world;
            std::vector<Entity> owned = livingAnimals(w, true);
            // Without this, a world with no owned animals would pass, as the loop would have
            // nothing to check.
            if (owned.empty()) c.fail("the plugins own no living animal");
            for (Entity e : owned) {
              bool blipped = std::any_of(w.ui.blips.begin(), w.ui.blips.end(), [&](const auto& b) {
                // Only a blip tied to the entity counts; one placed at the same coordinates does
                // not.
                return b.second.kind == BlipKind::Entity && b.second.entity == e;
              });
              if (!blipped) c.fail("animal " + std::to_string(e) + " has no blip");
            }
          });
  addVerb("expect-alive-animals",
          "expect-alive-animals N [MODEL]  (living animals in the world the player can see, of MODEL if given)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            const World& w = c.sim.world;
            // With false the list is not limited to the plugins' animals, unlike in the verbs
            // above.
            std::vector<Entity> alive = livingAnimals(w, false);
            auto n = std::count_if(alive.begin(), alive.end(), [&](Entity e) {
              const SimEntity* s = w.entities.find(e);
              // The size test guards a[1], which is absent when no MODEL is given. The handles
              // come straight from livingAnimals, so the lookup is used without a null test.
              return s->seen() && (a.size() < 2 || s->model == gameHash(a[1]));
            });
            if (n != c.number(a[0])) c.fail(std::to_string(n) + " animals alive");
          });
}

}  // namespace sim
