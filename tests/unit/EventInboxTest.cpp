#include "jobs/EventInbox.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "RecentLog.h"
#include "frame/PassWait.h"
#include "platform/Hook.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::EventWorld& events() { return game().world.events; }

void asScript(std::function<void()> body) { ASSERT_TRUE(sim::runOnScriptThread(game(), std::move(body), 600000)); }

// Another script that posts one numbered "VARNET_PAYMENT_COLLECTED" in
// every frame (or `perFrame` of them), the numbers running from 100000.
void flood(int32_t perFrame) {
  events().floodName = "VARNET_PAYMENT_COLLECTED";
  events().floodPerFrame = perFrame;
}

// The numbers of the collected-payment events a reader is handed in its turn.
std::vector<int32_t> turn(InboxCursor& reader) {
  std::vector<int32_t> got;
  eventInbox.scan(reader, [&](const ScriptEvent& e) { got.push_back(e.data<PaymentCollectedEventData>().amount); });
  return got;
}

std::vector<int32_t> numbers(int32_t from, int32_t count) {
  std::vector<int32_t> out;
  for (int32_t i = 0; i < count; ++i) out.push_back(from + i);
  return out;
}

class EventInboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events().clear();
    events().floodNext = 100000;
    game().world.clocks.frameTimeMs = 33;
    eventInbox = EventInbox();
    eventInbox.open();
  }
  void TearDown() override {
    events().clear();
    game().world.clocks.frameTimeMs = 33;
    eventInbox.listenForDamage(false);
  }
  static uint64_t calls(uint64_t hash) { return game().callCount(hash); }
};

// A wait inside a pass ends in the frame the hook's own wait of the same
// length would end in, whatever the frame time, and reads each frame it
// spends once.
TEST_F(EventInboxTest, AWaitInAPassLastsAsLongAsTheHooksWaitAndReadsEachFrame) {
  for (uint32_t frameMs : {33u, 16u, 50u}) {
    game().world.clocks.frameTimeMs = frameMs;
    for (uint32_t ms : {0u, 1u, 10u, 16u, 33u, 34u, 100u, 500u, 1500u}) {
      SCOPED_TRACE(testing::Message() << ms << " ms in frames of " << frameMs);
      uint32_t hooks = 0, ours = 0;
      uint64_t frames = 0;
      asScript([&] {
        const uint32_t t0 = GET_GAME_TIMER();
        scriptWait(ms);
        const uint32_t t1 = GET_GAME_TIMER();
        const uint64_t counts = calls(GET_EVENT_COUNT.hash);
        waitInPass(ms);
        const uint32_t t2 = GET_GAME_TIMER();
        frames = calls(GET_EVENT_COUNT.hash) - counts;
        hooks = t1 - t0;
        ours = t2 - t1;
      });
      EXPECT_EQ(ours, hooks);
      EXPECT_EQ(frames, ours / frameMs);
    }
  }
}

// Every reader of a pass is handed the same events, in posting order: what
// the previous pass's waits caught, then what was on the queue at its
// start. What its own waits catch comes in the next pass, and the wait
// that ends a pass reads nothing, so no frame is read twice and none is lost.
TEST_F(EventInboxTest, EveryFrameIsReadOnceAndEveryReaderOfAPassGetsTheSameBatch) {
  InboxCursor first, last;
  std::vector<std::vector<int32_t>> firstTurns, lastTurns;
  flood(1);
  asScript([&] {
    for (int32_t pass = 0; pass < 12; ++pass) {
      eventInbox.beginPass();
      firstTurns.push_back(turn(first));
      // Waits of several lengths between the two readers' turns.
      if (pass % 3 == 1) waitInPass(100);
      if (pass % 3 == 2) waitInPass(0);
      lastTurns.push_back(turn(last));
      scriptWait(0);
    }
  });
  flood(0);
  EXPECT_EQ(firstTurns, lastTurns);
  std::vector<int32_t> all;
  for (const auto& t : firstTurns) all.insert(all.end(), t.begin(), t.end());
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all, numbers(all.front(), static_cast<int32_t>(all.size())));
  // What the 100 ms waits caught (three or four frames) came in the pass
  // after each, with the frame of that pass.
  EXPECT_EQ(firstTurns[2].size(), 1u + 4u);
  EXPECT_EQ(firstTurns[3].size(), 1u + 1u);
}

