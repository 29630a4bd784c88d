#include "addon/AddonEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "addon/AddonInbox.h"
#include "addon/AddonMain.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::EventWorld& events() { return game().world.events; }

constexpr uint32_t valentine = 0x1B6880B3u;

// The add-on's posts of that name, oldest first.
std::vector<const sim::GameEvent*> posts(const char* name) {
  std::vector<const sim::GameEvent*> out;
  for (const sim::GameEvent& e : events().posted) {
    if (e.sender != "other" && e.word(0) == sim::gameHash(name)) out.push_back(&e);
  }
  return out;
}

sim::GameEvent selection(const char* type, uint32_t jobId, uint32_t area) {
  sim::GameEvent e = sim::otherScriptEvent("POSTERS_BOARD_POSTER_SELECTED", {jobId, sim::gameHash(type), area, 20});
  e.sender = "other";
  return e;
}

class AddonEventsTest : public ::testing::Test {
 protected:
  // Every test begins in a fresh game, so the add-on starts up in each.
  void SetUp() override {
    ASSERT_TRUE(sim::runOnScriptThread(
        game(), [] { ExtraWork::startUp(); }, 10000));
    events().clear();
    ExtraWork::addonState().jobStage = ExtraWork::idle;
    ExtraWork::addonState().job = ExtraWork::JobRecord{};
  }
  // One pass of the add-on's loop, with what the queue holds now.
  static void pass() {
    ASSERT_TRUE(sim::runOnScriptThread(
        game(), [] { ExtraWork::runPass(); }, 60000));
  }
};

// Every post goes out with the count 100, from a buffer that covers it:
// 800 bytes, zero past the payload words, whichever event went before.
TEST_F(AddonEventsTest, EveryPostHasCountAHundredAndZerosPastItsWords) {
  ExtraWork::postJobTerminated(41, true);
  ExtraWork::postJobStarted(42);
  ExtraWork::postJobTerminated(42, false);
  ExtraWork::postJobStarted(43);
  struct Expected {
    const char* name;
    std::vector<uint32_t> words;
  };
  const Expected expected[] = {
      {"VARNET_JOB_TERMINATED", {41, 1}},
      {"VARNET_JOB_STARTED", {42}},
      {"VARNET_JOB_TERMINATED", {42, 0}},
      {"VARNET_JOB_STARTED", {43}},
  };
  ASSERT_EQ(events().posted.size(), 4u);
  for (size_t n = 0; n < 4; ++n) {
    SCOPED_TRACE(n);
    const sim::GameEvent& p = events().posted[n];
    EXPECT_EQ(p.queue, 1);
    EXPECT_EQ(p.count, 100);
    EXPECT_EQ(p.kind, 2);
    EXPECT_EQ(p.flag, 1);
    ASSERT_EQ(p.data.size(), 800u);
    EXPECT_EQ(p.word(0), sim::gameHash(expected[n].name));
    for (size_t i = 1; i < p.wordCount(); ++i) {
      const uint32_t want = i <= expected[n].words.size() ? expected[n].words[i - 1] : 0;
      ASSERT_EQ(p.word(i), want) << "word " << i;
    }
  }
}

// Only a script event is read as one: another event type on the queue,
// whatever its data, is never taken for a selection.
TEST_F(AddonEventsTest, AnotherEventTypeCarryingASelectionIsNotTaken) {
  sim::GameEvent notScript = selection("Postman", 70, valentine);
  notScript.type = sim::gameHash("EVENT_ENTITY_DAMAGED");
  events().deliver(notScript);
  const uint64_t reads = game().callCount(GET_EVENT_DATA.hash);
  pass();
  EXPECT_EQ(game().callCount(GET_EVENT_DATA.hash), reads);
  EXPECT_TRUE(posts("VARNET_JOB_STARTED").empty());
  EXPECT_EQ(ExtraWork::addonState().jobStage, ExtraWork::idle);

  // The same words as a script event are a selection the add-on takes.
  events().deliver(selection("Postman", 71, valentine));
  pass();
  ASSERT_EQ(posts("VARNET_JOB_STARTED").size(), 1u);
  EXPECT_EQ(posts("VARNET_JOB_STARTED")[0]->word(1), 71u);
}

// A short selection after a full one: the words it lacks read as 0, not as
// the words of the selection read before it, and a read the game refuses
// reads as nothing. Neither names a town, so neither is taken.
TEST_F(AddonEventsTest, ShortOrRefusedSelectionAfterAFullOneIsNotTaken) {
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "short");
    events().clear();
    events().deliver(selection("Taxi", 80, valentine));
    sim::GameEvent partial = selection("Postman", 81, valentine);
    if (refused) {
      partial.readable = false;
    } else {
      partial.data.resize(12);  // the name, the job id and the type, no town
    }
    events().deliver(partial);
    pass();
    EXPECT_TRUE(posts("VARNET_JOB_STARTED").empty());
    EXPECT_EQ(ExtraWork::addonState().jobStage, ExtraWork::idle);
  }
}

}  // namespace
