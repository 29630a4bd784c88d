/*
 * Runs a MapAreaWatcher against the simulated world and checks which zone changes its subscribers
 * hear, and when. A case places the player, moves the game timer with frame(), which then calls
 * update(), and compares the ids a Recorder collected with the expected ones. A new watcher knows
 * no zone yet, so several cases first let one interval pass to get the starting zone reported.
 * Player position, timer and zone table belong to the one shared simulator, so the fixture resets
 * the timer before each case and puts the position back after it.
 */
#include "world/MapAreaWatcher.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "frame/Globals.h"
#include "sim/Sim.h"
#include "world/AreaIds.h"

namespace {

sim::World& world() { return sim::Sim::get().world; }
uint32_t& gameClock() { return world().clocks.gameTimer; }

struct Seen {
  Hash left;
  Hash entered;
  uint32_t zoneType;
  Vector3 position;
  uint32_t at;  // the game timer then
  // Compares the two ids only, so the records made by change() can leave zone type, position and
  // time at zero; tests that care about those fields check them separately.
  bool operator==(const Seen& o) const { return left == o.left && entered == o.entered; }
};

struct Recorder : EventsSubscriber<MapAreaChangeData*> {
  std::vector<Seen> seen;
  void onEvent(MapAreaChangeData* data) override {
    // The fields are copied out rather than the pointer kept, so a record doesn't depend on how
    // long data lives.
    seen.push_back({data->leftAreaId, data->enteredAreaId, data->zoneType, data->playerPosition, gameClock()});
  }
};

Seen change(Hash left, Hash entered) { return {left, entered, 0, {}, 0}; }

class MapAreaWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    playerPed = world().playerPed;
    ASSERT_NE(world().entities.find(playerPed), nullptr);
    saved = world().entities.find(playerPed)->position;
    // Far from both ends of the 32-bit range, so the timer wraps only in the cases that move it
    // there themselves.
    gameClock() = 1000000;
  }
  void TearDown() override { world().entities.find(playerPed)->position = saved; }

  static Vector3 place(const char* name) {
    Vector3 at;
    EXPECT_TRUE(world().zones.findPlace(name, at)) << name;
    return at;
  }
  static void standAt(const Vector3& at) { world().entities.find(playerPed)->position = at; }
  static void standAt(const char* name) { standAt(place(name)); }

  // A frame: the game timer moves on and the owner runs the watcher.
  static void frame(MapAreaWatcher& watcher, uint32_t ms = 33) {
    // The timer moves first, so update() already sees the new time: a frame of 500 ms right after
    // construction is enough for a check.
    gameClock() += ms;
    watcher.update();
  }
  // Walks straight to the place in frames of 33 ms, the watcher running in
  // each frame.
  static void walkTo(MapAreaWatcher& watcher, const char* name, uint32_t ms) {
    Vector3 from = world().entities.find(playerPed)->position, to = place(name);
    for (uint32_t walked = 0; walked < ms; walked += 33) {
      standAt(from + (to - from) * (static_cast<float>(walked) / static_cast<float>(ms)));
      frame(watcher);
    }
    // The loop stops short of the goal, at 119988 of 120000 ms for instance, so the player is put
    // exactly on it here. The watcher sees this position only in the next frame the caller runs.
    standAt(to);
  }

  Vector3 saved;
};

TEST_F(MapAreaWatcherTest, FirstCheckAfterTheIntervalReportsTheTownThePlayerIsIn) {
  standAt("Valentine");
  // The watcher looks up zones of type 1, the type the events carry, and checks every 500 ms.
  MapAreaWatcher watcher(1, 500.0f);
  Recorder recorder;
  watcher.subscribe(&recorder);

  // The interval counts from construction, and its end is inclusive: 499 ms is too early, 500 ms
  // is enough.
  frame(watcher, 499);
  EXPECT_TRUE(recorder.seen.empty());
  frame(watcher, 1);
  ASSERT_EQ(recorder.seen.size(), 1u);
  // An id of 0 stands for no zone, here on the left side because the watcher had not seen one
  // before.
  EXPECT_EQ(recorder.seen[0], change(0, areaIds::valentine));
  EXPECT_EQ(recorder.seen[0].zoneType, 1u);
  EXPECT_EQ(recorder.seen[0].position, place("Valentine"));

  // Standing still says nothing more, however long.
  for (int i = 0; i < 2000; ++i) frame(watcher);
  EXPECT_EQ(recorder.seen.size(), 1u);
}

TEST_F(MapAreaWatcherTest, NothingToSayForAPlayerInNoZone) {
  standAt("wild");
  MapAreaWatcher watcher(1, 500.0f);
  Recorder recorder;
  watcher.subscribe(&recorder);
  // 100 frames of 33 ms are 3300 ms, enough for several checks that each find no zone and must
  // stay silent.
  for (int i = 0; i < 100; ++i) frame(watcher);
  EXPECT_TRUE(recorder.seen.empty());
}

