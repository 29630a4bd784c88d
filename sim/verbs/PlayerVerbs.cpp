// Verbs for what the player holds, can do and sees: weapons, control,
// visibility, screen effects, the ped's states, prompt groups, and where
// the player stands before a job board.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// The caller supplies the two words, so the same check serves on/off, left/right, visible/hidden
// and yes/no. The last line has no return after it: the function relies on c.bad not coming back.
bool onOff(const ScenarioContext& c, const std::string& word, const char* on, const char* off) {
  if (word == on) return true;
  if (word == off) return false;
  c.bad(std::string(on) + " or " + off);
}

// Gives the index into weaponInHand: 0 for the right hand, 1 for the left. `at` is the optional
// argument's position, and a missing one means the right hand.
int32_t handArg(const ScenarioContext& c, const std::vector<std::string>& a, size_t at) {
  if (a.size() <= at) return 0;
  return onOff(c, a[at], "left", "right") ? 1 : 0;
}

Hash weaponArg(ScenarioContext& c, const std::string& word) {
  if (word == "none") return 0;
  Hash h = gameHash(word);
  // Recorded so that a later failure message can show the name for the hash.
  c.sim.world.ui.hashNames.emplace(h, word);
  // The unarmed weapon becomes 0, the same as "none", so an empty hand has one value and can be
  // compared directly.
  return h == unarmedWeapon ? 0 : h;
}

// Expects the form weaponArg gives, where 0 is an empty hand.
std::string weaponText(const ScenarioContext& c, Hash weapon) {
  return weapon ? hashName(c.sim.world, weapon) : std::string("nothing");
}

// The live board object nearest to the town's board place.
const SimEntity* boardObject(const ScenarioContext& c, const Vector3& place) {
  const Hash models[] = {gameHash("mp005_p_mp_bountyboard01x"), gameHash("mp005_p_mp_bountyboard02x")};
  const SimEntity* best = nullptr;
  double bestDistance = 0.0;
  for (const auto& [handle, e] : c.sim.world.entities.all) {
    if (e.kind != EntityKind::Object || (e.model != models[0] && e.model != models[1])) continue;
    // Squared distances are enough to find the nearest and save a square root. The height
    // difference counts as well.
    double dx = e.position.x - place.x, dy = e.position.y - place.y, dz = e.position.z - place.z;
    double d = dx * dx + dy * dy + dz * dz;
    // The first candidate is taken whatever its distance, so the starting value of bestDistance
    // does not matter. On a tie the one met first stays.
    if (!best || d < bestDistance) best = &e, bestDistance = d;
  }
  // The limit is squared to match. A board off by 60, 80 and 0 gives 3600 + 6400 = 10000, which is
  // not below 10000, so at exactly 100 units it no longer counts. The pointer leads into the
  // world's entity table and is meant for use at once.
  return best && bestDistance < 100.0 * 100.0 ? best : nullptr;
}

// A handle with the model's name.
std::string entityText(const World& w, Entity e) {
  std::string text = std::to_string(e);
  const SimEntity* s = w.entities.find(e);
  // An entity that is gone still gets its bare handle, so a message can name it.
  if (!s) return text;
  auto name = w.assets.modelNames.find(s->model);
  // The model name registered with the assets goes first; hashName is the fallback for the rest.
  text.append(" (").append(name != w.assets.modelNames.end() ? name->second : hashName(w, s->model)).append(")");
  return text;
}

std::string position(const Vector3& v) {
  char buf[96];
  // Three decimals are finer than the 0.01 that expect-player-at allows, so a miss can be seen in
  // its message. snprintf cuts a text too long for the buffer.
  std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
  return buf;
}

