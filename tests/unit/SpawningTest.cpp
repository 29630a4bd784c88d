/*
 * Checks the toolkit's functions that create vehicles, peds, riders and objects, and the loadModel
 * helper, against the simulated game. A test first registers models that are loaded, slow, never
 * loading or unknown, then calls a creator and looks up the returned handle in the sim's entity
 * list. Creators that have to wait for a model run on the script thread, the others directly on
 * the test thread. What went wrong is read from the log file, which is removed beforehand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/Natives.h"
#include "sim/FixedArgs.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"
#include "toolkit/GameUtils.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// A log that does not exist yields an empty string, so a search in it simply finds nothing.
std::string logText() {
  std::ifstream in("Varnet/Base.log");
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Removing the file makes sure that a message found later comes from the step under test and not
// from an earlier case.
void freshLog() {
  std::filesystem::create_directories("Varnet");
  std::filesystem::remove("Varnet/Base.log");
}

// A model the game has in memory already.
Hash loadedModel(const std::string& name) {
  // Registered with no delay and marked as requested at frame 0, so a creator finds the model
  // ready and can be called without the script thread.
  sim::addModel(world(), name, 0);
  sim::Loadable& m = world().assets.models[sim::gameHash(name)];
  m.requested = true;
  m.requestFrame = 0;
  return sim::gameHash(name);
}

// A model that is valid but takes `frames` frames after its request.
Hash slowModel(const std::string& name, int32_t frames) {
  // A negative count marks the model as one that never loads. The request flag is reset so that
  // the delay starts with the creator's own request.
  sim::addModel(world(), name, frames);
  sim::Loadable& m = world().assets.models[sim::gameHash(name)];
  m.requested = false;
  m.never = frames < 0;
  return sim::gameHash(name);
}

// An unknown handle gives an empty entity instead of a null pointer, so a creator that failed
// shows up as failed expectations and not as a crash.
const sim::SimEntity& entity(Entity handle) {
  static const sim::SimEntity none;
  const sim::SimEntity* e = world().entities.find(handle);
  return e ? *e : none;
}

TEST(SpawningTest, CreatorsPlaceWhatTheyAreAskedFor) {
  sim::FixedArgsOff anyObject(CREATE_OBJECT);  // models and places of the test's own
  Hash wagon = loadedModel("wagon02x");
  Hash man = loadedModel("a_m_m_valtownfolk_01");
  Hash board = loadedModel("p_bountyboard01x");
  Vector3 at(10.0f, -20.0f, 30.0f);

  const sim::SimEntity& v = entity(createVehicle(wagon, at, 45.0f));
  EXPECT_EQ(v.kind, sim::EntityKind::Vehicle);
  EXPECT_EQ(v.model, wagon);
  EXPECT_EQ(v.position, at);
  EXPECT_FLOAT_EQ(v.heading(), 45.0f);
  EXPECT_TRUE(v.scriptOwned);
  EXPECT_TRUE(v.placedOnGround);

  const sim::SimEntity& p = entity(createPed("a_m_m_valtownfolk_01", at));
  EXPECT_EQ(p.kind, sim::EntityKind::Ped);
  EXPECT_EQ(p.model, man);
  EXPECT_FLOAT_EQ(p.heading(), 0.0f);
  // at() throws when there is no entry 130, so the flag must have been set to false and not merely
  // left alone.
  EXPECT_EQ(p.configFlags.at(130), false);
  EXPECT_TRUE(p.hasOutfit);
  EXPECT_TRUE(p.components.empty());
  EXPECT_EQ(entity(createPedFromHash(man, at)).model, man);

  const sim::SimEntity& o = entity(createObject(board, at, 270.0f, false, false));
  EXPECT_EQ(o.kind, sim::EntityKind::Object);
  EXPECT_FLOAT_EQ(o.heading(), 270.0f);
  // Not "dynamic": a physical object, free to move, set on the ground.
  EXPECT_TRUE(o.physical);
  EXPECT_FALSE(o.frozen);
  EXPECT_FALSE(o.visible);
  EXPECT_TRUE(o.placedOnGround);
  // "Dynamic": held where it is put and out of physics, as a board is.
  const sim::SimEntity& d = entity(createObject(board, at, 10.0f, true, true));
  EXPECT_FALSE(d.physical);
  EXPECT_TRUE(d.frozen);
  EXPECT_TRUE(d.visible);
  EXPECT_FALSE(d.placedOnGround);
}

TEST(SpawningTest, HorsesAndRiders) {
  for (const char* name : horseModels) loadedModel(name);
  Hash rider = loadedModel("g_m_m_uniduster_01");
  // The forced draw settles which horse the random choice gives. The model expected below
  // therefore depends on the order of horseModels.
  world().entities.random.forceInt(3);
  const sim::SimEntity& horse = entity(spawnRandomHorse({1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(horse.model, sim::gameHash("a_c_horse_kentuckysaddle_grey"));
  EXPECT_EQ(horse.components, std::vector<Hash>{0x8FFCF06B});

  const sim::SimEntity& r = entity(createPedOnMount(rider, horse.handle, -1));
  EXPECT_EQ(r.model, rider);
  EXPECT_EQ(r.mount, horse.handle);
  EXPECT_EQ(r.seat, -1);
  EXPECT_EQ(r.position, horse.position);
  // Without a mount there is no rider: handle 0 gives 0 back.
  EXPECT_EQ(createPedOnMount(rider, 0, -1), 0u);
}

// An invalid model is never waited for: from the test thread a wait would
// end the run, so getting 0 back shows it.
TEST(SpawningTest, InvalidModelGivesNoEntity) {
  const char* bad = "no_such_model_x";
  Hash h = sim::gameHash(bad);
  const std::pair<const char*, std::function<uint32_t()>> creators[] = {
      {"createVehicle", [&] { return createVehicle(h, {}, 0.0f); }},
      {"createPed", [&] { return createPed(bad, {}); }},
      {"createPedFromHash", [&] { return createPedFromHash(h, {}); }},
      {"createPedWithPreset", [&] { return createPedWithPreset(bad, {}, 0x8FFCF06B); }},
      {"createPedOnMount", [&] { return createPedOnMount(h, world().playerPed, 0); }},
      {"createObject", [&] { return createObject(h, {}, 0.0f, false, true); }},
  };
  for (const auto& [name, create] : creators) {
    freshLog();
    // The count shows that nothing was spawned and then dropped, which the returned 0 alone would
    // not tell.
    size_t before = world().entities.all.size();
    EXPECT_EQ(create(), 0u) << name;
    EXPECT_EQ(world().entities.all.size(), before) << name;
    EXPECT_NE(logText().find("ERROR: model is not valid: "), std::string::npos) << name;
  }
}

TEST(SpawningTest, ModelThatNeverLoadsGivesUpAfterThreeSeconds) {
  Hash stuck = slowModel("stuck_model_x", -1);
  const std::pair<const char*, std::function<uint32_t()>> creators[] = {
      {"createVehicle", [&] { return createVehicle(stuck, {}, 0.0f); }},
      {"createPedFromHash", [&] { return createPedFromHash(stuck, {}); }},
      {"createPedOnMount", [&] { return createPedOnMount(stuck, world().playerPed, 0); }},
      {"createObject", [&] { return createObject(stuck, {}, 0.0f, true, true); }},
  };
  for (const auto& [name, create] : creators) {
    freshLog();
    // The call counter runs on across tests and cases, so only the difference from this point
    // counts.
    uint64_t requests = game().callCount(REQUEST_MODEL.hash);
    uint32_t start = world().clocks.gameTimer;
    // Starts at a value other than 0, so that the 0 expected below can only come from the creator.
    uint32_t got = 1;
    ASSERT_TRUE(sim::runOnScriptThread(
        game(), [&] { got = create(); }, 20000))
        << name;
    EXPECT_EQ(got, 0u) << name;
    // 300 requests within 3000 to 12000 of the game timer means 10 to 40 between two requests.
    // Changing the creators' waiting step or number of tries changes these figures.
    EXPECT_EQ(game().callCount(REQUEST_MODEL.hash) - requests, 300u) << name;
    uint32_t took = world().clocks.gameTimer - start;
    EXPECT_GE(took, 3000u) << name;
    EXPECT_LT(took, 12000u) << name;
    EXPECT_NE(logText().find("ERROR: timeout loading model: "), std::string::npos) << name;
  }
}

TEST(SpawningTest, CreatorWaitsForASlowModel) {
  // Ready five frames after the request, well inside the three seconds a creator waits.
  slowModel("a_c_horse_morgan_bay", 5);
  Ped horse = 0;
  ASSERT_TRUE(sim::runOnScriptThread(
      game(),
      [&] {
        horse = createPedWithPreset("a_c_horse_morgan_bay", {5.0f, 5.0f, 5.0f}, 0x8FFCF06B);
      },
      5000));
  EXPECT_EQ(entity(horse).model, sim::gameHash("a_c_horse_morgan_bay"));
}

TEST(SpawningTest, LoadModelLogsWhatHappened) {
  loadedModel("p_loaded_x");
  freshLog();
  uint64_t requests = game().callCount(REQUEST_MODEL.hash);
  loadModel("p_loaded_x");
  EXPECT_NE(logText().find("model already loaded: p_loaded_x"), std::string::npos);
  // A model already in memory must not be requested again.
  EXPECT_EQ(game().callCount(REQUEST_MODEL.hash), requests);

  // Called on the test thread, so it must return without waiting.
  loadModel("p_not_a_model_x");
  EXPECT_NE(logText().find("ERROR: model is not valid: p_not_a_model_x"), std::string::npos);

  slowModel("p_slow_x", 3);
  ASSERT_TRUE(sim::runOnScriptThread(
      game(), [] { loadModel("p_slow_x"); }, 5000));
  EXPECT_NE(logText().find("model loaded successfully: p_slow_x. took: "), std::string::npos);

  slowModel("p_never_x", -1);
  uint32_t start = world().clocks.gameTimer;
  ASSERT_TRUE(sim::runOnScriptThread(
      game(), [] { loadModel("p_never_x"); }, 10000));
  EXPECT_GE(world().clocks.gameTimer - start, 3000u);
  EXPECT_NE(logText().find("ERROR: timeout loading model: p_never_x"), std::string::npos);
}

TEST(SpawningTest, HandedBackEntities) {
  sim::FixedArgsOff anyObject(CREATE_OBJECT);
  Hash crate = loadedModel("p_crate01x");
  auto& ew = world().entities;
  Object kept = createObject(crate, {}, 0.0f, true, true);
  Object gone = createObject(crate, {}, 0.0f, true, true);
  // Counted with both objects still owned. The release and the delete below each take one away,
  // hence the "owned - 2" at the end.
  size_t owned = ew.scriptOwnedCount(sim::EntityKind::Object);

  Entity field = kept;
  // The call sets the variable it is given to 0, so it gets a copy and the handle in kept remains
  // usable for the checks.
  RELEASE_ENTITY(&field);
  EXPECT_EQ(field, 0u);
  ASSERT_TRUE(ew.exists(kept));
  EXPECT_FALSE(ew.find(kept)->scriptOwned);
  // The game keeps what it was given back.
  field = kept;
  DELETE_ENTITY(&field);
  EXPECT_TRUE(ew.exists(kept));

  field = gone;
  DELETE_ENTITY(&field);
  EXPECT_EQ(field, 0u);
  EXPECT_FALSE(ew.exists(gone));
  EXPECT_EQ(ew.scriptOwnedCount(sim::EntityKind::Object), owned - 2);
  // A stale handle answers zeros and changes nothing.
  SET_ENTITY_VISIBLE(gone, false);
  EXPECT_TRUE(GET_ENTITY_COORDS(gone, true, false).isZero());
  // Handles are not handed out again: a new object gets neither the deleted object's handle nor
  // the released one's.
  Object fresh = createObject(crate, {}, 0.0f, true, true);
  EXPECT_NE(fresh, gone);
  EXPECT_NE(fresh, kept);
}

}  // namespace
