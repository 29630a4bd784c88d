#include "toolkit/Prompt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Natives.h"
#include "sim/FixedArgs.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

void asScript(std::function<void()> body) { ASSERT_TRUE(sim::runOnScriptThread(game(), std::move(body), 60000)); }

sim::PromptState& inGame(const Prompt& p) { return world().ui.prompts.at(p.getHandle()); }

uint64_t completionCalls() {
  return game().callCount(PROMPT_STYLE_A_COMPLETED.hash) + game().callCount(PROMPT_STYLE_B_COMPLETED.hash) +
         game().callCount(PROMPT_STYLE_D_COMPLETED.hash);
}

std::vector<std::string> callsSince(size_t mark) {
  std::vector<std::string> names;
  for (size_t i = mark; i < game().journal.size(); ++i) names.push_back(sim::nativeName(game().journal[i].hash));
  return names;
}

const Hash contextX = sim::gameHash("INPUT_CONTEXT_X");

struct CreateCase {
  int32_t mode;
  const char* styleNative;  // null: none
  const char* gameMode;     // the mode the game takes from the style's arguments
};

TEST(PromptTest, CreationSetsControlTextStyleAndAttributeThenHidesIt) {
  const CreateCase cases[] = {
      {0, "PROMPT_SET_STYLE_A", "standard, completed on release"},
      {1, "PROMPT_SET_STYLE_B", "hold 1 ms"},
      {2, "PROMPT_SET_STYLE_B", "hold 1 ms"},
      {3, "PROMPT_SET_STYLE_C", "standardized hold 0x00000001"},
      {4, "PROMPT_SET_STYLE_D", "manual mash"},
      {5, "PROMPT_SET_STYLE_C", "standardized hold 0x00000001"},
      {6, nullptr, "no mode"},
      {-1, nullptr, "no mode"},
  };
  for (const CreateCase& c : cases) {
    size_t mark = game().journal.size();
    Prompt p("Inspect ~COLOR_YELLOW~board", contextX, c.mode);
    std::vector<std::string> expected = {"PROMPT_BEGIN_CREATE", "PROMPT_SET_CONTROL", "CREATE_TEXT_STRING",
                                         "PROMPT_SET_TEXT", "SET_PROMPT_GROUP"};
    if (c.styleNative) expected.push_back(c.styleNative);
    for (const char* n : {"PROMPT_SET_ATTRIBUTE", "PROMPT_END_CREATE", "PROMPT_SET_ENABLED", "PROMPT_SET_VISIBLE"}) {
      expected.push_back(n);
    }
    EXPECT_EQ(callsSince(mark), expected) << "mode " << c.mode;
    const sim::PromptState& s = inGame(p);
    EXPECT_TRUE(s.created);
    EXPECT_EQ(s.control, contextX);
    EXPECT_EQ(s.text, "Inspect ~COLOR_YELLOW~board");
    EXPECT_EQ(sim::promptModeText(world(), s), c.gameMode) << "mode " << c.mode;
    EXPECT_EQ(s.attributes.count(18) ? s.attributes.at(18) : -1, 1) << "mode " << c.mode;
    EXPECT_EQ(s.group, 0u);
    EXPECT_FALSE(s.enabled);
    EXPECT_FALSE(s.visible);
    EXPECT_TRUE(p.isEnabled());
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.getAttachedEntity(), 0u);
    p.destroy();
  }
  Prompt plain("Talk", contextX);
  EXPECT_EQ(plain.getMode(), 0);
  plain.destroy();
}

struct ModeCase {
  int32_t mode;
  std::vector<bool> passes;  // isCompleted in the passes of a 3-frame completion and one after
};

// The player holds the prompt's control for three frames, or mashes a mash
// prompt for as long, and the game reports it as the prompt's mode says.
TEST(PromptTest, EachModeReportsACompletionAsItsTestSays) {
  const ModeCase cases[] = {
      {0, {false, false, false, true}},   // release mode: once, when the control is let go
      {1, {true, true, true, false}},     // every frame the game reports the hold
      {2, {true, false, false, false}},   // latched: once per hold
      {3, {true, false, false, false}},   // latched
      {4, {true, true, true, false}},     // the mash test as it is
      {5, {true, false, false, false}},   // latched
      {7, {false, false, false, false}},  // no style: never
  };
  for (const ModeCase& c : cases) {
    std::vector<bool> seen;
    uint64_t callsBefore = completionCalls();
    asScript([&] {
      Prompt p("Collect", contextX, c.mode);
      p.show();
      scriptWait(0);
      sim::playerCompletes(world(), inGame(p), 3);
      for (size_t i = 0; i < c.passes.size(); ++i) {
        scriptWait(0);
        p.show();
        seen.push_back(p.isCompleted());
      }
      p.destroy();
    });
    EXPECT_EQ(seen, c.passes) << "mode " << c.mode;
    // A mode without a test never asks the game.
    EXPECT_EQ(completionCalls() > callsBefore, c.mode <= 5) << "mode " << c.mode;
  }
}

