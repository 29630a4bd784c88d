// Verbs for the event queues: events that other scripts and the game post,
// and checks of the script events the plugins posted.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// A payload word: a number (negative, decimal or 0x hex) or a name, which is
// hashed as the game hashes it.
uint32_t eventWord(ScenarioContext& c, const std::string& text) {
  // Base 0 lets strtoll pick the base from the text: "0x10" is 16 and "010" is octal 8. A text
  // counts as a number when it is read to its very end, so "12abc" is hashed as a name and not cut
  // down to 12.
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 0);
  if (!text.empty() && *end == '\0') {
    // The range spans the signed and the unsigned 32-bit numbers, so -1 and 4294967295 both give
    // the word 0xFFFFFFFF, while 4294967296 is refused. A number too large for strtoll comes back
    // as its limit, which falls outside the range too.
    if (v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) c.bad("not a 32-bit word: " + text);
    return static_cast<uint32_t>(v);
  }
  Hash h = gameHash(text);
  // A hash cannot be turned back into its text, so the pair is kept here. emplace leaves an entry
  // that already has this hash as it is.
  c.sim.world.events.names.emplace(h, text);
  return h;
}

// `from` skips the verb's own leading arguments. With nothing after them the result is empty,
// which callers treat as a payload without further words.
std::vector<uint32_t> eventWords(ScenarioContext& c, const std::vector<std::string>& a, size_t from) {
  std::vector<uint32_t> words;
  for (size_t i = from; i < a.size(); ++i) words.push_back(eventWord(c, a[i]));
  return words;
}

// The event is taken by value, so the stamp goes on a copy. The sender set here is the mark by
// which postedByPlugin leaves out events a scenario made up.
GameEvent fromScenario(ScenarioContext& c, GameEvent e) {
  e.sender = "scenario";
  e.frame = c.sim.world.clocks.frame;
  return e;
}

// A script event on queue 1 that a plugin posted (the test thread counts as
// the plugin's code), as opposed to one a scenario made up.
bool postedByPlugin(const GameEvent& e, Hash name) {
  return e.sender != "scenario" && e.queue == 1 && e.type == gameHash("EVENT_NETWORK_SCRIPT_EVENT") &&
         e.word(0) == name;
}

// Lists the matching posts for a failure message, one per indented line. The leading space of "
// none" lets it follow the caller's colon directly.
std::string pluginPosts(const EventWorld& ev, Hash name) {
  std::string out;
  for (const GameEvent& e : ev.posted) {
    if (postedByPlugin(e, name)) out += "\n    " + describeEvent(ev, e);
  }
  return out.empty() ? " none" : out;
}

}  // namespace

