/*
 * Drives the inspection trigger pass by pass: a test changes the player, the shared state or a
 * board, calls pass() to run execute() once on a script thread, then reads the prompt, the shown
 * group and the posted events. The trigger is built with pointers to `state` and `boards`, so a
 * change made between passes is seen by the next one. Nothing a test sets up shows in the prompt
 * until a pass has run.
 */
#include "jobs/BoardInspectionTrigger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/BoardLocations.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"
#include "toolkit/Prompt.h"
#include "world/AreaIds.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// A failed ASSERT_TRUE leaves only this helper, and the calling test goes on. A caller that
// depends on the outcome checks it itself, as SetUp does with getObject().
void asScript(std::function<void()> body) { ASSERT_TRUE(sim::runOnScriptThread(game(), std::move(body), 60000)); }

const std::string langPath = std::string(VARNET_SOURCE_DIR) + "/data/Varnet/Lang.dat";

// The boards of Valentine and Rhodes stand; the player is free to act and
// stands in front of the Valentine board.
class BoardInspectionTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded before the trigger is built, because the trigger's prompt already has its text once
    // the constructor returns.
    lang = new DictDataFile(langPath.c_str());
    ASSERT_TRUE(lang->load());
    playerPed = world().playerPed;
    world().events.clear();
    world().player = sim::PlayerWorld{};
    world().payments.wanted = false;
    world().player.missionActive = false;
    boards = std::make_unique<BoardLocations>();
    for (uint32_t area : {areaIds::valentine, areaIds::rhodes}) {
      BoardLocation* board = boards->find(static_cast<int32_t>(area));
      asScript([board] { board->createObject(); });
      ASSERT_NE(board->getObject(), 0u);
    }
    trigger = std::make_unique<BoardInspectionTrigger>(&state, boards.get());
    // Has to come after the boards' objects are made, as the position is worked out from the
    // object.
    standBefore(areaIds::valentine, 1.0f);
  }
  // Undoes what a test changed of the player, the game and the board.
  void freePlayerAtValentine() {
    world().player = sim::PlayerWorld{};
    world().posters.interactions.erase(world().playerPed);
    world().entities.find(world().playerPed)->mount = 0;
    world().payments.wanted = false;
    world().player.missionActive = false;
    // Assigned in place: the trigger holds the address of `state`, so the object must stay where
    // it is.
    state = SharedState{};
    BoardLocation* board = boards->find(static_cast<int32_t>(areaIds::valentine));
    // Needed only after a round that destroyed the board; otherwise the object still stands and is
    // kept.
    if (board->getObject() == 0) asScript([board] { board->createObject(); });
    standBefore(areaIds::valentine, 1.0f);
  }
  void TearDown() override {
    // The trigger goes first, since it holds a raw pointer to the boards.
    trigger.reset();
    for (auto& [id, board] : boards->boards) board->destroyObject(true);
    world().events.clear();
    delete lang;
    lang = nullptr;
  }

  // The player on a horse of the game's, where he stands.
  static void rideHorse() {
    sim::SimEntity& p = *world().entities.find(world().playerPed);
    Ped horse = world()
                    .entities.spawn(sim::EntityKind::Ped, sim::gameHash("a_c_horse_morgan_bay"), p.position, 0.0f, "")
                    .handle;
    ASSERT_TRUE(sim::putOnMount(world(), world().playerPed, horse));
  }
  // The player `distance` in front of the board, where 1.0 is the point the
  // trigger measures from.
  void standBefore(uint32_t area, float distance) {
    BoardLocation* board = boards->find(static_cast<int32_t>(area));
    const sim::SimEntity* object = world().entities.find(board->getObject());
    // The player's side lies against the object's forward direction. The trigger measures from
    // 1.0, so a distance of 2.6 is 1.6 away from that point, and -0.6, behind the board, is 1.6
    // away too.
    world().entities.find(playerPed)->position = object->position - object->forward() * distance;
  }

  void pass() {
    asScript([this] { trigger->execute(); });
  }

  // This is the live state, not a copy, so it shows what the latest pass did. at() throws if the
  // game has no such prompt.
  sim::PromptState& prompt() const { return world().ui.prompts.at(trigger->getPrompt()->getHandle()); }
  bool promptShown() const { return prompt().visible && prompt().enabled; }
  bool groupShown() const {
    // Null when the group was not shown, so the title is compared only after that check.
    const sim::ShownPromptGroup* g = sim::shownGroup(world(), boardPromptGroup);
    return g && g->title == "Job Board";
  }
  std::vector<uint32_t> inspectEvents() const {
    std::vector<uint32_t> areas;
    for (const sim::GameEvent& e : world().events.posted) {
      // Word 0 tells the kind of event and word 1 carries the town's area id. Events of other
      // kinds are passed over.
      if (e.word(0) == sim::gameHash("POSTERS_BOARD_INSPECT_TRIGGERED")) {
        EXPECT_EQ(e.count, 2);
        areas.push_back(e.word(1));
      }
    }
    return areas;
  }

  // Members are destroyed in reverse order, so the trigger goes before the boards and the state it
  // points to.
  SharedState state;
  std::unique_ptr<BoardLocations> boards;
  std::unique_ptr<BoardInspectionTrigger> trigger;
};

