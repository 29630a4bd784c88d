// Verbs for what the player does in the add-on's jobs: going to a blip,
// starting the game's chore scenarios, scrubbing, cutting wood, dying; and
// checks of the outfit, the scenario points and the sleep scene.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// How far from a chore point the player may stand to start it.
constexpr float choreReach = 3.0f;

// A hash given as a number or as the name it is the hash of.
Hash hashArg(const std::string& word) {
  // Base 0 lets the number be decimal, hex or octal: 0x10 gives 16 and 010 gives 8. It counts as a
  // number only when the whole word is used up, so 12ab is hashed as a name. The test for an empty
  // word is needed because strtoull then stops at the end of the text at once, which would look
  // like a number.
  char* end = nullptr;
  unsigned long long v = std::strtoull(word.c_str(), &end, 0);
  if (!word.empty() && *end == '\0') return static_cast<Hash>(v);
  return gameHash(word);
}

double distance(const Vector3& a, const Vector3& b) {
  double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A blip on an entity has no place of its own: its position is looked up at each call, so it
// follows the entity. Once the entity is gone the result is a default Vector3, not an error.
Vector3 blipPosition(const World& w, const BlipState& b) {
  if (b.kind != BlipKind::Entity) return b.position;
  const SimEntity* e = w.entities.find(b.entity);
  return e ? e->position : Vector3();
}

// Shared by pick-up and put-down, which differ in the kind of point alone. The plugins are loaded
// first, so that these verbs also work as the first step of a scenario. A point of 0 means that
// none was found, and the code counts on fail not returning, or the player would be put on point
// 0.
void useChorePoint(ScenarioContext& c, PointKind kind, const char* what) {
  c.ensureLoaded();
  World& w = c.sim.world;
  ScenarioPoint point = nearestPoint(w, player(c).position, choreReach, kind);
  if (point == 0) c.fail(std::string("no ") + what + " point within reach of the player");
  startUsingPoint(w, w.playerPed, point);
}

// Compares hashes, not names, so an item is found whether the scenario gave its name or its
// number.
bool wearing(const ScenarioContext& c, Hash item) {
  const SimEntity& p = player(c);
  for (Hash h : p.components) {
    if (h == item) return true;
  }
  return false;
}

void registerActionVerbs() {
  addVerb("goto-blip", "goto-blip NAME  (the player goes to the nearest blip of that name on the map)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            World& w = c.sim.world;
            const Vector3 from = player(c).position;
            const BlipState* best = nullptr;
            // The first blip of the name is taken as it comes, and a later one replaces it just
            // when it is strictly nearer; of two at the same distance the one earlier in the map's
            // order stays. Both distances are measured from the position saved before the loop.
            for (const auto& [handle, b] : w.ui.blips) {
              if (b.name != a[0]) continue;
              if (!best || distance(blipPosition(w, b), from) < distance(blipPosition(w, *best), from)) best = &b;
            }
            if (!best) c.fail("no blip \"" + a[0] + "\" on the map");
            // The player is placed there at once, without walking and without game time passing.
            // The heading stays as it was.
            player(c).position = blipPosition(w, *best);
          });
  // The game gives out a handle again once its blip is gone; the add-on must
  // not take another script's blip for its own.
  addVerb("game-blip", "game-blip HANDLE NAME X Y Z  (another script's blip, under a handle the game gives again)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 5, 5);
            World& w = c.sim.world;
            auto handle = static_cast<Blip>(c.number(a[0]));
            // Handle 0 is refused, and so is one still on the map, as the assignment below would
            // overwrite that blip. A scenario must therefore wait until the add-on's blip is
            // removed before it gives the handle out again.
            if (handle == 0 || w.ui.blips.count(handle)) c.bad("that blip handle is in use");
            BlipState b;
            b.handle = handle;
            b.name = a[1];
            b.position = Vector3(real(c, a[2]), real(c, a[3]), real(c, a[4]));
            w.ui.blips[handle] = b;
          });
  addVerb("pick-up", "pick-up  (the player starts the chore's pick-up at the nearest point within 3 m)",
          [](ScenarioContext& c, auto&) { useChorePoint(c, PointKind::PickUp, "pick-up"); });
  addVerb("put-down", "put-down  (the player starts the chore's put-down at the nearest point within 3 m)",
          [](ScenarioContext& c, auto&) { useChorePoint(c, PointKind::PutDown, "put-down"); });
  addVerb("scrub",
          "scrub TEXT  (the player mashes the prompt of that text full: the game's mash test reports it in the next "
          "frame)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            std::vector<PromptState*> found = findPrompts(c.sim.world, a[0]);
            if (found.empty()) c.fail("no prompt \"" + a[0] + "\"");
            // Each prompt with that text gets the report, so two prompts that share a text are
            // both mashed full.
            for (PromptState* p : found) reportMash(c.sim.world, *p, 1);
          });
  addVerb("no-game-scenarios",
          "no-game-scenarios  (none of the game's own scenarios is in reach anywhere, except at the places "
          "game-scenario-spot adds: the nearest-scenario task then starts nothing)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            // No verb in this file sets the flag again. Spots added before or after stay in their
            // own list, so the order of this verb and game-scenario-spot makes no difference to
            // what is stored.
            c.sim.world.addon.gameScenariosEverywhere = false;
          });
  addVerb("game-scenario-spot", "game-scenario-spot X Y Z  (one of the game's own scenarios stands there)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 3, 3);
            c.sim.world.addon.gameScenarioSpots.push_back(Vector3(real(c, a[0]), real(c, a[1]), real(c, a[2])));
          });
  addVerb("chop-wood",
          "chop-wood DURATION  (the player cuts wood for that long, on the game's own scenario point where he stands)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            World& w = c.sim.world;
            player(c);
            // The duration goes through durationMs, so it may be written as for the run verb: 500,
            // 2s or 3m.
            startActivity(w, w.playerPed, c.durationMs(a[0]));
          });
  addVerb("player-dies", "player-dies  (as die: a deadly hit, which an invincible player lives through)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            player(c);
            // A false result means that the player lived. That is printed and the scenario goes
            // on, since surviving may be just what it wants to test.
            if (!killPlayer(c.sim.world)) std::printf("the player is invincible and lives on\n");
          });
  addVerb("player-revives", "player-revives", [](ScenarioContext& c, auto& a) {
    need(c, a, 0, 0);
    // The same ped is brought back in place: its handle, position and outfit are kept. Both fields
    // are set, so that a living player is not left with the health of a dead one.
    player(c).alive = true;
    player(c).health = 100;
  });
}