void registerEventVerbs() {
  addVerb("post-event", "post-event NAME WORD...  (another script's event on queue 1; a WORD not a number is hashed)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            c.sim.world.events.deliver(fromScenario(c, otherScriptEvent(a[0], eventWords(c, a, 1))));
            // The event's name does not pass through eventWord, which records names as it hashes
            // them, so it is recorded here.
            c.sim.world.events.names.emplace(gameHash(a[0]), a[0]);
          });
  addVerb("flood-events",
          "flood-events N [NAME]  (another script posts N events of NAME in every frame from now on, each with the "
          "next number from 100000; 0 stops; NAME one no plugin reads unless given)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            int64_t n = c.number(a[0]);
            // The check comes before the cast below, so the count fits 32 bits.
            if (n < 0 || n > 100000) c.bad("N from 0 to 100000");
            EventWorld& ev = c.sim.world.events;
            ev.floodPerFrame = static_cast<int32_t>(n);
            // Each call sets the name along with the count: a call without NAME goes back to the
            // default, even if an earlier flood had another name.
            ev.floodName = a.size() > 1 ? a[1] : "OTHER_SCRIPT_NOTICE";
            ev.names.emplace(gameHash(ev.floodName), ev.floodName);
          });
  addVerb("post-short-event", "post-short-event BYTES NAME WORD...  (only the first BYTES bytes of the payload)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2);
            GameEvent e = otherScriptEvent(a[1], eventWords(c, a, 2));
            int64_t bytes = c.number(a[0]);
            // A word takes 4 bytes, so an event of three words allows 0 to 12. The negative case
            // is tested first, because the cast to size_t would turn it into a huge number.
            if (bytes < 0 || static_cast<size_t>(bytes) > e.wordCount() * 4) c.bad("BYTES beyond the payload");
            // The bound above means this can shorten the payload but not extend it. The cut may
            // fall inside a word: 6 bytes of 12 leave one whole word and half of the next.
            e.data.resize(static_cast<size_t>(bytes));
            c.sim.world.events.deliver(fromScenario(c, e));
            c.sim.world.events.names.emplace(gameHash(a[1]), a[1]);
          });
  addVerb("post-unreadable-event", "post-unreadable-event NAME WORD...  (a script event whose data the game refuses)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            GameEvent e = otherScriptEvent(a[0], eventWords(c, a, 1));
            // The event is built just as for post-event, payload included; this flag is the one
            // difference.
            e.readable = false;
            c.sim.world.events.deliver(fromScenario(c, e));
            c.sim.world.events.names.emplace(gameHash(a[0]), a[0]);
          });
  addVerb(
      "post-game-event", "post-game-event QUEUE TYPE WORD...  (TYPE a name or a number; a WORD per 8-byte cell)",
      [](ScenarioContext& c, auto& a) {
        need(c, a, 2);
        int64_t queue = c.number(a[0]);
        if (!EventWorld::validQueue(static_cast<int32_t>(queue))) c.bad("the game has event queues 0 and 1");
        // TYPE goes through eventWord, so it may be a number or a name, and a name is recorded
        // there. That is why this verb has no emplace of its own.
        Hash type = eventWord(c, a[1]);
        c.sim.world.events.deliver(fromScenario(c, gameEvent(static_cast<int32_t>(queue), type, eventWords(c, a, 2))));
      });

  addVerb("expect-event", "expect-event NAME WORD...  (a plugin posted NAME with these leading words)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1);
            Hash name = gameHash(a[0]);
            std::vector<uint32_t> words = eventWords(c, a, 1);
            const EventWorld& ev = c.sim.world.events;
            for (const GameEvent& e : ev.posted) {
              if (!postedByPlugin(e, name)) continue;
              bool same = true;
              // Word 0 holds the event's name, so the given words start at word 1: with "5 7",
              // word 1 must be 5 and word 2 must be 7. Further words in the event are ignored, and
              // with no WORD given the first post of that name passes.
              for (size_t i = 0; i < words.size(); ++i) same = same && e.word(i + 1) == words[i];
              if (same) return;
            }
            c.fail("no " + a[0] + " with these words; posted:" + pluginPosts(ev, name));
          });
  addVerb("expect-no-event", "expect-no-event NAME  (no plugin posted NAME)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    Hash name = gameHash(a[0]);
    const EventWorld& ev = c.sim.world.events;
    // The search covers everything in the posted list, whatever its frame, so an early post still
    // fails a check made much later.
    if (std::any_of(ev.posted.begin(), ev.posted.end(), [&](const GameEvent& e) { return postedByPlugin(e, name); })) {
      c.fail(a[0] + " posted:" + pluginPosts(ev, name));
    }
  });
  addVerb("expect-event-count", "expect-event-count NAME N  (plugin posts of NAME so far)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            Hash name = gameHash(a[0]);
            const EventWorld& ev = c.sim.world.events;
            // Repeated posts with the same words count separately, and the words themselves play
            // no part.
            auto n = std::count_if(ev.posted.begin(), ev.posted.end(),
                                   [&](const GameEvent& e) { return postedByPlugin(e, name); });
            if (n != c.number(a[1])) c.fail(a[0] + " posted " + std::to_string(n) + " times:" + pluginPosts(ev, name));
          });
}

}  // namespace sim