TEST_F(BoardInspectionTriggerTest, InFrontOfTheBoardThePromptShowsUnderTheTitle) {
  EXPECT_EQ(prompt().text, "Inspect");
  EXPECT_EQ(prompt().control, sim::gameHash("INPUT_CONTEXT_X"));
  EXPECT_EQ(sim::promptModeText(world(), prompt()), "hold 1 ms");
  EXPECT_EQ(prompt().group, boardPromptGroup);
  // No pass has run yet: the text, control and group come from the constructor, and the prompt
  // starts out hidden.
  EXPECT_FALSE(promptShown());

  pass();
  EXPECT_TRUE(promptShown());
  EXPECT_TRUE(groupShown());
  EXPECT_TRUE(inspectEvents().empty());
}

// `close` brings about one condition that must block the prompt. Lambdas that need neither
// argument reach the simulated world directly.
struct Gate {
  const char* what;
  std::function<void(SharedState&, BoardLocation& board)> close;
};

TEST_F(BoardInspectionTriggerTest, EachGateHidesThePromptEvenAtTheBoard) {
  const std::vector<Gate> gates = {
      {"a mission runs (the mission flag is set)", [](auto&, auto&) { world().player.missionActive = true; }},
      {"a board view is open", [](SharedState& s, auto&) { s.set("boardInspectionActive", 1); }},
      {"a job runs", [](SharedState& s, auto&) { s.set("activeJobId", 7); }},
      {"the player rides a horse (not on foot)", [](auto&, auto&) { rideHorse(); }},
      {"the player is in cover", [](auto&, auto&) { world().player.inCover = true; }},
      {"the player is going into cover", [](auto&, auto&) { world().player.goingIntoCover = true; }},
      {"the player holds an item in an item interaction",
       [](auto&, auto&) { world().posters.interactions[world().playerPed].holding = true; }},
      {"the player is wanted", [](auto&, auto&) { world().payments.wanted = true; }},
      {"the board's object is gone", [](auto&, BoardLocation& board) { board.destroyObject(true); }},
  };
  for (const Gate& gate : gates) {
    // Each round starts with the gates open and the prompt seen, so that its disappearance can
    // only come from the one gate closed next.
    freePlayerAtValentine();
    pass();
    ASSERT_TRUE(promptShown()) << gate.what;
    gate.close(state, *boards->find(static_cast<int32_t>(areaIds::valentine)));
    // A completed hold is waiting when the gate is closed, so the missing event shows that the
    // gate blocks the action as well as the display.
    sim::playerCompletes(world(), prompt(), 1);
    pass();
    EXPECT_FALSE(promptShown()) << gate.what;
    EXPECT_FALSE(groupShown()) << gate.what;
    EXPECT_TRUE(inspectEvents().empty()) << gate.what;
  }
}

TEST_F(BoardInspectionTriggerTest, OutOfReachThePromptKeepsItsStateAndTheGroupIsNotShown) {
  standBefore(areaIds::valentine, 2.6f);  // 1.6 from the stand point
  pass();
  EXPECT_FALSE(promptShown());
  EXPECT_FALSE(groupShown());

  // 1.4 from the stand point is within reach and 1.6 is not, so the limit lies between the two.
  standBefore(areaIds::valentine, 2.4f);
  pass();
  EXPECT_TRUE(promptShown());
  EXPECT_TRUE(groupShown());

  standBefore(areaIds::valentine, 2.6f);
  pass();
  // Walking away leaves the prompt's own flags set, and only the group is no longer shown. A
  // closed gate differs: it hides the prompt itself.
  EXPECT_TRUE(promptShown());
  EXPECT_FALSE(groupShown());

  // Behind the board is out of reach as well.
  standBefore(areaIds::valentine, -0.6f);
  pass();
  EXPECT_FALSE(groupShown());
}

TEST_F(BoardInspectionTriggerTest, OneHoldPostsOneEventWithTheNearestBoardsTown) {
  for (uint32_t area : {areaIds::valentine, areaIds::rhodes}) {
    world().events.clear();
    standBefore(area, 1.0f);
    pass();
    ASSERT_TRUE(promptShown());
    // The game goes on reporting a completed hold while the control is down.
    sim::playerCompletes(world(), prompt(), 3);
    // Three reports are queued and four passes run, so a single event means that only the start of
    // a hold posts, and neither its continuation nor its end.
    for (int i = 0; i < 4; ++i) pass();
    EXPECT_EQ(inspectEvents(), std::vector<uint32_t>{area});
  }
}

TEST_F(BoardInspectionTriggerTest, ANewHoldAfterReleasePostsAgain) {
  pass();
  sim::playerCompletes(world(), prompt(), 2);
  // Two reports over three passes leave one pass without a completed hold. That gap is what makes
  // the next hold count as new.
  for (int i = 0; i < 3; ++i) pass();
  sim::playerCompletes(world(), prompt(), 1);
  pass();
  EXPECT_EQ(inspectEvents().size(), 2u);
}

}  // namespace
