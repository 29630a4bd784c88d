// Verbs for toasts, cash notices, map blips, prompts, controls and the camera.
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// Shared by the count checks below; what completes the message, as in "3 toasts shown". The
// comparison is signed, so a negative number never matches a size.
void expectCount(const ScenarioContext& c, const std::string& what, size_t found, const std::string& wanted) {
  if (static_cast<int64_t>(found) != c.number(wanted)) c.fail(std::to_string(found) + " " + what);
}

// A colour or other hash: a number, or a name the game hashes.
Hash hashArg(const std::string& word) {
  char* end = nullptr;
  // Base 0 reads the prefix: "0xFF" is 255, "255" is the same, and "010" is octal and gives 8.
  unsigned long long v = std::strtoull(word.c_str(), &end, 0);
  // The whole word must have been read as a number, so "12abc" is hashed as a name. The empty test
  // is needed because strtoull stops at the terminator of an empty word too, which would pass for
  // the number 0.
  if (!word.empty() && *end == '\0') return static_cast<Hash>(v);
  return gameHash(word);
}

// Blips as a scenario names them: by handle, by the name on the map or by the
// sprite's name.
std::vector<Blip> findBlips(const ScenarioContext& c, const std::string& which) {
  std::vector<Blip> found;
  char* end = nullptr;
  unsigned long long handle = std::strtoull(which.c_str(), &end, 0);
  bool byHandle = !which.empty() && *end == '\0';
  for (const auto& [h, b] : c.sim.world.ui.blips) {
    // A word that is a number is compared with handles only, never with names. A blip without a
    // sprite, held as 0, is matched by its name alone.
    if (byHandle ? h == handle : b.name == which || (b.sprite && b.sprite == gameHash(which))) found.push_back(h);
  }
  return found;
}

// Fails instead of returning an empty list, so callers can loop straight away. Visibility is not
// tested, so hidden or disabled prompts are returned as well.
std::vector<PromptState*> promptsOnScreen(ScenarioContext& c, const std::string& target) {
  std::vector<PromptState*> found = findPrompts(c.sim.world, target);
  if (found.empty()) c.fail("no prompt \"" + target + "\"");
  return found;
}

void registerNoticeVerbs() {
  addVerb("expect-toast", "expect-toast TITLE [BODY]  (the last toast shown)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 2);
    auto& toasts = c.sim.world.ui.toasts;
    if (toasts.empty()) c.fail("no toast shown");
    const Toast& t = toasts.back();
    // The title must match in full. The body is compared only when given, so a scenario that
    // leaves it out accepts any body.
    if (t.title != a[0] || (a.size() > 1 && t.body != a[1])) {
      c.fail("the last toast shows \"" + t.title + "\" | \"" + t.body + "\"");
    }
  });
  addVerb("expect-toast-icon", "expect-toast-icon DICT TEXTURE  (the last toast's icon)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            auto& toasts = c.sim.world.ui.toasts;
            if (toasts.empty()) c.fail("no toast shown");
            const Toast& t = toasts.back();
            // The toast holds hashes, so the words are hashed for the comparison, and the stored
            // hashes are turned back into names only for the message.
            if (t.iconDict != gameHash(a[0]) || t.iconTexture != gameHash(a[1])) {
              c.fail("the last toast's icon is " + hashName(c.sim.world, t.iconDict) + "/" +
                     hashName(c.sim.world, t.iconTexture));
            }
          });
  addVerb("expect-toast-count", "expect-toast-count N  (toasts shown so far)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    expectCount(c, "toasts shown", c.sim.world.ui.toasts.size(), a[0]);
  });
  addVerb("expect-cash-notice", "expect-cash-notice AMOUNT [COLOUR]  (the last one: \"$25.00\" COLOR_RED)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            auto& notices = c.sim.world.ui.cashNotices;
            if (notices.empty()) c.fail("no cash notice shown");
            const CashNotice& n = notices.back();
            // The amount is compared as text, so "$25" does not match "$25.00". The colour may be
            // a number or a name, as hashArg takes both.
            if (n.amount != a[0] || (a.size() > 1 && n.colour != hashArg(a[1]))) {
              c.fail("the last cash notice shows " + n.amount + " in " + hashName(c.sim.world, n.colour));
            }
          });
  addVerb("expect-cash-notice-count", "expect-cash-notice-count N", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    expectCount(c, "cash notices shown", c.sim.world.ui.cashNotices.size(), a[0]);
  });
}

void registerBlipVerbs() {
  addVerb("expect-blip", "expect-blip WHICH  (a blip's handle, name or sprite name)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    if (findBlips(c, a[0]).empty()) c.fail("no blip " + a[0] + " on the map");
  });
  addVerb("expect-no-blip", "expect-no-blip WHICH", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    if (!findBlips(c, a[0]).empty()) c.fail("a blip " + a[0] + " is on the map");
  });
  addVerb("expect-blip-count", "expect-blip-count N  (blips on the map)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    expectCount(c, "blips on the map", c.sim.world.ui.blips.size(), a[0]);
  });
  addVerb("game-removes-blip", "game-removes-blip WHICH  (the game drops the blip on its own)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            std::vector<Blip> found = findBlips(c, a[0]);
            if (found.empty()) c.fail("no blip " + a[0] + " on the map");
            // Works on handles collected beforehand, so removing blips does not disturb a walk
            // over the map they are kept in. Every match goes, not just the first.
            for (Blip b : found) gameRemovesBlip(c.sim.world, b);
          });
}