void registerBodyVerbs() {
  addVerb("weapon-in-hand", "weapon-in-hand NAME|none [right|left]  (what the player holds; right by default)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            player(c).weaponInHand[handArg(c, a, 1)] = weaponArg(c, a[0]);
          });
  addVerb("expect-weapon-in-hand", "expect-weapon-in-hand NAME|none [right|left]", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 2);
    Hash held = player(c).weaponInHand[handArg(c, a, 1)];
    // Both sides have gone through the same folding to 0, so "none" and the unarmed weapon's name
    // each match an empty hand.
    if (held != weaponArg(c, a[0])) c.fail("the player holds " + weaponText(c, held));
  });
  addVerb("expect-player", "expect-player visible|hidden", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    bool visible = onOff(c, a[0], "visible", "hidden");
    if (player(c).visible != visible) c.fail(std::string("the player is ") + (visible ? "hidden" : "visible"));
  });
  addVerb("expect-player-at", "expect-player-at X Y Z [HEADING]  (within 0.01, the heading within 0.1)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 3, 4);
            const SimEntity& p = player(c);
            Vector3 want(real(c, a[0]), real(c, a[1]), real(c, a[2]));
            Vector3 d = p.position - want;
            // Each axis is tested alone, so the tolerance is a box and not a sphere.
            bool there = std::fabs(d.x) <= 0.01f && std::fabs(d.y) <= 0.01f && std::fabs(d.z) <= 0.01f;
            // Without HEADING this is true, and the position decides alone.
            bool facing = a.size() < 4 || std::fabs(p.heading() - real(c, a[3])) <= 0.1f;
            if (!there || !facing) {
              char heading[32];
              std::snprintf(heading, sizeof heading, "%.2f", p.heading());
              c.fail("the player stands at " + position(p.position) + " heading " + heading);
            }
          });
  addVerb("expect-control", "expect-control on|off  (whether the player steers the character)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            bool on = onOff(c, a[0], "on", "off");
            if (c.sim.world.player.control != on) c.fail(std::string("player control is ") + (on ? "off" : "on"));
          });
  addVerb("player-ped-state",
          "player-ped-state B|C on|off  (the game's cover states, which the stand-in has no model for: B in cover, C "
          "going into cover; A, on foot, D, an item in hand, and E, dead, follow the world)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            // Other letters are stopped here, so the choice below can take anything but "B" as C.
            // It picks the flag itself, which the assignment then sets.
            if (a[0] != "B" && a[0] != "C") c.bad("B or C: the other states follow the world");
            (a[0] == "B" ? c.sim.world.player.inCover : c.sim.world.player.goingIntoCover) =
                onOff(c, a[1], "on", "off");
          });
  addVerb("saddle-horse",
          "saddle-horse MODEL|none [X Y Z]  (a game horse of that model beside the player, or standing at X Y Z, "
          "which the game gives as the player's saddle horse wherever it is; prints its handle)",
          [](ScenarioContext& c, auto& a) {
            // One or four arguments are allowed but not two or three, which a minimum and a
            // maximum cannot express.
            if (a.size() != 1 && a.size() != 4) c.bad("wrong number of arguments");
            World& w = c.sim.world;
            if (a[0] == "none") {
              if (a.size() > 1) c.bad("none stands nowhere");
              // Handle 0 means no saddle horse. This cuts the link and does not itself remove the
              // ped.
              w.addon.playerLinkedEntity = 0;
              return;
            }
            Vector3 at = a.size() == 4 ? Vector3(real(c, a[1]), real(c, a[2]), real(c, a[3]))
                                       : player(c).position + Vector3(2.0f, 0.0f, 0.0f);
            // Recorded so that messages can show the model by name, as entityText does.
            w.assets.modelNames.emplace(gameHash(a[0]), a[0]);
            w.addon.playerLinkedEntity = w.entities.spawn(EntityKind::Ped, gameHash(a[0]), at, 0.0f, "").handle;
            // The handle is printed because other verbs, such as mount and expect-invincible, take
            // it as ENTITY.
            std::printf("saddle horse: %u\n", w.addon.playerLinkedEntity);
          });
  addVerb("mount", "mount [horse|ENTITY]  (the player gets on his saddle horse, or on that ped)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 1);
            World& w = c.sim.world;
            Entity horse =
                a.empty() || a[0] == "horse" ? w.addon.playerLinkedEntity : static_cast<Entity>(c.number(a[0]));
            // The result is not needed, as putOnMount takes the handle. The call returns a
            // reference, so it cannot hand back a missing ped, and such a case has to come up
            // here.
            player(c);
            if (!putOnMount(w, w.playerPed, horse)) c.fail("no living horse to get on");
          });
  addVerb("dismount", "dismount  (the player gets off his mount and stands beside it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            SimEntity& p = player(c);
            const SimEntity* horse = c.sim.world.entities.find(p.mount);
            // A mount handle that no longer leads to an entity ends here as well, before the
            // horse's position is read.
            if (!horse) c.fail("the player rides nothing");
            // The spot is reckoned from the horse, 1 unit east of it, and not from where the
            // player was last placed.
            p.position = horse->position + Vector3(1.0f, 0.0f, 0.0f);
            p.mount = 0;
          });
  addVerb("expect-on-foot", "expect-on-foot yes|no  (the player is neither mounted nor in a vehicle)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            bool yes = onOff(c, a[0], "yes", "no");
            if (pedOnFoot(c.sim.world, c.sim.world.playerPed) != yes)
              c.fail(std::string("the player is ") + (yes ? "not on foot" : "on foot"));
          });
  addVerb("expect-left-on-player",
          "expect-left-on-player TEXT|nothing  (a line of what the natives left on the player, as the end report "
          "lists it, holds TEXT: \"task: go-to\", \"everyone ignores him\", \"move rate capped\"...; nothing: no line)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            std::vector<std::string> left = leftOnPlayer(c.sim.world);
            std::string all;
            for (const std::string& line : left) {
              // One matching line is enough. "nothing" is a keyword in this verb and is not
              // searched for as text.
              if (a[0] != "nothing" && line.find(a[0]) != std::string::npos) return;
              all += " [" + line + "]";
            }
            // With "nothing" wanted but lines present, control goes on to the failure, which lists
            // all of them.
            if (a[0] == "nothing" && left.empty()) return;
            c.fail("left on the player:" + (all.empty() ? std::string(" nothing") : all));
          });
  addVerb("expect-not-left-on-player",
          "expect-not-left-on-player TEXT  (no line of what is left on the player holds it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            for (const std::string& line : leftOnPlayer(c.sim.world)) {
              // The first line that holds TEXT fails the check. Here "nothing" is ordinary text
              // without a special meaning.
              if (line.find(a[0]) != std::string::npos) c.fail("left on the player: " + line);
            }
          });
  addVerb("expect-invincible",
          "expect-invincible player|horse|ENTITY yes|no  (the game's invincibility, which the developer tools set: "
          "no damage harms it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            const World& w = c.sim.world;
            Entity e = 0;
            if (a[0] == "player") {
              e = w.playerPed;
            } else if (a[0] == "horse") {
              e = w.addon.playerLinkedEntity;
              // Tested apart from the lookup below, so the message says that there is no horse and
              // not that an entity is unknown.
              if (e == 0) c.bad("the player has no saddle horse");
            } else {
              e = static_cast<Entity>(c.number(a[0]));
            }
            const SimEntity* s = w.entities.find(e);
            if (!s) c.bad("no entity " + a[0]);
            bool yes = onOff(c, a[1], "yes", "no");
            if (s->invincible != yes) c.fail(a[0] + (s->invincible ? " is invincible" : " is not invincible"));
          });
  addVerb("stand-before-board", "stand-before-board TOWN [DISTANCE]  (DISTANCE in front of the board object; 1.0)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            Vector3 place;
            // `place` is filled by the call, so it may be read only after the call has returned
            // true.
            if (!c.sim.world.zones.findPlace(a[0], place)) c.bad("no such place: " + a[0]);
            const SimEntity* board = boardObject(c, place);
            // An unknown town is a bad argument, but a missing board is a failed check, since the
            // board is something the scenario expects to find in the world.
            if (!board) c.fail("no board object stands in " + a[0]);
            float distance = a.size() > 1 ? real(c, a[1]) : 1.0f;
            // The front of the board is the side opposite its forward vector, hence the minus. A
            // board at y = 50 with forward (0, 1, 0) and distance 1 puts the player at y = 49. His
            // heading is left as it was.
            player(c).position = board->position - board->forward() * distance;
          });
}

