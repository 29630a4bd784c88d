#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "addon/RanchHandJob.h"
#include "addon/RanchTables.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// Scenario points the game turns down before it makes the next one.
int32_t refusals = 0;
// Which point is turned down: only those of this scenario.
std::string refusedScenario;

// The game's point maker, but one that can say no.
void makePointsRefusable() {
  game().natives.on(CREATE_SCENARIO_POINT, [](Hash scenario, Vector3 at, float heading, int32_t, int32_t, int32_t) {
    sim::AddonWorld& a = world().addon;
    if (refusals > 0 && scenario == sim::gameHash(refusedScenario)) {
      --refusals;
      return ScenarioPoint{0};
    }
    sim::ScenarioPointState p;
    p.handle = a.nextPoint++;
    p.scenario = scenario;
    p.position = at;
    p.heading = heading;
    p.owner = game().currentModule();
    a.points[p.handle] = p;
    return p.handle;
  });
}

void standAt(const Vector3& at) { world().entities.find(world().playerPed)->position = at; }

bool objectiveShown(const std::string& text) {
  for (const std::string& shown : world().hud.objectives) {
    if (shown.find(text) != std::string::npos) return true;
  }
  return false;
}

class AddonRanchPointsTest : public ::testing::Test {
 protected:
  void SetUp() override { makePointsRefusable(); }
  // A new job on a game that has no scenario point yet.
  void freshJob() {
    world().addon = sim::AddonWorld{};
    sim::respawnPlayer(world());
    world().hud.objectives.clear();
    job = ExtraWork::RanchHandJob{};
    state = ExtraWork::AddonState{};
    state.playerPed = world().playerPed;
    state.jobStage = ExtraWork::working;
    state.job.areaId = site.areaId;
    pass([this] { job.setupRanchHandPrompts(); });
    job.accept(state);
  }
  void TearDown() override { refusals = 0; }

  template <typename Body>
  void pass(Body body) {
    ASSERT_TRUE(sim::runOnScriptThread(game(), body, 60000));
  }
  void runJob() {
    state.playerPosition = world().entities.find(world().playerPed)->position;
    pass([this] { job.updateRanchHandJob(state); });
  }
  // The player starts the chore of the nearest point of that kind, as the
  // game's own prompt lets him; false when there is no such point.
  bool useNearestPoint(const Vector3& at, sim::PointKind kind) {
    const ScenarioPoint point = sim::nearestPoint(world(), at, 3.0f, kind);
    if (point == 0) return false;
    sim::startUsingPoint(world(), world().playerPed, point);
    return true;
  }

  const ExtraWork::RanchSite& site = ExtraWork::ranchSite(ExtraWork::findRanch(0x79FF6291));  // Rhodes
  ExtraWork::AddonState state;
  ExtraWork::RanchHandJob job;
};

