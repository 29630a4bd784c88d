/*
 * Runs the text, notification and cash notice functions against a simulated game and checks what
 * its world recorded. Drawing tests work inside asScript: draw calls belong to the frame in
 * progress, scriptWait ends it, and hud.drawnLastFrame then holds the rendered texts.
 * Notifications take two steps, queueNotification to fill the pending one and flushUiMessages to
 * post it. The world is shared through game(), and toasts, notices and call counts grow in it, so
 * tests compare them with a count taken beforehand.
 */
#include "toolkit/UiText.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/Executable.h"
#include "frame/Globals.h"
#include "frame/MainLoop.h"
#include "platform/Natives.h"
#include "sim/FixedArgs.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// Runs `body` as the plugin's script would, one pass per frame.
void asScript(std::function<void()> body) { ASSERT_TRUE(sim::runOnScriptThread(game(), std::move(body), 60000)); }

// A texture dictionary in the given state: loaded already, loading some
// frames after its first request, or never loading.
void dictionary(const std::string& name, int32_t delayFrames, bool loadedNow, bool never = false) {
  // Assigning a fresh Loadable drops what an earlier use of the same name left behind. A
  // dictionary to be loaded now is marked as requested at frame 0, and callers pair that with a
  // delay of 0, so it is ready without a new request.
  sim::Loadable& d = world().assets.textureDicts[name];
  d = sim::Loadable{};
  d.delayFrames = delayFrames;
  d.never = never;
  if (loadedNow) {
    d.requested = true;
    d.requestFrame = 0;
  }
}

// Builds the expected markup independently of drawText. The opening tag takes 30 characters plus
// the face, so 35 for "$body", and the closing tag takes 7.
std::string markup(const char* face, const std::string& text) {
  return std::string("<FONT FACE='") + face + "' COLOR='#ffffff'>" + text + "</FONT>";
}

const std::vector<sim::Toast>& toasts() { return world().ui.toasts; }

TEST(UiTextTest, DrawnTextIsComposedWithItsFontAndStyle) {
  // drawText is given a place, colour and scale of the test's own.
  sim::FixedArgsOff anyColour(SET_TEXT_COLOUR), anyScale(SET_TEXT_SCALE), anyCentring(SET_TEXT_CENTRE),
      anyPlace(DRAW_TEXT);
  asScript([] {
    flushUiMessages();
    drawText("Hello ~COLOR_YELLOW~there", 0.25f, 0.5f, 10, 20, 30, 40, true, 0.3f, 0.4f, "$body");
    // The hud keeps the style last set, so it is read straight after each draw: drawDebugNumber
    // must replace the centring, scale and colour that drawText left, not inherit them.
    auto& hud = world().hud;
    EXPECT_EQ(hud.colour[0], 10);
    EXPECT_EQ(hud.colour[3], 40);
    EXPECT_FLOAT_EQ(hud.scale[0], 0.3f);
    EXPECT_FLOAT_EQ(hud.scale[1], 0.4f);
    EXPECT_TRUE(hud.centred);
    drawDebugNumber(-42);
    EXPECT_FALSE(hud.centred);
    EXPECT_FLOAT_EQ(hud.scale[0], 0.7f);
    EXPECT_EQ(hud.colour[0], 255);
    drawDebugString(std::string("debug line"));
    scriptWait(0);
    auto& drawn = world().hud.drawnLastFrame;
    // A failed ASSERT returns from the lambda only. That protects the indexing below, but
    // statements after asScript in a test still run.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].text, markup("$body", "Hello ~COLOR_YELLOW~there"));
    EXPECT_FLOAT_EQ(drawn[0].x, 0.25f);
    EXPECT_FLOAT_EQ(drawn[0].y, 0.5f);
    EXPECT_EQ(drawn[1].text, markup("$title", "-42"));
    EXPECT_FLOAT_EQ(drawn[1].x, 0.0f);
    EXPECT_FLOAT_EQ(drawn[1].y, 0.0f);
    EXPECT_EQ(drawn[2].text, markup("$title", "debug line"));
  });
}

TEST(UiTextTest, ALongTextIsCutButKeepsItsClosingTag) {
  asScript([] {
    flushUiMessages();
    std::string text(1000, 'w');
    drawText(text.c_str(), 0.0f, 0.0f, 255, 255, 255, 255, false, 0.3f, 0.3f, "$body");
    scriptWait(0);
    ASSERT_EQ(world().hud.drawnLastFrame.size(), 1u);
    const std::string& drawn = world().hud.drawnLastFrame[0].text;
    // The 511 characters are 35 of opening tag, 469 of the thousand letters and 7 of closing tag:
    // the text gives way, never the markup.
    EXPECT_EQ(drawn.size(), 511u);
    EXPECT_EQ(drawn.rfind("</FONT>"), drawn.size() - 7);
    EXPECT_EQ(drawn.find(markup("$body", "").substr(0, 35)), 0u);
  });
}