// A full ring drops its oldest events, even those of the batch a later
// reader of the pass has still to read, and says how many once, in the
// next pass. What is left comes in order and once.
TEST_F(EventInboxTest, AFullRingDropsTheOldestAndSaysHowManyOncePerPass) {
  InboxCursor first, last;
  RecentLog log;
  for (uint32_t i = 0; i < 300; ++i) events().deliver(sim::otherScriptEvent("VARNET_PAYMENT_COLLECTED", {i}));
  std::vector<int32_t> firstTurn, lastTurn, duringWait, nextFirst, nextLast, quiet;
  asScript([&] {
    eventInbox.beginPass();
    firstTurn = turn(first);
    lastTurn = turn(last);
    scriptWait(0);

    // Ten events for the next pass; its first reader has them, then a wait
    // catches 300 more before the last reader's turn.
    events().floodNext = 1000;
    flood(10);
    scriptWait(0);
    eventInbox.beginPass();
    flood(100);
    duringWait = turn(first);
    waitInPass(99);
    flood(0);
    std::vector<int32_t> late = turn(last);
    duringWait.insert(duringWait.end(), late.begin(), late.end());
    scriptWait(0);

    eventInbox.beginPass();
    nextFirst = turn(first);
    nextLast = turn(last);
    scriptWait(0);
    eventInbox.beginPass();
    quiet = turn(first);
  });
  EXPECT_EQ(firstTurn, numbers(44, 256));
  EXPECT_EQ(lastTurn, firstTurn);
  // The last reader lost the ten of its batch; the 44 oldest of the wait's
  // 300 went too.
  EXPECT_EQ(duringWait, numbers(1000, 10));
  EXPECT_EQ(nextFirst, numbers(1054, 256));
  EXPECT_EQ(nextLast, nextFirst);
  EXPECT_TRUE(quiet.empty());
  EXPECT_TRUE(log.has("EventInbox: the inbox was full, oldest script events dropped: 44")) << log.text();
  EXPECT_TRUE(log.has("EventInbox: the inbox was full, oldest script events dropped: 54")) << log.text();
  EXPECT_EQ(log.text().find("dropped", log.text().find("dropped: 54") + 1), std::string::npos) << log.text();
}

// A reader that its state keeps from listening passes over what arrived
// meanwhile, also what a wait of its turn caught; others still get it.
TEST_F(EventInboxTest, AReaderThatDoesNotListenPassesOverWhatArrivedMeanwhile) {
  // Posted now, an event is on the queue in the next frame.
  auto postForNextFrame = [](uint32_t n) { events().post(sim::otherScriptEvent("VARNET_PAYMENT_COLLECTED", {n})); };
  InboxCursor gated, always;
  std::vector<int32_t> gatedTurn, alwaysTurn, firstTurn;
  asScript([&] {
    events().deliver(sim::otherScriptEvent("VARNET_PAYMENT_COLLECTED", {1}));
    eventInbox.beginPass();
    postForNextFrame(2);
    waitInPass(0);  // the gated reader's own turn waits, then it stops listening
    eventInbox.passOver(gated);
    firstTurn = turn(always);
    postForNextFrame(3);
    scriptWait(0);

    eventInbox.beginPass();
    gatedTurn = turn(gated);
    alwaysTurn = turn(always);
  });
  EXPECT_EQ(firstTurn, std::vector<int32_t>{1});
  EXPECT_EQ(gatedTurn, std::vector<int32_t>{3});
  EXPECT_EQ(alwaysTurn, (std::vector<int32_t>{2, 3}));
}

// The game's own queue is read only while a hunt listens, in its waits too,
// and only its damage events, with the three cells a hunt counts by.
TEST_F(EventInboxTest, DamageEventsAreReadOnlyWhileAHuntListens) {
  const Hash damaged = sim::gameHash("EVENT_ENTITY_DAMAGED");
  auto damage = [&](uint32_t victim) {
    events().post(sim::gameEvent(0, damaged, {victim, 0x101, 7, 0, 0, 0, 0, 0, 0}));
  };
  InboxCursor hunt;
  std::vector<DamageEvent> got;
  auto huntTurn = [&] { eventInbox.scanDamage(hunt, [&](const DamageEvent& e) { got.push_back(e); }); };
  uint64_t queueZeroCounts = 0;
  asScript([&] {
    damage(0x200);
    scriptWait(0);
    const uint64_t countsBefore = calls(GET_EVENT_COUNT.hash);
    eventInbox.beginPass();
    huntTurn();
    queueZeroCounts = calls(GET_EVENT_COUNT.hash) - countsBefore - 1;
    eventInbox.listenForDamage(true);

    damage(0x201);
    events().post(sim::gameEvent(0, 0x12345678u, {0x999, 0x101, 7}));
    sim::GameEvent refused = sim::gameEvent(0, damaged, {0x998, 0x101, 7});
    refused.readable = false;
    events().post(refused);
    scriptWait(0);
    eventInbox.beginPass();
    damage(0x202);
    waitInPass(0);  // a wave's model load, say
    huntTurn();
    scriptWait(0);
    eventInbox.beginPass();
    huntTurn();

    // The hunt ends; what was caught after its last turn is not kept.
    damage(0x203);
    scriptWait(0);
    eventInbox.readFrame();
    eventInbox.listenForDamage(false);
    damage(0x204);
    scriptWait(0);
    eventInbox.beginPass();
    eventInbox.listenForDamage(true);
    huntTurn();
  });
  EXPECT_EQ(queueZeroCounts, 0u);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].victim, 0x201u);
  EXPECT_EQ(got[0].attacker, 0x101u);
  EXPECT_EQ(got[0].extra, 7u);
  EXPECT_EQ(got[1].victim, 0x202u);
}

}  // namespace