TEST_F(MapAreaWatcherTest, WhatChangedBetweenTwoChecks) {
  // Only the zones found at two successive checks are compared. Leaving and returning in between
  // therefore gives no event, and passing through Strawberry and Rhodes to StDenis gives a single
  // one.
  struct Case {
    const char* what;
    std::vector<const char*> between;  // where the player stands, in turn, before the check
    std::vector<Seen> want;
  } cases[] = {
      {"out of town", {"wild"}, {change(areaIds::valentine, 0)}},
      {"town to town", {"Strawberry"}, {change(areaIds::valentine, areaIds::strawberry)}},
      {"to the zone around the town", {"Heartlands"}, {change(areaIds::valentine, areaIds::heartlands)}},
      {"out and back in", {"wild", "Valentine"}, {}},
      {"through two towns", {"Strawberry", "Rhodes", "StDenis"}, {change(areaIds::valentine, areaIds::saintDenis)}},
  };
  for (const Case& c : cases) {
    standAt("Valentine");
    MapAreaWatcher watcher(1, 500.0f);
    Recorder recorder;
    watcher.subscribe(&recorder);
    frame(watcher, 500);
    ASSERT_EQ(recorder.seen.size(), 1u);
    recorder.seen.clear();

    for (const char* name : c.between) {
      standAt(name);
      frame(watcher, 100);
    }
    // Fills the time up to 500 ms so that the check falls on the last place. With three stops, 300
    // ms have passed and this frame adds 200. More than five stops would make the unsigned
    // subtraction wrap.
    frame(watcher, 500 - 100 * static_cast<uint32_t>(c.between.size()));
    EXPECT_EQ(recorder.seen, c.want) << c.what;
  }
}

TEST_F(MapAreaWatcherTest, EnteringFromTheWildAndAZoneNoTownKnows) {
  standAt("wild");
  MapAreaWatcher watcher(1, 500.0f);
  Recorder recorder;
  watcher.subscribe(&recorder);
  frame(watcher, 500);
  standAt("Annesburg");
  frame(watcher, 500);
  // A zone placed by hand under the player, whose id is no town's.
  Vector3 here = place("Annesburg");
  auto& zones = world().zones.zones;
  // The new zone lies over Annesburg at the same point, and the expected ids require that the
  // lookup picks it there.
  zones.push_back({"stable", 0x12345678u, 1, here.x, here.y, 10.0f});
  frame(watcher, 500);
  // The zone table outlives this test, so the row has to come off again; the following check then
  // reports the return to Annesburg.
  zones.pop_back();
  frame(watcher, 500);
  std::vector<Seen> want = {change(0, areaIds::annesburg), change(areaIds::annesburg, 0x12345678u),
                            change(0x12345678u, areaIds::annesburg)};
  EXPECT_EQ(recorder.seen, want);
}

TEST_F(MapAreaWatcherTest, ChecksCountFromTheLastCheckAcrossTheTimerWrap) {
  // The second start puts the first check at UINT32_MAX - 200 and the second past the wrap, at
  // 299. The third wraps during the first wait: 300 ms bring the timer to 49, and the first check
  // comes at 249.
  for (uint32_t start : {1000000u, UINT32_MAX - 700u, UINT32_MAX - 250u}) {
    gameClock() = start;
    standAt("wild");
    MapAreaWatcher watcher(1, 500.0f);
    Recorder recorder;
    watcher.subscribe(&recorder);
    // The simulator's call count runs on across tests, so only the difference from this value is
    // meaningful.
    uint64_t queries = sim::Sim::get().callCount(GET_MAP_ZONE_AT_COORDS.hash);

    frame(watcher, 300);
    standAt("Valentine");
    frame(watcher, 199);
    EXPECT_TRUE(recorder.seen.empty()) << start;
    frame(watcher, 1);  // 500 ms since the watcher was made
    ASSERT_EQ(recorder.seen.size(), 1u) << start;
    EXPECT_EQ(recorder.seen[0], change(0, areaIds::valentine));
    EXPECT_EQ(recorder.seen[0].at, start + 500u);

    // The next check is 500 ms after this one.
    standAt("wild");
    frame(watcher, 499);
    EXPECT_EQ(recorder.seen.size(), 1u) << start;
    frame(watcher, 1);
    ASSERT_EQ(recorder.seen.size(), 2u) << start;
    EXPECT_EQ(recorder.seen[1], change(areaIds::valentine, 0));
    EXPECT_EQ(recorder.seen[1].at, start + 1000u);
    // Five frames but two lookups: a frame that comes before the interval is over must not query
    // the game.
    EXPECT_EQ(sim::Sim::get().callCount(GET_MAP_ZONE_AT_COORDS.hash) - queries, 2u) << start;
  }
}