// The game reads the characters when it renders the frame; the caller's own
// buffer may change or go in the meantime.
TEST(UiTextTest, DrawnTextOutlivesTheCallersBuffer) {
  sim::FixedArgsOff anyPlace(DRAW_TEXT);
  asScript([] {
    flushUiMessages();
    char line[32];
    std::snprintf(line, sizeof line, "first");
    drawText(line, 0.1f, 0.1f, 255, 255, 255, 255, false, 0.3f, 0.3f, "$body");
    // Overwriting the buffer between the draw and the end of the frame exposes a kept pointer,
    // which would render "second". The temporary below tests the same for a string destroyed
    // before the frame ends.
    std::snprintf(line, sizeof line, "second");
    drawDebugString(std::string("a temporary"));
    scriptWait(0);
    auto& drawn = world().hud.drawnLastFrame;
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].text, markup("$body", "first"));
    EXPECT_EQ(drawn[1].text, markup("$title", "a temporary"));
  });
}

// The stand-in itself must notice a drawn text whose characters change before
// the frame is rendered, or the test above proves nothing.
TEST(UiTextTest, StandInRendersWhatTheCharactersHoldAtTheEndOfTheFrame) {
  uint32_t changedBefore = world().ui.drawsChangedBeforeRender;
  asScript([] {
    char line[16] = "before";
    // These direct calls bypass drawText and hand over the address of line itself, so the
    // overwrite below must reach the rendered text and raise the count of changed draws by one.
    const char* value = CREATE_TEXT_STRING(10, "LITERAL_STRING", static_cast<const char*>(line));
    DRAW_TEXT(CREATE_TEXT_STRING(42, "COLOR_STRING", 0, value), 0.0f, 0.0f);
    std::snprintf(line, sizeof line, "after");
    scriptWait(0);
    auto& drawn = world().hud.drawnLastFrame;
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "after");
  });
  EXPECT_EQ(world().ui.drawsChangedBeforeRender, changedBefore + 1);
}

// The debug log draws dozens of lines in every pass, for as long as it is
// open: each pass's texts stay right and nothing piles up.
TEST(UiTextTest, ManyLinesInManyPassesAllRenderRight) {
  uint32_t changedBefore = world().ui.drawsChangedBeforeRender;
  asScript([] {
    for (int pass = 0; pass < 6; ++pass) {
      flushUiMessages();
      // Passes alternate between 35 and 110 lines, so a short pass follows a long one: a text left
      // over from the long pass would show up as a wrong count or a wrong line.
      const int lines = pass % 2 ? 110 : 35;
      for (int i = 0; i < lines; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "pass %d line %d", pass, i);
        drawText(line, 0.6f, 0.01f * i, 0, 255, 0, 200, false, 0.3f, 0.3f, "$body");
      }
      scriptWait(0);
      auto& drawn = world().hud.drawnLastFrame;
      ASSERT_EQ(drawn.size(), static_cast<size_t>(lines));
      for (int i = 0; i < lines; ++i) {
        EXPECT_EQ(drawn[i].text, markup("$body", "pass " + std::to_string(pass) + " line " + std::to_string(i)));
      }
    }
  });
  EXPECT_EQ(world().ui.drawsChangedBeforeRender, changedBefore);
}

// Texts from the language file are data: a "%" in them is shown, never read
// as a format.
TEST(UiTextTest, PercentSignsInTextsShowAsTheyAre) {
  sim::FixedArgsOff anyScale(SET_TEXT_SCALE);
  const char* text = "100% sure: %s %d %n %%";
  asScript([text] {
    flushUiMessages();
    // The face is "%s" as well, so a placeholder stands in a value ahead of the text. If filled-in
    // values were scanned again, the text would land in the face.
    drawText(text, 0.0f, 0.0f, 255, 255, 255, 255, false, 0.5f, 0.5f, "%s");
    showObjective(text);
    scriptWait(0);
    ASSERT_EQ(world().hud.drawnLastFrame.size(), 1u);
    EXPECT_EQ(world().hud.drawnLastFrame[0].text, markup("%s", text));
  });
  EXPECT_EQ(world().hud.objectives.back(), text);
}

TEST(UiTextTest, ObjectiveLineShowsTheText) {
  // One showObjective must reach this native exactly once.
  uint64_t steps = game().callCount(OBJECTIVE_TEXT_STEP_3.hash);
  showObjective("Go to the ~COLOR_YELLOW~wagon");
  EXPECT_EQ(world().hud.objectives.back(), "Go to the ~COLOR_YELLOW~wagon");
  EXPECT_EQ(game().callCount(OBJECTIVE_TEXT_STEP_3.hash), steps + 1);
}