// A point the game refuses is asked for again: the chore can still be taken
// up and put down, so the job can still end.
TEST_F(AddonRanchPointsTest, ChoresSurviveARefusedPoint) {
  struct Case {
    const char* refused;
    int32_t refusals;
    Vector3 pickUp;
    const char* carried;
    std::vector<Vector3> putDowns;  // none: the chore goes on by prompts
    const char* done;               // null: nothing shown when put down
  };
  std::vector<Vector3> feeds;
  for (const ExtraWork::PlacedPoint& feed : site.feedPoints) feeds.push_back(feed.position);
  const Case cases[] = {
      {"WORLD_PLAYER_CHORES_BALE_PICKUP_1", 1, site.hayBale, "Move the hay to the ~COLOR_YELLOW~Feeding Point", feeds,
       "~COLOR_YELLOW~Chore~COLOR_WHITE~ completed"},
      {"WORLD_PLAYER_CHORES_BALE_PUT_DOWN_1", 1, site.hayBale, "Move the hay to the ~COLOR_YELLOW~Feeding Point", feeds,
       "~COLOR_YELLOW~Chore~COLOR_WHITE~ completed"},
      {"WORLD_PLAYER_CHORES_SACK_PICKUP_1",
       2,
       site.sack,
       "Take the sack to the ~COLOR_YELLOW~Pile",
       {site.piles[0]},
       nullptr},
      {"WORLD_PLAYER_CHORES_SACK_PUT_DOWN_1",
       1,
       site.sack,
       "Take the sack to the ~COLOR_YELLOW~Pile",
       {site.piles[0]},
       nullptr},
      {"WORLD_PLAYER_CHORES_BUCKET_PICKUP_EMPTY", 1, site.bucket, "Go to the ~COLOR_YELLOW~Water Pump", {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused);
    freshJob();
    refusedScenario = c.refused;
    refusals = c.refusals;
    standAt(c.pickUp);
    runJob();
    runJob();
    ASSERT_TRUE(useNearestPoint(c.pickUp, sim::PointKind::PickUp)) << "nothing to pick up";
    runJob();
    ASSERT_TRUE(objectiveShown(c.carried));
    if (!c.putDowns.empty()) {
      bool putDown = false;
      for (const Vector3& at : c.putDowns) {
        standAt(at);
        runJob();
        if (useNearestPoint(at, sim::PointKind::PutDown)) {
          putDown = true;
          break;
        }
      }
      ASSERT_TRUE(putDown) << "no place to put the chore down on";
      world().hud.objectives.clear();
      runJob();
      if (c.done) {
        EXPECT_TRUE(objectiveShown(c.done));
      }
    }
    EXPECT_EQ(refusals, 0) << "the game was never asked for that point";
  }
}

// The game may drop a blip or make none (its limit reached). Every
// destination of the job stands where its table puts it all the same: with
// no blip on the map at all, each chore still ends there and so does the job.
TEST_F(AddonRanchPointsTest, EveryDestinationIsReachedWithoutItsBlip) {
  freshJob();
  standAt(site.centre);
  runJob();
  for (auto it = world().ui.blips.begin(); it != world().ui.blips.end();) {
    Blip blip = (it++)->first;
    sim::gameRemovesBlip(world(), blip);
  }
  game().natives.on(ADD_BLIP_FOR_COORDS, [](Hash, Vector3) { return Blip{0}; });
  game().natives.on(ADD_BLIP_FOR_RADIUS, [](Hash, Vector3, float) { return Blip{0}; });

  // Takes a chore up at `at`.
  auto pickUp = [&](const Vector3& at, const char* carried) {
    standAt(at);
    runJob();
    ASSERT_TRUE(useNearestPoint(at, sim::PointKind::PickUp));
    runJob();
    ASSERT_TRUE(objectiveShown(carried)) << carried;
  };
  // Puts it down at the first of `places` that has a point for it.
  auto putDown = [&](const std::vector<Vector3>& places) {
    for (const Vector3& at : places) {
      standAt(at);
      runJob();
      if (useNearestPoint(at, sim::PointKind::PutDown)) {
        world().hud.objectives.clear();
        runJob();
        return;
      }
    }
    FAIL() << "no place to put the chore down on";
  };
  // Completes the prompt shown at the first of `places` where it shows.
  auto usePrompt = [&](const std::vector<Vector3>& places, const char* text) {
    for (const Vector3& at : places) {
      standAt(at);
      runJob();
      runJob();
      for (sim::PromptState* p : sim::findPrompts(world(), text)) {
        if (!p->visible) continue;
        sim::playerCompletes(world(), *p, 1);
        world().hud.objectives.clear();
        runJob();
        return;
      }
    }
    FAIL() << "\"" << text << "\" never shown";
  };
  const char* done = "~COLOR_YELLOW~Chore~COLOR_WHITE~ completed";

  std::vector<Vector3> feeds;
  for (const ExtraWork::PlacedPoint& feed : site.feedPoints) feeds.push_back(feed.position);
  pickUp(site.hayBale, "Move the hay to the ~COLOR_YELLOW~Feeding Point");
  putDown(feeds);
  EXPECT_TRUE(objectiveShown(done)) << "the hay";

  pickUp(site.sack, "Take the sack to the ~COLOR_YELLOW~Pile");
  putDown({site.piles[0]});
  pickUp(site.sack, "Take the sack to the ~COLOR_YELLOW~Pile");
  putDown({site.piles[1]});
  EXPECT_TRUE(objectiveShown(done)) << "the sacks";

  standAt(ExtraWork::woodCuttingSpot);
  sim::startActivity(world(), world().playerPed, 500);
  runJob();
  world().clocks.gameTimer += 1000;
  world().hud.objectives.clear();
  runJob();
  EXPECT_TRUE(objectiveShown(done)) << "the wood";

  pickUp(site.bucket, "Go to the ~COLOR_YELLOW~Water Pump");
  usePrompt({site.pump}, "Use Pump");
  EXPECT_TRUE(objectiveShown("Get the water to the ~COLOR_YELLOW~Trough"));
  std::vector<Vector3> troughs;
  for (int32_t i = 0; i < site.troughCount; ++i) troughs.push_back(site.troughs[i].position);
  usePrompt(troughs, "Pour");
  EXPECT_TRUE(objectiveShown("Return the ~COLOR_YELLOW~Bucket"));
  putDown({site.bucket});
  EXPECT_TRUE(objectiveShown(done)) << "the water";

  EXPECT_EQ(state.jobStage, ExtraWork::idle);
  EXPECT_EQ(state.job.jobTypeHash, 0u);
  EXPECT_TRUE(world().ui.blips.empty());
}

}  // namespace