TEST_F(MapAreaWatcherTest, ATimerThatWentBackWaitsUntilItPassedTheLastCheck) {
  standAt("Valentine");
  MapAreaWatcher watcher(1, 500.0f);
  Recorder recorder;
  watcher.subscribe(&recorder);
  frame(watcher, 500);
  ASSERT_EQ(recorder.seen.size(), 1u);
  const uint32_t lastCheck = gameClock();

  standAt("wild");
  // As a plain unsigned difference, 5000 ms backwards would look like 4294962296 ms elapsed and
  // set off a check at once. The watcher has to treat it as time not yet reached.
  gameClock() = lastCheck - 5000;
  while (gameClock() + 33 < lastCheck + 500) frame(watcher);
  // The loop leaves the timer between 467 and 499 ms after the last check, so this difference
  // can't go below zero, and the frame ends one millisecond before the check is due.
  frame(watcher, lastCheck + 499 - gameClock());
  EXPECT_EQ(recorder.seen.size(), 1u);
  frame(watcher, 1);
  ASSERT_EQ(recorder.seen.size(), 2u);
  EXPECT_EQ(recorder.seen[1], change(areaIds::valentine, 0));
}

TEST_F(MapAreaWatcherTest, EachSubscriberIsToldOnceInTheOrderItSubscribed) {
  struct Tagged : EventsSubscriber<MapAreaChangeData*> {
    std::vector<int>* order;
    int tag;
    Tagged(std::vector<int>* order, int tag) : order(order), tag(tag) {}
    void onEvent(MapAreaChangeData*) override { order->push_back(tag); }
  };
  std::vector<int> order;
  // The objects are made in the opposite order to their subscription, so 1 before 2 can't come
  // from the order of construction.
  Tagged second(&order, 2), first(&order, 1);
  standAt("Rhodes");
  MapAreaWatcher watcher(1, 500.0f);
  watcher.subscribe(&first);
  watcher.subscribe(&second);
  // Neither a repeated subscriber nor a null one may add a call, so the list stays at two entries.
  watcher.subscribe(&first);
  watcher.subscribe(nullptr);
  frame(watcher, 500);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(MapAreaWatcherTest, ASubscriberThatThrowsLeavesTheWatcherWorking) {
  struct Thrower : EventsSubscriber<MapAreaChangeData*> {
    bool armed = true;
    void onEvent(MapAreaChangeData*) override {
      if (armed) throw std::out_of_range("map::at");
    }
  } thrower;
  Recorder recorder;
  standAt("Blackwater");
  MapAreaWatcher watcher(1, 500.0f);
  watcher.subscribe(&thrower);
  watcher.subscribe(&recorder);
  // The exception passes out of update() to its caller, and the subscribers after the thrower miss
  // this event.
  EXPECT_THROW(frame(watcher, 500), std::out_of_range);
  EXPECT_TRUE(recorder.seen.empty());

  // The change that was cut short is not told again; the next one is.
  thrower.armed = false;
  // The silence shows that the watcher already holds Blackwater as its current zone, although
  // telling the subscribers failed. The next event therefore names Blackwater as the area left.
  frame(watcher, 500);
  EXPECT_TRUE(recorder.seen.empty());
  standAt("wild");
  frame(watcher, 500);
  EXPECT_EQ(recorder.seen, std::vector<Seen>{change(areaIds::blackwater, 0)});
}

// The player rides in from the wild, through the country around Valentine
// to its board, and back out: each crossing is told once, checks at most
// every 500 ms.
TEST_F(MapAreaWatcherTest, WalkFromTheWildIntoValentineAndOut) {
  standAt("wild");
  MapAreaWatcher watcher(1, 500.0f);
  Recorder recorder;
  watcher.subscribe(&recorder);
  uint64_t queries = sim::Sim::get().callCount(GET_MAP_ZONE_AT_COORDS.hash);
  uint32_t start = gameClock();

  walkTo(watcher, "Valentine", 120000);
  std::vector<Seen> in = {change(0, areaIds::heartlands), change(areaIds::heartlands, areaIds::valentine)};
  EXPECT_EQ(recorder.seen, in);
  for (int i = 0; i < 100; ++i) frame(watcher);  // a look at the board
  EXPECT_EQ(recorder.seen, in);

  walkTo(watcher, "wild", 120000);
  std::vector<Seen> all = in;
  all.push_back(change(areaIds::valentine, areaIds::heartlands));
  all.push_back(change(areaIds::heartlands, 0));
  EXPECT_EQ(recorder.seen, all);

  for (size_t i = 1; i < recorder.seen.size(); ++i) EXPECT_GE(recorder.seen[i].at - recorder.seen[i - 1].at, 500u);
  for (const Seen& s : recorder.seen) EXPECT_EQ(s.zoneType, 1u);
  uint32_t elapsed = gameClock() - start;
  // An upper bound: the two walks and the pause are 7374 frames, or 243342 ms, which allows at
  // most 486 lookups. With 33 ms frames a check falls due only every 16th frame, after 528 ms.
  EXPECT_LE(sim::Sim::get().callCount(GET_MAP_ZONE_AT_COORDS.hash) - queries, elapsed / 500u);
}

}  // namespace