// What queueing leaves for the next pass to post.
struct QueueCase {
  const char* what;
  std::vector<std::vector<std::string>> queued;  // title, body, dict, texture
  // When false, the four expected texts below are not looked at.
  bool posted;
  std::string title, body, dict, texture;
};

// Covers the single pending slot: a later call overwrites an earlier one, even with an empty
// title, which then leaves nothing to post. Titles, bodies and texture names keep at most 99
// characters.
TEST(UiTextTest, QueuedNotificationIsPostedCutToItsBuffers) {
  dictionary("toast_icons", 0, true);
  std::string long150(150, 'b');
  std::string long120(120, 't');
  const QueueCase cases[] = {
      {"one toast",
       {{"Payment", "You earned $25", "toast_icons", "tick"}},
       true,
       "Payment",
       "You earned $25",
       "toast_icons",
       "tick"},
      {"the second of two replaces the first",
       {{"First", "one", "toast_icons", "a"}, {"Second", "two", "toast_icons", "b"}},
       true,
       "Second",
       "two",
       "toast_icons",
       "b"},
      {"an empty title posts nothing", {{"", "body", "toast_icons", "a"}}, false, "", "", "", ""},
      {"an empty title replaces a pending toast",
       {{"First", "one", "toast_icons", "a"}, {"", "two", "toast_icons", "b"}},
       false,
       "",
       "",
       "",
       ""},
      {"an empty body is posted", {{"Title", "", "toast_icons", "a"}}, true, "Title", "", "toast_icons", "a"},
      {"a body of 150 characters posts 99",
       {{"Title", long150, "toast_icons", "a"}},
       true,
       "Title",
       long150.substr(0, 99),
       "toast_icons",
       "a"},
      {"every text is cut",
       {{long120, "x", "toast_icons", long120}},
       true,
       long120.substr(0, 99),
       "x",
       "toast_icons",
       long120.substr(0, 99)},
      {"percent signs stay",
       {{"50%", "%s earned %d%%", "toast_icons", "a"}},
       true,
       "50%",
       "%s earned %d%%",
       "toast_icons",
       "a"},
  };
  for (const QueueCase& c : cases) {
    size_t before = toasts().size();
    asScript([&c] {
      for (const auto& q : c.queued) queueNotification(q[0].c_str(), q[1].c_str(), q[2].c_str(), q[3].c_str(), 5000);
      flushUiMessages();
    });
    ASSERT_EQ(toasts().size(), before + (c.posted ? 1 : 0)) << c.what;
    if (!c.posted) continue;
    const sim::Toast& t = toasts().back();
    EXPECT_EQ(t.title, c.title) << c.what;
    EXPECT_EQ(t.body, c.body) << c.what;
    EXPECT_EQ(t.iconDict, sim::gameHash(c.dict)) << c.what;
    // The toast carries hashes, so a cut shows only as a different hash: the name of 120
    // characters must hash as its first 99.
    EXPECT_EQ(t.iconTexture, sim::gameHash(c.texture)) << c.what;
    EXPECT_EQ(t.durationMs, 5000u) << c.what;
    // Posting empties the queue.
    asScript([] { flushUiMessages(); });
    EXPECT_EQ(toasts().size(), before + 1) << c.what;
  }
}

TEST(UiTextTest, QueueingKeepsNoReferenceToTheCallersTexts) {
  sim::FixedArgsOff anyDuration(SHOW_ICON_TOAST);
  dictionary("toast_icons", 0, true);
  size_t before = toasts().size();
  asScript([] {
    std::string title = "Paid";
    std::string body = "You earned $12";
    queueNotification(title.c_str(), body.c_str(), "toast_icons", "tick", 3000);
    // Both strings change after queueing and before posting, so a kept pointer would post the
    // wrong title or body.
    title.assign("changed");
    body.clear();
    flushUiMessages();
  });
  ASSERT_EQ(toasts().size(), before + 1);
  EXPECT_EQ(toasts().back().title, "Paid");
  EXPECT_EQ(toasts().back().body, "You earned $12");
}

// Queues a single notification on its first run. Without the armed flag each pass would queue
// another, and the third pass would no longer show that posting happens once.
struct Queuer : Executable {
  bool armed = true;
  void execute() override {
    if (!armed) return;
    armed = false;
    queueNotification("Job done", "Collect your pay", "toast_icons", "tick", 5000);
  }
};

// Records how many toasts were up when it ran.
struct Observer : Executable {
  std::vector<size_t> seen;
  void execute() override { seen.push_back(toasts().size()); }
};

