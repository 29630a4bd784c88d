// Verbs for the job boards: the game's board interface and its data binding,
// board and poster objects.
#include <cmath>
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// Turns a town's name into the place of its board, for the checks that look for objects around it.
// An unknown town is reported with bad, as a mistake in the scenario and not a failed check, so a
// misspelt town can't pass as a board without objects.
Vector3 boardPlace(const ScenarioContext& c, const std::string& town) {
  Vector3 at;
  if (!c.sim.world.zones.findPlace(town, at)) c.bad("no such board: " + town);
  return at;
}

float distance(const Vector3& a, const Vector3& b) {
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A hash field holds the expected value when it is that number or the hash
// of that text.
bool hashMatches(const std::string& expected, Hash value) {
  // The word counts as a number when strtoull uses all of it: 0x10 matches a field holding 16,
  // while 10x is hashed as text. An empty word is hashed too, not read as 0.
  char* end = nullptr;
  unsigned long long v = std::strtoull(expected.c_str(), &end, 0);
  if (!expected.empty() && *end == '\0') return static_cast<Hash>(v) == value;
  return gameHash(expected) == value;
}

void registerInterfaceVerbs() {
  addVerb("board-ui-delay", "board-ui-delay FRAMES  (the board interface loads FRAMES frames after its request)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            c.sim.world.boards.flowblockDelayFrames = static_cast<int32_t>(c.number(a[0]));
            // Cleared so that a delay given after board-ui-never lets the interface load again;
            // otherwise the new delay would have no effect on a scenario that tests a late
            // recovery.
            c.sim.world.boards.flowblockNever = false;
          });
  addVerb("board-ui-never", "board-ui-never  (the board interface never loads)", [](ScenarioContext& c, auto& a) {
    need(c, a, 0, 0);
    c.sim.world.boards.flowblockNever = true;
  });
  addVerb("expect-board-ui",
          "expect-board-ui ready|waiting  (the board interface loaded, entered and its state "
          "machine made; or still loading)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            bool ready = false;
            for (const auto& [handle, f] : w.boards.flowblocks) {
              auto machine = w.boards.stateMachines.find(0xAA5FE152);
              // One flowblock has to meet all the conditions by itself: the right hash, loaded,
              // entered at bounty_board after loading and not before, and with the state machine
              // made on that same handle. So a plugin that enters too early, or ties the machine
              // to another flowblock, is not ready. Once one has passed, the flowblocks after it
              // are not tested.
              ready =
                  ready || (f.hash == 0x71F0EF31 && flowblockLoaded(w, handle) && f.entry == gameHash("bounty_board") &&
                            !f.entrySetBeforeLoad && machine != w.boards.stateMachines.end() &&
                            machine->second.flowblock == handle && machine->second.flowblockLoaded);
            }
            if (a[0] == "ready" && !ready) c.fail("the board interface is not set up");
            // Waiting holds for anything short of ready, also when no flowblock was requested at
            // all.
            if (a[0] == "waiting" && ready) c.fail("the board interface is set up");
            // This check can stand last because an unknown word meets neither condition above and
            // so always gets here.
            if (a[0] != "ready" && a[0] != "waiting") c.bad("ready or waiting expected: " + a[0]);
          });
  addVerb("expect-binding",
          "expect-binding PATH VALUE  (a data binding field: bounty_board_data/Poster1/price \"$15\")",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            const World& w = c.sim.world;
            const BindingNode* node = findBinding(w.boards, a[0]);
            if (!node) c.fail("no data binding " + a[0]);
            // A container only groups other fields and has no value to compare, so naming one is a
            // mistake in the scenario.
            if (node->kind == BindingKind::Container) c.bad(a[0] + " is a container");
            // A hash field accepts the number or the text behind it. The other kinds are compared
            // as exact text, so a price of $15 must be given with its dollar sign: 15 would fail.
            bool same = node->kind == BindingKind::Hash ? hashMatches(a[1], node->hashValue)
                                                        : bindingValueText(w, *node) == a[1];
            if (!same) c.fail(a[0] + " is \"" + bindingValueText(w, *node) + "\"");
          });
  addVerb("expect-no-binding", "expect-no-binding PATH", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // Containers count as well: the check fails if the path leads to any node, with or without a
    // value.
    if (findBinding(c.sim.world.boards, a[0])) c.fail("data binding " + a[0] + " exists");
  });
  addVerb("register-decor", "register-decor NAME [TYPE]  (another script registers a decorator; type 3 unless given)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            // Registering a name again replaces its type, so a scenario can set up a decorator
            // that another script has registered with a different type.
            c.sim.world.decor.registered[a[0]] = a.size() > 1 ? static_cast<int32_t>(c.number(a[1])) : 3;
          });
}

void registerObjectVerbs() {
  addVerb("expect-board-object",
          "expect-board-object TOWN held|released|none [frozen|loose]  (a board object at the town's board; frozen: "
          "held where it stands, out of physics)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 3);
            Vector3 at = boardPlace(c, a[0]);
            std::string found = "none";
            const SimEntity* board = nullptr;
            for (const auto& [handle, e] : c.sim.world.entities.all) {
              // Only a board model within 5 cm of the town's place counts, so a board put at a
              // slightly wrong position is reported as none.
              if (e.kind != EntityKind::Object || !isBoardModel(e.model) || distance(e.position, at) > 0.05f) continue;
              // One the plugins hold counts before one they gave back.
              if (e.scriptOwned) {
                found = "held";
                board = &e;
              } else if (found == "none") {
                found = "released";
                board = &e;
              }
            }
            if (a[1] != "held" && a[1] != "released" && a[1] != "none") c.bad("held, released or none expected");
            if (found != a[1]) c.fail("the board object at " + a[0] + " is " + found);
            if (a.size() < 3) return;
            if (a[2] != "frozen" && a[2] != "loose") c.bad("frozen or loose expected");
            // With none expected there is no board to look at, so asking for frozen or loose as
            // well is refused here, before the pointer is used.
            if (!board) c.bad("no board object to be frozen or loose");
            // Both are needed: a board that is frozen but still physical counts as loose, and so
            // does one that is out of physics but not frozen.
            bool frozen = board->frozen && !board->physical;
            if (frozen != (a[2] == "frozen")) c.fail("the board object is " + std::string(frozen ? "frozen" : "loose"));
          });
  addVerb("expect-board-posters",
          "expect-board-posters TOWN N [visible]  (poster objects the plugins hold on the "
          "town's board)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 3);
            if (a.size() == 3 && a[2] != "visible") c.bad("visible expected: " + a[2]);
            Vector3 at = boardPlace(c, a[0]);
            int64_t count = 0;
            for (const auto& [handle, e] : c.sim.world.entities.all) {
              // Posters the plugins have given back are skipped, so after a clean-up the expected
              // count is 0 even if the objects still stand there.
              if (e.kind != EntityKind::Object || !isPosterModel(e.model) || !e.scriptOwned) continue;
              // Posters hang beside the board's own place, hence 3 m here against 5 cm for the
              // board. Visibility matters only when the third word is given; without it hidden
              // posters count too.
              if (distance(e.position, at) > 3.0f || (a.size() == 3 && !e.visible)) continue;
              ++count;
            }
            if (count != c.number(a[1])) c.fail(std::to_string(count) + " posters on the board at " + a[0]);
          });
}

}  // namespace

void registerBoardVerbs() {
  registerInterfaceVerbs();
  registerObjectVerbs();
}

}  // namespace sim
