// Verbs for what the player holds in hand and for what the developer tools
// leave on the game: the debug log drawn, the area cleared, the animal aimed
// at.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// Yields null until the player has an entry in the interaction map. The entry outlives the grip on
// the item: whether the item is still held is a separate flag, which expect-in-hands tests and the
// other two hand verbs do not.
const ItemInteraction* playerInteraction(const World& w) {
  auto it = w.posters.interactions.find(w.playerPed);
  return it == w.posters.interactions.end() ? nullptr : &it->second;
}

// For failure messages: the asset table's name wins, and hashName is the fallback for a model the
// table lacks.
std::string modelName(const World& w, Hash model) {
  auto it = w.assets.modelNames.find(model);
  return it != w.assets.modelNames.end() ? it->second : hashName(w, model);
}

void registerHandVerbs() {
  addVerb("expect-in-hands",
          "expect-in-hands MODEL|none [visible|hidden]  (the item the player holds in an item interaction now)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            const World& w = c.sim.world;
            const ItemInteraction* i = playerInteraction(w);
            // Null in three cases: no interaction yet, an interaction that no longer holds its
            // item, or an item whose entity is gone. With none, all three pass; with a model, all
            // three fail as empty hands.
            const SimEntity* item = i && i->holding ? w.entities.find(i->item) : nullptr;
            if (a[0] == "none") {
              if (a.size() > 1) c.bad("none takes no visibility");
              if (item) c.fail("the player holds " + modelName(w, item->model));
              return;
            }
            // The next line reads through item, so this verb relies on fail not returning, as the
            // other checks here do.
            if (!item) c.fail("the player holds nothing");
            if (item->model != gameHash(a[0])) c.fail("the player holds " + modelName(w, item->model));
            if (a.size() > 1) {
              if (a[1] != "visible" && a[1] != "hidden") c.bad("visible or hidden expected: " + a[1]);
              // Compares two truths, so one test serves both words: a hidden item fails "visible",
              // and a visible one fails "hidden".
              if (item->visible != (a[1] == "visible")) {
                c.fail(std::string("the item in hand is ") + (item->visible ? "visible" : "hidden"));
              }
            }
          });
  addVerb("expect-item-clip",
          "expect-item-clip TEXT  (the clip of the player's latest item interaction, its start or its end, "
          "holds TEXT)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            const ItemInteraction* i = playerInteraction(w);
            if (!i) c.fail("the player never took up an item");
            std::string clip = hashName(w, i->clip);
            // Passes on either test. The text may be a part of the clip's name, or a whole name
            // whose hash equals the clip's; the second still works when hashName cannot turn the
            // hash back into that name.
            if (clip.find(a[0]) == std::string::npos && i->clip != gameHash(a[0])) c.fail("the clip is " + clip);
          });
  addVerb("expect-last-item",
          "expect-last-item held|released|gone  (the item the player took up last: still the plugin's, "
          "handed to the game, or no more)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            const ItemInteraction* i = playerInteraction(w);
            if (!i) c.fail("the player never took up an item");
            const SimEntity* item = w.entities.find(i->item);
            // Judged by the entity alone, not by the interaction's holding flag. An item the
            // player has let go of but which is still script-owned therefore reads as held.
            std::string found = !item ? "gone" : item->scriptOwned ? "held" : "released";
            if (a[0] != "held" && a[0] != "released" && a[0] != "gone") c.bad("held, released or gone expected");
            if (found != a[0]) c.fail("the item is " + found);
          });
}

void registerToolVerbs() {
  addVerb("expect-not-drawn", "expect-not-drawn TEXT  (not drawn in the last frame)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    auto& d = c.sim.world.hud.drawnLastFrame;
    // A match anywhere inside a drawn text counts, so "fox" also finds "fox 12 m". Only the last
    // frame's texts are searched; what was drawn earlier does not matter.
    if (std::any_of(d.begin(), d.end(), [&](const DrawnText& t) { return t.text.find(a[0]) != std::string::npos; })) {
      c.fail("drawn: \"" + a[0] + "\"");
    }
  });
  addVerb("expect-area-cleared",
          "expect-area-cleared X Y Z RADIUS [FLAGS]  (the area a plugin cleared last, its centre within 0.01)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 4, 5);
            const auto& cleared = c.sim.world.boards.clearedAreas;
            if (cleared.empty()) c.fail("no area was cleared");
            // Only the newest clearing is compared, so a right one followed by another fails. The
            // empty check above has to come first, since back() needs an element.
            const ClearedArea& last = cleared.back();
            Vector3 at(real(c, a[0]), real(c, a[1]), real(c, a[2]));
            float dx = last.position.x - at.x, dy = last.position.y - at.y, dz = last.position.z - at.z;
            // The 0.01 is a straight-line distance, not a limit for each axis: 0.006 off on all
            // three axes is about 0.0104 and fails. The radius has its own, tighter limit of
            // 0.0001.
            bool same =
                std::sqrt(dx * dx + dy * dy + dz * dz) <= 0.01f && std::fabs(last.radius - real(c, a[3])) < 1e-4f;
            // Flags count only when the scenario gives them; without a fifth argument, whatever
            // flags were used pass.
            if (a.size() > 4 && last.flags != static_cast<int32_t>(c.number(a[4]))) same = false;
            if (!same) {
              c.fail("the last area cleared is around " + std::to_string(last.position.x) + " " +
                     std::to_string(last.position.y) + " " + std::to_string(last.position.z) + ", radius " +
                     std::to_string(last.radius) + ", flags " + std::to_string(last.flags));
            }
          });
  addVerb("aim-at-new",
          "aim-at-new MODEL  (a game ped of that model, a fox say, 10 m north of the player, which the player aims "
          "at)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            World& w = c.sim.world;
            const SimEntity* player = w.entities.find(w.playerPed);
            Vector3 at = player ? player->position : Vector3();
            // North is +y: a player at y 50 gets the animal at y 60. With no player entity, the
            // offset starts from a default Vector3 instead.
            at.y += 10.0f;
            // Each use spawns another ped and moves the aim to it; the verb does not remove the
            // one aimed at before.
            w.entities.aimedEntity = w.entities.spawn(EntityKind::Ped, gameHash(a[0]), at, 180.0f, "").handle;
          });
}

}  // namespace

// The one function here that can be called from outside, as the rest sits in the unnamed
// namespace. A new group of verbs must be called from here to be registered.
void registerPosterVerbs() {
  registerHandVerbs();
  registerToolVerbs();
}

}  // namespace sim