TEST(UiTextTest, NotificationQueuedInAPassIsPostedFirstInTheNext) {
  dictionary("toast_icons", 0, true);
  Queuer queuer;
  Observer observer;
  size_t before = toasts().size();
  uint64_t firstFrame = 0;
  asScript([&] {
    // The queuer runs before the observer, so the unchanged count in the first pass proves that
    // queueing alone posts nothing. The higher count in the second proves that runPass posts
    // before it runs the executables.
    executables = {&queuer, &observer};
    firstFrame = world().clocks.frame;
    runPass();
    scriptWait(0);
    runPass();
    scriptWait(0);
    runPass();
    // The global list points at locals of this test and must be emptied before they go out of
    // scope.
    executables.clear();
  });
  ASSERT_EQ(observer.seen.size(), 3u);
  EXPECT_EQ(observer.seen[0], before);
  EXPECT_EQ(observer.seen[1], before + 1);  // before anything else of the pass ran
  EXPECT_EQ(observer.seen[2], before + 1);
  ASSERT_EQ(toasts().size(), before + 1);
  EXPECT_EQ(toasts().back().frame, firstFrame + 1);
  EXPECT_EQ(toasts().back().title, "Job done");
}

struct IconCase {
  const char* what;
  const char* dict;
  int32_t delayFrames;
  bool loadedNow;
  bool never;
  uint64_t requests;
  uint32_t minWaitMs, maxWaitMs;
  bool iconShown;
};

TEST(UiTextTest, NotificationWaitsForItsIconDictionaryThenPostsAllTheSame) {
  sim::FixedArgsOff anyDuration(SHOW_ICON_TOAST);
  // At 33 ms a frame, a wait of 100 ms takes four frames, or 132 ms. The slow dictionary needs six
  // frames, hence two waits and 264 ms; twenty waits make 2640 ms, inside the limit of 2700.
  world().clocks.frameTimeMs = 33;
  const IconCase cases[] = {
      {"already loaded: no request, no wait", "icons_loaded", 0, true, false, 0, 0, 0, true},
      {"loads after a few frames", "icons_slow", 6, false, false, 2, 200, 300, true},
      {"never loads: 20 tries of 100 ms", "icons_never", 0, false, true, 20, 2000, 2700, false},
      {"no dictionary named: nothing to wait for", "", 0, false, true, 0, 0, 0, false},
  };
  for (const IconCase& c : cases) {
    if (*c.dict) dictionary(c.dict, c.delayFrames, c.loadedNow, c.never);
    uint64_t requests = game().callCount(REQUEST_TEXTURE_DICT.hash);
    size_t before = toasts().size();
    uint32_t waited = 0;
    asScript([&] {
      queueNotification("Title", "Body", c.dict, "icon", 4000);
      // Taken after queueing, so the difference measures only the time flushUiMessages spends
      // waiting for the dictionary.
      uint32_t start = world().clocks.gameTimer;
      flushUiMessages();
      waited = world().clocks.gameTimer - start;
    });
    // Removes an entry under the empty name, should the run have created one, so that it does not
    // stay in the shared world.
    world().assets.textureDicts.erase("");
    EXPECT_EQ(game().callCount(REQUEST_TEXTURE_DICT.hash) - requests, c.requests) << c.what;
    EXPECT_GE(waited, c.minWaitMs) << c.what;
    EXPECT_LE(waited, c.maxWaitMs) << c.what;
    // The toast is posted even when the dictionary never loads; only iconLoaded tells the two
    // outcomes apart.
    ASSERT_EQ(toasts().size(), before + 1) << c.what;
    EXPECT_EQ(toasts().back().iconLoaded, c.iconShown) << c.what;
  }
}

struct CashCase {
  const char* what;
  int32_t cents;
  const char* amount;
  Hash colour;
};

// The amount never carries a minus sign, so colour alone marks a loss, and zero counts as white.
// INT32_MIN has no positive counterpart in 32 bits: its notice shows 2147483647 cents, one less
// than the real loss.
TEST(UiTextTest, CashNoticeShowsTheAmountInTheColourOfGainOrLoss) {
  const Hash white = 0x067FA8F3;
  const Hash red = sim::gameHash("COLOR_RED");
  const CashCase cases[] = {
      {"a gain", 2500, "$25.00", white}, {"a loss shows its amount in red", -2500, "$25.00", red},
      {"cents", 1999, "$19.99", white},  {"a loss of cents", -7, "$0.07", red},
      {"nothing", 0, "$0.00", white},    {"the largest loss", INT32_MIN, "$21474836.47", red},
  };
  auto& notices = world().ui.cashNotices;
  for (const CashCase& c : cases) {
    size_t before = notices.size();
    showCashNotice(c.cents, 1000);
    ASSERT_EQ(notices.size(), before + 1) << c.what;
    EXPECT_EQ(notices.back().amount, c.amount) << c.what;
    EXPECT_EQ(notices.back().colour, c.colour) << c.what;
    EXPECT_EQ(notices.back().durationMs, 1000u) << c.what;
  }
}

}  // namespace