void registerPromptVerbs() {
  addVerb("complete-prompt",
          "complete-prompt TEXT|CONTROL  (a press of the prompt's control in the next frame, which completes it as "
          "its mode allows: a standard prompt at once, or in release mode in the frame after; a hold prompt only "
          "if its hold time is no longer than a frame; a manual mash is mashed full; an auto-fill mash takes scrub)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // One frame of pressing for each prompt that matches, so two prompts with the same
            // text both get the press.
            for (PromptState* p : promptsOnScreen(c, a[0])) playerCompletes(c.sim.world, *p, 1);
          });
  addVerb("hold-prompt",
          "hold-prompt TEXT|CONTROL DURATION  (the prompt's control held that long from the next frame: a hold "
          "prompt completes once its hold time has passed and is reported while the control stays down; a "
          "standard prompt in release mode completes when it is let go)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            // The duration is turned into frames once, before the loop, so all matching prompts
            // are held equally long.
            uint64_t frames = framesFor(c.sim.world, c.durationMs(a[1]));
            for (PromptState* p : promptsOnScreen(c, a[0])) {
              playerCompletes(c.sim.world, *p, static_cast<uint32_t>(frames));
            }
          });
  addVerb("press-control", "press-control CONTROL  (down in the next frame only, up again in the one after)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // Remembers the word behind the hash so that it can be named later. emplace leaves a
            // name already stored for that hash as it is.
            c.sim.world.ui.hashNames.emplace(gameHash(a[0]), a[0]);
            pressControl(c.sim.world, gameHash(a[0]));
          });
  addVerb("hold-control",
          "hold-control CONTROL DURATION  (down from the next frame for that long: every prompt on it sees the "
          "hold, and the game reads the control as pressed in each of those frames)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            c.sim.world.ui.hashNames.emplace(gameHash(a[0]), a[0]);
            World& w = c.sim.world;
            // Starts in the next frame, since the present one has already been counted: from frame
            // 100, a hold of 30 frames covers 101 to 130.
            holdControl(w, gameHash(a[0]), w.clocks.frame + 1, framesFor(w, c.durationMs(a[1])));
          });
  addVerb("expect-prompt-mode",
          "expect-prompt-mode TEXT|CONTROL MODE  (the mode the game took from the prompt's style: \"standard, "
          "completed on release\", \"hold 1 ms\", \"auto-fill mash: 100 ms, 3000 mashes\"...)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            std::string found;
            for (const PromptState* p : promptsOnScreen(c, a[0])) {
              std::string mode = promptModeText(c.sim.world, *p);
              // One matching prompt is enough. The modes of the others are gathered as the loop
              // goes, so a failure lists all that were found.
              if (mode == a[1]) return;
              found += " \"" + mode + "\"";
            }
            c.fail("prompt \"" + a[0] + "\" is in" + found);
          });
  addVerb("expect-prompt", "expect-prompt TEXT|CONTROL [shown|hidden]", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 2);
    std::vector<PromptState*> found = findPrompts(c.sim.world, a[0]);
    if (found.empty()) c.fail("no prompt \"" + a[0] + "\"");
    // With no second argument the prompt only has to exist, shown or not.
    if (a.size() == 1) return;
    if (a[1] != "shown" && a[1] != "hidden") c.bad("shown or hidden");
    bool shown = a[1] == "shown";
    for (const PromptState* p : found) {
      // Shown means visible and enabled together, so a prompt that is visible but disabled counts
      // as hidden. Any one match passes: with one of each kind under the same text, both "shown"
      // and "hidden" hold.
      if ((p->visible && p->enabled) == shown) return;
    }
    c.fail("prompt \"" + a[0] + "\" is not " + a[1]);
  });
  addVerb("expect-no-prompt", "expect-no-prompt TEXT|CONTROL  (none made and not deleted)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // A hidden or disabled prompt still exists and fails this; use expect-prompt with
            // hidden for that case.
            if (!findPrompts(c.sim.world, a[0]).empty()) c.fail("a prompt \"" + a[0] + "\" exists");
          });
  addVerb("expect-prompt-count", "expect-prompt-count N  (prompts made and not deleted)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            size_t n = 0;
            // Deleted prompts stay in the map with a mark, so its size would be too high: five
            // entries with two deleted count as three.
            for (const auto& [h, p] : c.sim.world.ui.prompts) n += p.deleted ? 0 : 1;
            expectCount(c, "prompts held", n, a[0]);
          });
  addVerb("entity-prompt-group", "entity-prompt-group ENTITY GROUP  (ENTITY: player or a handle; 0 for none)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            Entity e = a[0] == "player" ? c.sim.world.playerPed : static_cast<Entity>(c.number(a[0]));
            // Group 0 is stored like any other and the entry is kept. The handle is not checked
            // against the entities.
            c.sim.world.ui.entityPromptGroups[e] = static_cast<uint32_t>(c.number(a[1]));
          });
}

void registerCameraVerbs() {
  addVerb("expect-view", "expect-view scripted|gameplay  (the camera the player looks through)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            if (a[0] != "scripted" && a[0] != "gameplay") c.bad("scripted or gameplay");
            // viewCamera gives null when no scripted camera is being looked through, which is what
            // gameplay means here.
            bool scripted = viewCamera(c.sim.world) != nullptr;
            if (scripted != (a[0] == "scripted"))
              c.fail(std::string("the view is the ") + (scripted ? "scripted" : "gameplay") + " camera");
          });
  addVerb("expect-camera-count", "expect-camera-count N  (scripted cameras held)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // Counts the cameras held, whether or not one of them is in view, so it can be above 0 while
    // expect-view gameplay passes.
    expectCount(c, "scripted cameras held", c.sim.world.ui.cameras.size(), a[0]);
  });
}

}  // namespace

// Gathers the four groups for callers outside the file; a group not called here would leave its
// verbs unknown to scenarios.
void registerUiVerbs() {
  registerNoticeVerbs();
  registerBlipVerbs();
  registerPromptVerbs();
  registerCameraVerbs();
}

}  // namespace sim