void registerScreenVerbs() {
  addVerb("expect-effect", "expect-effect NAME on|off  (a screen effect playing now)", [](ScenarioContext& c, auto& a) {
    need(c, a, 2, 2);
    bool on = onOff(c, a[1], "on", "off");
    if (effectActive(c.sim.world, a[0]) != on) c.fail("screen effect " + a[0] + " is " + (on ? "off" : "on"));
  });
  addVerb("expect-prompt-group", "expect-prompt-group TITLE [PROMPT...]  (shown in the last frame; each PROMPT in it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 64);
            const ShownPromptGroup* g = shownGroupTitled(c.sim.world, a[0]);
            if (!g) c.fail("no prompt group shown under \"" + a[0] + "\"");
            for (size_t i = 1; i < a.size(); ++i) {
              // Several prompts can share one text, so it is enough that one of them is visible
              // and belongs to this group. Each PROMPT is looked up by itself, and the first one
              // missing ends the check.
              bool inGroup = false;
              for (const PromptState* p : findPrompts(c.sim.world, a[i])) {
                inGroup = inGroup || (p->visible && p->group == g->group);
              }
              if (!inGroup) c.fail("prompt \"" + a[i] + "\" is not shown in the group");
            }
          });
  addVerb("expect-no-prompt-group",
          "expect-no-prompt-group [TITLE]  (none shown in the last frame, or none under TITLE)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 1);
            for (const auto& [group, shown] : c.sim.world.player.groupsShown) {
              // An entry stays in the map with the frame it was last shown in, so its presence
              // alone proves nothing. An older frame means it is no longer on screen and is passed
              // over, as are other titles when TITLE is given.
              if (shown.frame != c.sim.world.clocks.frame || (!a.empty() && shown.title != a[0])) continue;
              c.fail("prompt group shown under \"" + shown.title + "\"");
            }
          });
  addVerb("expect-highlight",
          "expect-highlight MODEL|ENTITY|none  (the one entity the player sees highlighted now, its model or "
          "handle: in the entity mask while the mask is on)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            std::vector<Entity> shown = shownHighlights(w);
            std::string found;
            for (Entity e : shown) found.append(" ").append(entityText(w, e));
            // Nothing is shown in either case, but highlights waiting behind a mask that is off
            // are a different cause, and the message tells them apart.
            if (found.empty()) found = w.player.highlights.empty() ? " none" : " none (the entity mask is off)";
            if (a[0] == "none") {
              if (!shown.empty()) c.fail("highlighted:" + found);
              // Returns before the parsing below, which would take "none" for a model name.
              return;
            }
            char* end = nullptr;
            unsigned long long handle = std::strtoull(a[0].c_str(), &end, 0);
            // A text read to its end, decimal or 0x hex, is a handle; anything else is a model
            // name to be hashed.
            bool byHandle = *end == '\0';
            // Exactly one highlight may be shown: two fail the check even if the wanted one is
            // among them. It also guards front(), which needs a list that is not empty.
            bool match = shown.size() == 1;
            if (match) {
              Entity e = shown.front();
              const SimEntity* s = w.entities.find(e);
              // The handle is compared at its full parsed width, so an oversized number is not cut
              // down to match by chance. By model, the entity must still exist.
              match = byHandle ? e == handle : s && s->model == gameHash(a[0]);
            }
            if (!match) c.fail("highlighted:" + found);
          });
}

}  // namespace

// The one function of this file that can be called from outside; both groups sit in the unnamed
// namespace, so a new group of verbs must be called here to be registered.
void registerPlayerVerbs() {
  registerBodyVerbs();
  registerScreenVerbs();
}

}  // namespace sim