TEST(PromptTest, LatchedModeCompletesAgainOnlyAfterAPassWithoutTheHold) {
  std::vector<bool> seen;
  asScript([&] {
    Prompt p("Inspect", contextX, 2);
    p.show();
    scriptWait(0);
    auto pass = [&] {
      scriptWait(0);
      p.show();
      seen.push_back(p.isCompleted());
    };
    sim::playerCompletes(world(), inGame(p), 3);
    pass();
    pass();
    // Held on without a break: still the same completion.
    sim::playerCompletes(world(), inGame(p), 2);
    pass();
    pass();
    pass();  // released: the latch clears
    sim::playerCompletes(world(), inGame(p), 1);
    pass();
    p.destroy();
  });
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false, false, false, true}));
}

TEST(PromptTest, LatchedModeFollowsTheStyleDTestWhileNoHoldIsReported) {
  std::vector<bool> seen;
  bool latchClear = false;
  asScript([&] {
    Prompt p("Inspect", contextX, 2);
    p.show();
    scriptWait(0);
    sim::reportMash(world(), inGame(p), 2);
    for (int i = 0; i < 3; ++i) {
      scriptWait(0);
      seen.push_back(p.isCompleted());
    }
    // The latch stayed clear: the next hold counts at once.
    sim::playerCompletes(world(), inGame(p), 1);
    scriptWait(0);
    latchClear = p.isCompleted();
    p.destroy();
  });
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(latchClear);
}

struct ShownCase {
  const char* what;
  bool shownBefore;  // at the end of the frame before the press
  bool enabled;
  bool shownInPass;
  bool completes;
  bool asksTheGame;
};

// A hold prompt of 1 ms, which the game reports in the frame of the press.
TEST(PromptTest, OnlyAPromptOnScreenCompletes) {
  const ShownCase cases[] = {
      {"hidden", false, true, false, false, false},
      {"shown but disabled", true, false, true, false, false},
      {"hidden in the pass it is tested", true, true, false, false, false},
      {"shown only in the pass it is tested", false, true, true, false, true},
      {"shown and enabled", true, true, true, true, true},
  };
  for (const ShownCase& c : cases) {
    bool result = true;
    uint64_t calls = 0;
    asScript([&] {
      Prompt p("Take poster", contextX, 1);
      p.setEnabled(c.enabled);
      if (c.shownBefore) p.show();
      scriptWait(0);
      sim::playerCompletes(world(), inGame(p), 1);
      scriptWait(0);
      if (c.shownInPass) {
        p.show();
      } else {
        p.hide();
      }
      uint64_t before = completionCalls();
      result = p.isCompleted();
      calls = completionCalls() - before;
      p.destroy();
    });
    EXPECT_EQ(result, c.completes) << c.what;
    EXPECT_EQ(calls, c.asksTheGame ? 1u : 0u) << c.what;
  }
}

// As in the game, the completion is judged by what was on screen at the end
// of the previous frame, not by what the script changed since.
TEST(PromptTest, GameJudgesByThePreviousFrame) {
  bool completed = false;
  asScript([&] {
    Prompt p("Take poster", contextX, 0);
    p.show();
    scriptWait(0);
    sim::playerCompletes(world(), inGame(p), 1);
    scriptWait(0);  // pressed
    scriptWait(0);  // let go: release mode completes now
    PROMPT_SET_VISIBLE(p.getHandle(), false);
    completed = PROMPT_STYLE_A_COMPLETED(p.getHandle(), 0);
    p.destroy();
  });
  EXPECT_TRUE(completed);
}

TEST(PromptTest, EnablingAHiddenPromptReachesTheGameWhenItIsShown) {
  Prompt p("Collect", contextX, 2);
  p.setEnabled(false);
  p.setEnabled(true);
  EXPECT_FALSE(inGame(p).enabled);
  EXPECT_FALSE(inGame(p).visible);
  p.show();
  EXPECT_TRUE(inGame(p).enabled);
  EXPECT_TRUE(inGame(p).visible);
  p.setEnabled(false);
  EXPECT_FALSE(inGame(p).enabled);
  EXPECT_TRUE(inGame(p).visible);
  p.hide();
  EXPECT_FALSE(inGame(p).visible);
  p.destroy();
}