void registerCheckVerbs() {
  addVerb("expect-wearing", "expect-wearing ITEM  (an outfit item on the player: a hash or a name)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // The word goes through hashArg, so an item known by its hash alone can be checked
            // too.
            if (!wearing(c, hashArg(a[0]))) c.fail("the player does not wear " + a[0]);
          });
  addVerb("expect-not-wearing", "expect-not-wearing ITEM", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    if (wearing(c, hashArg(a[0]))) c.fail("the player wears " + a[0]);
  });
  addVerb("expect-player-using",
          "expect-player-using SCENARIO [X Y Z]  (the player is on a point of that scenario, within 1 m of X Y Z)",
          [](ScenarioContext& c, auto& a) {
            // The count is tested by hand because a range from 1 to 4 would let 2 and 3 through,
            // and a[2] or a[3] would then be read past the end.
            if (a.size() != 1 && a.size() != 4) c.bad("wrong number of arguments");
            const World& w = c.sim.world;
            ScenarioPoint point = pointUsedBy(w, w.playerPed);
            auto it = w.addon.points.find(point);
            // Two cases count as using no point: a handle of 0, and a handle that is no longer
            // among the points. The entry is read right after this, so fail must not return here.
            if (point == 0 || it == w.addon.points.end()) c.fail("the player uses no scenario point");
            const ScenarioPointState& p = it->second;
            std::string found = scenarioName(w, p.scenario);
            // The scenario is compared by the hash of its name; unlike an outfit item, it can't be
            // given as a number.
            if (p.scenario != gameHash(a[0])) c.fail("the player uses a point of " + found);
            // The distance includes height, and a point exactly 1 m away still passes.
            if (a.size() == 4 && distance(p.position, Vector3(real(c, a[1]), real(c, a[2]), real(c, a[3]))) > 1.0) {
              char buf[96];
              std::snprintf(buf, sizeof buf, "the player's point is at (%.2f, %.2f, %.2f)", p.position.x, p.position.y,
                            p.position.z);
              c.fail(buf);
            }
          });
  addVerb("expect-point-count", "expect-point-count [SCENARIO] N  (scenario points made so far)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            int64_t n = 0;
            for (const auto& [handle, p] : c.sim.world.addon.points) {
              // With one argument that argument is N and each point counts. With two, the first is
              // the scenario and the last is N, which is why N is read with a.back() below.
              if (a.size() == 1 || p.scenario == gameHash(a[0])) ++n;
            }
            if (n != c.number(a.back())) c.fail(std::to_string(n) + " scenario points made");
          });
  addVerb("expect-music-event", "expect-music-event NAME  (a music event the game played: TRIGGER_NAMED_TRANSITION)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            for (const std::string& t : c.sim.world.addon.musicEvents) {
              // The first exact match ends the verb with success; the fail after the loop is
              // reached when no event had that name. The order and number of events play no part.
              if (t == a[0]) return;
            }
            c.fail("no music event " + a[0]);
          });
  addVerb("expect-screen", "expect-screen faded|clear", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // The word is checked before the comparison, because a misspelt one would otherwise be treated
    // as clear: a[0] == "faded" is false for anything else.
    if (a[0] != "faded" && a[0] != "clear") c.bad("faded or clear");
    bool faded = c.sim.world.addon.screenFadedOut;
    if (faded != (a[0] == "faded")) c.fail(std::string("the screen is ") + (faded ? "faded out" : "clear"));
  });
  addVerb("expect-speech-count", "expect-speech-count LINE N  (times the player spoke that line)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            int64_t n = 0;
            for (const SpeechLine& s : c.sim.world.addon.speech) {
              // Lines of other peds are left out. The comparison is with the player's ped of this
              // moment, so a line spoken under an earlier ped handle does not count.
              if (s.line == a[0] && s.ped == c.sim.world.playerPed) ++n;
            }
            if (n != c.number(a[1])) c.fail(a[0] + " spoken " + std::to_string(n) + " times");
          });
}

}  // namespace

void registerAddonVerbs() {
  registerActionVerbs();
  registerCheckVerbs();
}

}  // namespace sim