TEST(PromptTest, GroupFromEntity) {
  auto spawn = [] { return world().entities.spawn(sim::EntityKind::Ped, 0x77, Vector3(0, 0, 0), 0.0f, "").handle; };
  const Entity ped = spawn(), lonely = spawn();
  world().ui.entityPromptGroups[lonely] = 0;
  const uint32_t boardGroup = 0x87A59AC9;
  Prompt p("Collect", contextX, 2);

  p.setGroupFromEntity(ped);
  EXPECT_EQ(inGame(p).group, sim::entityPromptGroup(world(), ped));
  EXPECT_NE(inGame(p).group, 0u);
  EXPECT_EQ(p.getAttachedEntity(), ped);

  p.setGroup(boardGroup);
  p.setGroupFromEntity(lonely);  // no group of its own: the prompt's stays
  EXPECT_EQ(inGame(p).group, boardGroup);
  EXPECT_EQ(p.getAttachedEntity(), lonely);

  sim::deleteEntity(world(), ped);
  p.setGroupFromEntity(ped);  // gone: it has no group, the prompt's stays
  EXPECT_EQ(inGame(p).group, boardGroup);
  EXPECT_EQ(p.getAttachedEntity(), ped);

  p.setGroupFromEntity(0);
  EXPECT_EQ(inGame(p).group, 0u);
  EXPECT_EQ(p.getAttachedEntity(), 0u);
  p.destroy();
}

TEST(PromptTest, DestroyEndsTheGamePrompt) {
  Prompt* p = new Prompt("Chat", contextX);
  PromptHandle h = p->getHandle();
  p->destroy();
  delete p;
  EXPECT_TRUE(world().ui.prompts.at(h).deleted);
  EXPECT_TRUE(sim::findPrompts(world(), "Chat").empty());
}

// What scenarios use: prompts named by text or control, and controls pulsed:
// down for one frame, which the game's "pressed" test sees in that frame,
// its "just pressed" tests in that frame only, and a standard prompt in
// release mode when the control is up again.
TEST(PromptTest, StandInFindsPromptsAndPulsesControls) {
  // Every control native is asked about controls of the test's own.
  sim::FixedArgsOff anyControl(IS_CONTROL_JUST_PRESSED);
  sim::FixedArgsOff anyControlB(IS_CONTROL_JUST_PRESSED_B);
  const Hash right = sim::gameHash("INPUT_FRONTEND_RIGHT");
  std::vector<bool> pressed;
  std::vector<bool> held;
  std::vector<bool> standardCompleted;
  asScript([&] {
    Prompt byText("Next ~COLOR_YELLOW~poster", right, 0);
    Prompt other("Exit", sim::gameHash("INPUT_FRONTEND_CANCEL"), 0);
    byText.show();
    other.show();
    EXPECT_EQ(sim::findPrompts(world(), "Next ~COLOR_YELLOW~poster").size(), 1u);
    EXPECT_EQ(sim::findPrompts(world(), "INPUT_FRONTEND_RIGHT").size(), 1u);
    EXPECT_TRUE(sim::findPrompts(world(), "Next").empty());
    scriptWait(0);
    sim::pressControl(world(), right);
    pressed.push_back(IS_CONTROL_JUST_PRESSED_C(0, right));
    held.push_back(IS_CONTROL_JUST_PRESSED(0, right));
    scriptWait(0);
    pressed.push_back(IS_CONTROL_JUST_PRESSED_C(0, right));
    pressed.push_back(IS_CONTROL_JUST_PRESSED_B(0, right));
    held.push_back(IS_CONTROL_JUST_PRESSED(0, right));
    held.push_back(IS_CONTROL_JUST_PRESSED(0, sim::gameHash("INPUT_FRONTEND_LEFT")));
    standardCompleted.push_back(byText.isCompleted());
    EXPECT_FALSE(other.isCompleted());
    byText.show();
    scriptWait(0);
    pressed.push_back(IS_CONTROL_JUST_PRESSED_B(0, right));
    held.push_back(IS_CONTROL_JUST_PRESSED(0, right));
    standardCompleted.push_back(byText.isCompleted());
    EXPECT_FALSE(other.isCompleted());
    byText.destroy();
    other.destroy();
  });
  EXPECT_EQ(pressed, (std::vector<bool>{false, true, true, false}));
  EXPECT_EQ(held, (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(standardCompleted, (std::vector<bool>{false, true}));
}

}  // namespace
