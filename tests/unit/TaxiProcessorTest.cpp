/*
 * Plays the taxi job from its constructor to its cleanup against the simulated game. The
 * constructor chooses the wagon place, pickup, destination and raid, and each execute() then moves
 * the job at most a little further through its steps. A test forces the random draws, changes the
 * sim between passes by seating peds, moving the wagon or killing someone, and checks step,
 * objective text, log and entities. The jobs manager, texts and map areas are made once and
 * shared, so a test that alters them has to put them back.
 */
#include "missions/TaxiProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/JobConfigsLoader.h"
#include "jobs/JobTemplate.h"
#include "jobs/JobsManager.h"
#include "missions/TaxiTables.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"
#include "tests/unit/RecentLog.h"
#include "toolkit/AsyncPlayQueue.h"
#include "toolkit/Prompt.h"
#include "world/AreaIds.h"
#include "world/MapArea.h"
#include "world/MapAreas.h"
#include "world/PaymentLocations.h"
#include "world/PlacesCollection.h"
#include "world/WorldGlobals.h"

namespace {

namespace fs = std::filesystem;
using Step = TaxiProcessor::TaxiStep;

sim::World& world() { return sim::Sim::get().world; }
std::string source(const std::string& path) { return std::string(VARNET_SOURCE_DIR) + "/data/Varnet/" + path; }
// Area ids are held unsigned, but the log and the "destinations." keys write them signed:
// 4294967295 would read "-1".
std::string signedText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }
// For code that may wait, which has to run on the script thread. The ASSERT ends only this helper:
// the failure is recorded and the calling test goes on.
void asScript(std::function<void()> body) {
  ASSERT_TRUE(sim::runOnScriptThread(sim::Sim::get(), std::move(body), 120000));
}
// Leaves the height out, as peds are set on ground that need not be level with the point they
// stand around.
float flatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.y - b.y); }
const char* text(const char* key) { return lang->getString(key); }

const Vector3 valentineWagon(-272.937f, 688.113f, 113.414f);
const Vector3 strawberry(-1731.426f, -412.8995f, 154.8678f);
// West of Valentine, in the Heartlands, far from Strawberry.
const Vector3 countryRoad(-700.0f, 458.0f, 100.0f);

// The shipped texts and taxi keys, a jobs manager that knows the taxi job,
// and a town registry of the test's own: made once per test process.
struct TaxiWorld {
  // The manager and the texts live until the process ends, since the globals jobsManager and lang
  // keep pointing at them between tests.
  JobsManager* manager = nullptr;
  DictDataFile* texts = nullptr;
  PaymentLocations locations;
  PlacesCollection places;
  std::unique_ptr<MapAreas> areas;
  // Kept as a member because dataFolder points into its characters while the manager is made.
  std::string folder;

  static TaxiWorld& get() {
    static TaxiWorld instance;
    return instance;
  }

  void make() {
    // SetUp calls this for every test, and only the first call does the work.
    if (manager) return;
    fs::create_directories("Varnet");
    fs::path root = fs::path("taxiTest") / "Varnet";
    fs::create_directories(root / "JobConfigs");
    // The job keys and texts are copied to a folder of the tests' own, where useKeys also writes
    // its changed key files.
    fs::copy_file(source("JobConfigs/Taxi.dat"), root / "JobConfigs" / "Taxi.dat",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(source("Lang.dat"), root / "Lang.dat", fs::copy_options::overwrite_existing);
    folder = root.string();
    texts = new DictDataFile((folder + "/Lang.dat").c_str());
    texts->load();
    // Points the loaders at the copied files while the manager is constructed. It is set back
    // right after, so that other code finds the usual folder again.
    dataFolder = folder.c_str();
    SharedState* state = new SharedState();
    // The constructor runs on the script thread, and asScript returns only once it is done, so
    // manager is set when the next line runs.
    asScript([this, state] { manager = new JobsManager(state); });
    dataFolder = "Varnet";
    areas = std::make_unique<MapAreas>(&places, &locations);
  }
  JobTemplate* taxi() const { return manager->getConfigs()->getTemplate(static_cast<int32_t>(sim::gameHash("Taxi"))); }
};

class TaxiProcessorTest : public ::testing::Test {
 protected:
  // Points the globals at the shared world and undoes what an earlier test may have left in the
  // sim: events, forced draws, road nodes, delays, the wanted state and the objectives.
  void SetUp() override {
    TaxiWorld& w = TaxiWorld::get();
    w.make();
    lang = w.texts;
    jobsManager = w.manager;
    mapAreas = w.areas.get();
    playerPed = world().playerPed;
    debugToolsOn = false;
    // Remembered because useKeys swaps the template's file. TearDown puts this one back.
    shippedKeys = w.taxi()->file;
    world().events.clear();
    // A forced draw left over would be taken by the next test's first random choice.
    world().entities.random.forced.clear();
    world().entities.roadNodes.clear();
    world().traffic.navmeshNever = false;
    world().traffic.navmeshDelayFrames = 0;
    world().traffic.speechFrames = 0;
    world().payments.wanted = false;
    world().hud.objectives.clear();
    sim::respawnPlayer(world());
    player().position = valentineWagon + Vector3(5.0f, 0.0f, 0.0f);
  }
  void TearDown() override {
    // The mission goes first, while the key file it was started with is still in place.
    if (mission) mission->cleanup();
    mission.reset();
    if (sim::vehicleOf(world(), playerPed)) sim::unseatPed(world(), playerPed);
    TaxiWorld::get().taxi()->file = shippedKeys;
    debugToolsOn = false;
    // Plays out conversations still queued, as the queue is shared by all tests. The limit keeps
    // one that never ends from hanging the run.
    for (int i = 0; i < 100000 && AsyncPlayQueue::isAnyPlaying(); ++i) AsyncPlayQueue::tick();
  }

  // The handle must be known to the sim, as the result of find is used without a check.
  static sim::SimEntity& player() { return *world().entities.find(world().playerPed); }
  static sim::SimEntity& entity(Entity e) { return *world().entities.find(e); }

  // The taxi keys as shipped with these lines over them.
  void useKeys(const std::string& lines) {
    static int files = 0;
    // The counter is static, so file names stay unique across the tests of a process and no loaded
    // file is written over.
    std::string path = TaxiWorld::get().folder + "/keys-" + std::to_string(++files) + ".dat";
    std::ifstream shipped(source("JobConfigs/Taxi.dat"), std::ios::binary);
    // The stream is a temporary and closes at the end of this statement, so the load below reads
    // the complete file. The changed lines come after the shipped ones, so that the later value of
    // a key counts.
    std::ofstream(path, std::ios::binary) << shipped.rdbuf() << "\n" << lines;
    keyFiles.push_back(std::make_unique<DictDataFile>(path.c_str()));
    ASSERT_TRUE(keyFiles.back()->load());
    TaxiWorld::get().taxi()->file = keyFiles.back().get();
  }

  // The constructor's draws: passengers, wagon place, pickup, destination,
  // then the raid's chance unless debug mode decides it.
  void start(uint32_t area, int32_t passengers, int32_t pickup, float raidDraw = 0.0f) {
    sim::RandomSource& r = world().entities.random;
    r.forceInt(passengers);
    r.forceInt(0);
    r.forceInt(pickup);
    r.forceInt(0);
    // In debug mode the constructor draws no chance, and a forced number would stay queued for
    // some later draw.
    if (!debugToolsOn) r.forceFloat(raidDraw);
    mission = std::make_unique<TaxiProcessor>(7, area, 30);
  }
  // With the default draw of 0 no raid comes, as the shipped chance needs a draw of at least 0.75.
  void startInValentine(int32_t passengers = 2, float raidDraw = 0.0f) {
    useKeys("destinations.459833523=Strawberry\n");
    start(areaIds::valentine, passengers, 0, raidDraw);
    ASSERT_TRUE(mission->isRunning());
  }
  void pass() {
    asScript([this] { mission->execute(); });
  }
  void passUntil(Step step, int most = 30) {
    // Stops early when the job ends or after the given number of passes, so a job that is stuck
    // fails the assertion below instead of looping for ever.
    for (int i = 0; i < most && mission->isRunning() && mission->getStep() != step; ++i) pass();
    ASSERT_EQ(mission->getStep(), step);
  }
  // Seat -1 is the driver's.
  void seatPlayer() { ASSERT_TRUE(sim::seatPed(world(), playerPed, mission->getWagon(), -1)); }
  // The wagon and everyone on it moved.
  void moveWagon(const Vector3& at, float heading = 0.0f) {
    sim::SimEntity& w = entity(mission->getWagon());
    w.position = at;
    world().entities.setHeading(w, heading);
    // Position and heading are written to the wagon alone. Its occupants follow when the traffic
    // frame ends.
    sim::endTrafficFrame(world());
  }
  void setSpeed(float speed) { sim::vehicleState(world(), mission->getWagon())->speed = speed; }

  // Wagon made, player on it, travellers there.
  void toPickup() {
    // The first pass makes the wagon and the next one notices the player on it. The travellers may
    // need several more passes, so they are waited for, up to ten times.
    pass();
    ASSERT_EQ(mission->getStep(), Step::boardWagon);
    seatPlayer();
    pass();
    ASSERT_EQ(mission->getStep(), Step::driveToPickup);
    for (int i = 0; i < 10 && mission->getPassengers().empty(); ++i) pass();
    ASSERT_FALSE(mission->getPassengers().empty());
  }
  // On to the destination with everyone aboard.
  void toDestinationLeg() {
    toPickup();
    moveWagon(mission->getPickupPosition());
    passUntil(Step::waitForPassengers);
    // The sim does not board peds by itself: this seats those who were told to enter. At least one
    // must have been, or the job would wait here without end.
    ASSERT_GT(sim::boardWaitingPeds(world()), 0u);
    passUntil(Step::driveToDestination);
  }
  // The sim's record of speech keeps growing, so the caller notes its size first and gets only the
  // lines spoken after that, each with its speaker in front.
  std::vector<std::string> spokenSince(size_t from) const {
    std::vector<std::string> out;
    const auto& speech = world().addon.speech;
    for (size_t i = from; i < speech.size(); ++i) {
      out.push_back((speech[i].ped == playerPed ? "player:" : "passenger:") + speech[i].line);
    }
    return out;
  }
  // The job's travellers at that task now.
  std::vector<Ped> travellersAt(sim::TrafficTaskKind kind) const {
    // Walks the job's own list, so the result keeps that order and can be compared directly with
    // getPassengers(). Peds of others at the same task are left out.
    std::vector<Ped> at = sim::pedsAt(world(), kind), out;
    for (Ped p : mission->getPassengers()) {
      if (std::find(at.begin(), at.end(), p) != at.end()) out.push_back(p);
    }
    return out;
  }
  std::string lastObjective() const { return world().hud.objectives.empty() ? "" : world().hud.objectives.back(); }

  std::unique_ptr<TaxiProcessor> mission;
  DictDataFile* shippedKeys = nullptr;
  // Owns the changed key files, because the job template holds only a plain pointer to the current
  // one. They must last until TearDown has put the shipped file back.
  std::vector<std::unique_ptr<DictDataFile>> keyFiles;
};

TEST_F(TaxiProcessorTest, AJobStartsWithAWagonPlaceAPickupAndADestination) {
  RecentLog log;
  // Three passengers, and a draw of 0.5, which is below 0.75 and so brings no raid.
  startInValentine(3, 0.5f);
  EXPECT_EQ(mission->getJobTypeHash(), sim::gameHash("Taxi"));
  EXPECT_EQ(mission->getStep(), Step::createWagon);
  EXPECT_EQ(mission->getPassengerCount(), 3);
  EXPECT_EQ(mission->getWagonSpawnPoint().position, valentineWagon);
  EXPECT_FLOAT_EQ(mission->getWagonSpawnPoint().heading, 46.6f);
  // The first of Valentine's waiting points far enough from the wagon.
  EXPECT_EQ(mission->getPickupPosition(), Vector3(-312.085f, 830.793f, 119.576f));
  EXPECT_EQ(mission->getDestination(), strawberry);
  EXPECT_EQ(mission->getProperty("raid_status"), 0u);
  // The constructor only plans: the wagon is made in the first pass.
  EXPECT_EQ(mission->getWagon(), 0u);
  ASSERT_NE(mission->getChatPrompt(), nullptr);
  EXPECT_FALSE(mission->getChatPrompt()->isVisible());
  EXPECT_STREQ(mission->getChatPrompt()->getText(), "Chat");
  EXPECT_EQ(mission->getChatPrompt()->getControlHash(), sim::gameHash("INPUT_CONTEXT_X"));
  // The logged distance includes the height. Offsets of 39.148, 142.68 and 6.162 give 148.08,
  // where the flat distance would be 147.95.
  EXPECT_NE(log.text().find("TaxiProcessor: initialized. pick up coords: -312.085,830.793,119.576 distance from "
                            "wagon: 148.081512, destination coords: -1731.43,-412.9,154.868 distance fr"),
            std::string::npos)
      << log.text();
}

TEST_F(TaxiProcessorTest, ATownWithoutWhatTheJobNeedsFailsAtOnce) {
  MapArea* vanHorn = mapAreas->findArea(static_cast<int32_t>(areaIds::vanHorn));
  struct Case {
    uint32_t area;
    const char* destinations;  // the town's list
    float vanHornRadius;
    std::string error;
  };
  const Case cases[] = {
      {12345, "Strawberry", 100.0f, "area data not found: 12345"},
      {areaIds::emeraldRanch, "Strawberry", 100.0f,
       "no wagon spawn coords found at area: " + signedText(areaIds::emeraldRanch)},
      {areaIds::armadillo, "Strawberry", 100.0f,
       "no wagon spawn coords found at area: " + signedText(areaIds::armadillo)},
      // Every waiting point of Van Horn lies within 70 of its wagon.
      {areaIds::vanHorn, "Strawberry", 140.0f, "could not find pickup coords at area: 2126321341"},
      {areaIds::vanHorn, "Nowhere", 100.0f, "could not find destination from source town: 2126321341"},
      {areaIds::vanHorn, "", 100.0f, "could not find destination from source town: 2126321341"},
  };
  for (const Case& c : cases) {
    useKeys(*c.destinations ? std::string("destinations.2126321341=") + c.destinations + "\n" : "");
    // Adding no line would leave whatever the shipped file says for this town, so the empty list
    // is set on the loaded file instead.
    if (!*c.destinations) keyFiles.back()->setString("destinations.2126321341", "");
    vanHorn->setRadius(c.vanHornRadius);
    RecentLog log;
    size_t objectives = world().hud.objectives.size();
    // The failure is decided in the constructor, so no pass is needed before the state is checked.
    TaxiProcessor m(3, c.area, 20);
    // Put back before the assertions, because a failed ASSERT leaves the test at once and later
    // tests use the same areas.
    vanHorn->setRadius(100.0f);
    EXPECT_EQ(m.getState(), MissionState::failed) << c.error;
    EXPECT_EQ(m.getFailReason(), sim::gameHash("FAILED_TO_INITIALIZE")) << c.error;
    EXPECT_TRUE(log.has("TaxiProcessor: ERROR: " + c.error)) << log.text();
    ASSERT_EQ(world().hud.objectives.size(), objectives + 1) << c.error;
    EXPECT_EQ(lastObjective(), text("taxi.fails.failed_to_initialize"));
    // Read before the cleanup, which destroys the prompt object. The handle then shows that the
    // game's prompt was deleted too.
    PromptHandle prompt = m.getChatPrompt()->getHandle();
    m.cleanup();
    EXPECT_EQ(m.getChatPrompt(), nullptr);
    EXPECT_TRUE(world().ui.prompts[prompt].deleted) << c.error;
    world().entities.random.forced.clear();
  }
}

TEST_F(TaxiProcessorTest, ThePickupLiesFarEnoughFromTheWagonForTheTownsSize) {
  MapArea* vanHorn = mapAreas->findArea(static_cast<int32_t>(areaIds::vanHorn));
  // Van Horn's waiting points lie 51.5, 3.1, 67.6 and 48.8 from its wagon.
  const Vector3 at51(2944.27f, 521.257f, 45.3776f), at67(3003.46f, 562.224f, 44.4523f),
      at48(2971.27f, 537.798f, 43.5114f);
  struct Case {
    float radius;
    std::set<std::vector<float>> pickups;
  };
  // std::set needs an ordering, which a vector of the three coordinates provides.
  auto key = [](const Vector3& v) { return std::vector<float>{v.x, v.y, v.z}; };
  // The pickup must be at least 45 away or half the town's radius, whichever is more. A radius of
  // 80 gives 45 and not 40, so the point at 48.8 still counts. A radius of 100 gives 50 and drops
  // it.
  const Case cases[] = {
      {80.0f, {key(at51), key(at67), key(at48)}},  // at least 45
      {100.0f, {key(at51), key(at67)}},            // half the radius
      {120.0f, {key(at67)}},                       // 60
  };
  useKeys("destinations.2126321341=Strawberry\n");
  for (const Case& c : cases) {
    vanHorn->setRadius(c.radius);
    std::set<std::vector<float>> seen;
    // The draws are not forced here, so many jobs are started to see each permitted point. If
    // three points are equally likely, the chance that 24 jobs miss one is about 3 * (2/3)^24, or
    // 0.0002.
    for (int i = 0; i < 24; ++i) {
      TaxiProcessor m(3, areaIds::vanHorn, 20);
      EXPECT_TRUE(m.isRunning());
      seen.insert(key(m.getPickupPosition()));
      m.cleanup();
    }
    EXPECT_EQ(seen, c.pickups) << "radius " << c.radius;
  }
  vanHorn->setRadius(100.0f);
}

// A name is looked up among the map areas and among the stations, so the last two cases end at a
// station's position. Letter case plays no part.
TEST_F(TaxiProcessorTest, DestinationsNameTownsZonesAndStationsInAnyLetterCase) {
  struct Case {
    const char* name;
    Vector3 destination;
  };
  const Case cases[] = {
      {"Strawberry", strawberry},
      {"STRAWBERRY", strawberry},
      // A zone around a town leads to the town.
      {"Heartlands", Vector3(-231.3357f, 703.2683f, 113.7415f)},
      {"riggsstation", Vector3(-1098.09f, -569.705f, 82.3158f)},
      {"BenedictPoint", Vector3(-5229.41f, -3489.79f, -21.1104f)},
  };
  for (const Case& c : cases) {
    useKeys(std::string("destinations.459833523=") + c.name + "\n");
    start(areaIds::valentine, 1, 0);
    EXPECT_TRUE(mission->isRunning()) << c.name;
    EXPECT_EQ(mission->getDestination(), c.destination) << c.name;
    mission->cleanup();
  }
}

TEST_F(TaxiProcessorTest, TheRaidComesByChanceAndAlwaysInDebugMode) {
  struct Case {
    const char* chance;  // "" for the default
    float draw;
    bool debug;
    uint32_t raid;
  };
  // The raid comes when the draw is at least 1 minus the chance. The shipped chance makes that
  // limit 0.75, so 0.7499 just misses it. A chance of 2 behaves like 1, and with a chance of 0 not
  // even 0.9999 is enough. Debug mode overrides the chance.
  const Case cases[] = {
      {"", 0.75f, false, 1}, {"", 0.7499f, false, 0},  {"1.0", 0.0f, false, 1},
      {"2", 0.0f, false, 1}, {"0", 0.9999f, false, 0}, {"0", 0.0f, true, 1},
  };
  for (const Case& c : cases) {
    useKeys(std::string("destinations.459833523=Strawberry\n") +
            (*c.chance ? std::string("raid.chance=") + c.chance : ""));
    debugToolsOn = c.debug;
    start(areaIds::valentine, 1, 0, c.draw);
    EXPECT_EQ(mission->getProperty("raid_status"), c.raid) << c.chance << " " << c.draw;
    EXPECT_TRUE(world().entities.random.forced.empty()) << "every forced draw was taken";
    mission->cleanup();
  }
}

TEST_F(TaxiProcessorTest, TheWagonSuitsThePartyAndWaitsLinkedToThePlayer) {
  const auto& single = TaxiTables::taxiWagonModelsSingle;
  const auto& group = TaxiTables::taxiWagonModelsGroup;
  // One passenger takes a wagon from the single list, two or three take one from the group list.
  // Which model of the list comes is left to chance, so only membership is checked.
  for (int32_t count : {1, 2, 3}) {
    startInValentine(count);
    pass();
    Vehicle wagon = mission->getWagon();
    ASSERT_NE(wagon, 0u);
    Hash model = entity(wagon).model;
    if (count == 1) {
      EXPECT_NE(std::find(single.begin(), single.end(), model), single.end());
    } else {
      EXPECT_NE(std::find(group.begin(), group.end(), model), group.end()) << count;
    }
    EXPECT_EQ(entity(wagon).position, valentineWagon);
    EXPECT_EQ(world().traffic.owned[playerPed], wagon);
    // The wagon is tracked as soon as it exists, which is what lets the cleanup find it.
    EXPECT_EQ(mission->getTrackedEntities(), std::vector<Entity>{wagon});
    EXPECT_EQ(mission->getStep(), Step::boardWagon);
    EXPECT_EQ(lastObjective(), text("taxi.objectives.get_wagon"));
    mission->cleanup();
  }
}

TEST_F(TaxiProcessorTest, AWagonThatNeverLoadsEndsTheJobAfterAFewTries) {
  std::vector<Hash> wagons(TaxiTables::taxiWagonModelsSingle.begin(), TaxiTables::taxiWagonModelsSingle.end());
  wagons.insert(wagons.end(), TaxiTables::taxiWagonModelsGroup.begin(), TaxiTables::taxiWagonModelsGroup.end());
  // Every model of both lists is blocked, so the random choice of a wagon cannot hit one that
  // loads.
  for (Hash h : wagons) world().assets.models[h].never = true;
  // Earlier tests link wagons to the same player. Without this the last check could find an old
  // link.
  world().traffic.owned.erase(playerPed);
  startInValentine(1);
  RecentLog log;
  // Each pass makes one attempt. Two failures leave the job running and the third ends it.
  pass();
  pass();
  EXPECT_TRUE(mission->isRunning()) << "a wagon is tried again";
  pass();
  // The models are shared by the whole process, so they are made loadable again before anything is
  // checked.
  for (Hash h : wagons) world().assets.models[h].never = false;
  EXPECT_EQ(mission->getState(), MissionState::failed);
  EXPECT_EQ(mission->getFailReason(), sim::gameHash("FAILED_TO_INITIALIZE"));
  EXPECT_NE(log.text().find("TaxiProcessor: ERROR: could not create wagon: "), std::string::npos);
  EXPECT_EQ(lastObjective(), text("taxi.fails.failed_to_initialize"));
  // Nothing came, so nothing is tracked or linked.
  EXPECT_TRUE(mission->getTrackedEntities().empty());
  EXPECT_EQ(world().traffic.owned.count(playerPed), 0u);
}

TEST_F(TaxiProcessorTest, AWagonWreckedOrGoneBeforeThePlayerComesFailsTheJob) {
  for (bool gone : {false, true}) {
    startInValentine(1);
    // Called by itself, so that the wagon is already lost when the first whole pass looks at it.
    asScript([this] { mission->createWagon(); });
    Vehicle wagon = mission->getWagon();
    ASSERT_NE(wagon, 0u);
    if (gone) {
      // A wagon that no longer exists and one that stands there undrivable must end the job for
      // the same reason.
      sim::deleteEntity(world(), wagon);
    } else {
      sim::vehicleState(world(), wagon)->drivable = false;
    }
    pass();
    EXPECT_EQ(mission->getState(), MissionState::failed) << gone;
    EXPECT_EQ(mission->getFailReason(), sim::gameHash("VEHICLE_DESTROYED")) << gone;
    EXPECT_EQ(lastObjective(), text("taxi.fails.vehicle_destroyed")) << gone;
    mission->cleanup();
  }
}

TEST_F(TaxiProcessorTest, TravellersAppearOnceTheGroundIsMappedAndNobodyIsPickedUpBefore) {
  // As long as the ground is not mapped the travellers cannot be placed, though the job itself
  // goes on.
  world().traffic.navmeshNever = true;
  startInValentine(3);
  pass();
  seatPlayer();
  pass();
  ASSERT_EQ(mission->getStep(), Step::driveToPickup);
  RecentLog log;
  uint64_t requests = sim::Sim::get().callCount(REQUEST_NAVMESH.hash);
  for (int i = 0; i < 4; ++i) pass();
  EXPECT_EQ(sim::Sim::get().callCount(REQUEST_NAVMESH.hash) - requests, 4u) << "asked in every pass";
  // The mesh is requested in every pass but logged only once, so a long wait does not fill the
  // log.
  EXPECT_EQ(log.text(), "TaxiProcessor: createPassengers: requested nav mesh at pick up coords\n");
  // Standing still on the pickup picks nobody up while nobody waits there.
  moveWagon(mission->getPickupPosition());
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToPickup);

  // Moved out of reach, so that the job does not go on to boarding in the pass that creates the
  // travellers.
  moveWagon(mission->getPickupPosition() + Vector3(100.0f, 0.0f, 0.0f));
  world().traffic.navmeshNever = false;
  pass();
  const std::vector<Ped>& travellers = mission->getPassengers();
  ASSERT_EQ(travellers.size(), 3u);
  std::set<std::string> models(TaxiTables::taxiPassengerModels.begin(), TaxiTables::taxiPassengerModels.end());
  for (Ped p : travellers) {
    int32_t money = world().decor.ints[{p, "loot_money"}];
    // The loot is drawn from 500 up to but not including 1200.
    EXPECT_GE(money, 500);
    EXPECT_LT(money, 1200);
    float d = flatDistance(entity(p).position, mission->getPickupPosition());
    // Travellers stand 3 to 5 from the pickup. The extra 0.01 on both sides allows for rounding in
    // the float coordinates.
    EXPECT_GE(d, 2.99f);
    EXPECT_LE(d, 5.01f);
    EXPECT_TRUE(models.count(world().assets.modelNames[entity(p).model]));
  }
  // The wagon and three travellers.
  EXPECT_EQ(mission->getTrackedEntities().size(), 4u);
  EXPECT_NE(log.text().find("creating 3 passengers at coords: -312.085,830.793,119.576"), std::string::npos);
  EXPECT_LE(mission->getProperty("mood_for_chat"), 1u);
  // Waiting travellers keep busy at the nearest scenario every three seconds.
  world().clocks.gameTimer += 3000;
  pass();
  for (Ped p : travellers) EXPECT_EQ(world().addon.tasks[p].kind, sim::PedTaskKind::Nearest);
}

TEST_F(TaxiProcessorTest, ThePickupCountsWhenTheWagonIsNearAndSlow) {
  struct Case {
    const char* what;
    Vector3 wagonOffset;  // from the pickup
    bool roadNode;        // a road node beside the wagon, the pickup's nearest
    float speed;
    bool arrived;
  };
  // The limits lie between 19 and 21 for the distance and at 2.0 for the speed, which still counts
  // as slow. A wagon 40 away arrives all the same if it is close to the road node nearest to the
  // pickup.
  const Case cases[] = {
      {"on it", Vector3(0, 0, 0), false, 0.0f, true},
      {"19 away", Vector3(19, 0, 0), false, 0.0f, true},
      {"21 away", Vector3(21, 0, 0), false, 0.0f, false},
      {"on the road 40 away", Vector3(40, 0, 0), true, 0.0f, true},
      {"at max speed", Vector3(0, 0, 0), false, 2.0f, true},
      {"rolling", Vector3(0, 0, 0), false, 2.01f, false},
  };
  for (const Case& c : cases) {
    startInValentine(1);
    toPickup();
    Vector3 at = mission->getPickupPosition() + c.wagonOffset;
    world().entities.roadNodes.clear();
    // The node lies 14 from the wagon but about 42 from the pickup, the root of 40 * 40 + 14 * 14.
    // Only the wagon's distance to the node can explain an arrival.
    if (c.roadNode) world().entities.roadNodes.push_back({at + Vector3(0, 14, 0), 0.0f});
    moveWagon(at);
    setSpeed(c.speed);
    pass();
    pass();
    EXPECT_EQ(mission->getStep() != Step::driveToPickup, c.arrived) << c.what;
    mission->cleanup();
    // The next round expects to find the job at boardWagon before the player is seated, so the
    // player has to be on foot.
    sim::unseatPed(world(), playerPed);
  }
}

TEST_F(TaxiProcessorTest, GettingOffBeforeThePickupMeansBoardingAgain) {
  startInValentine(1);
  toPickup();
  sim::unseatPed(world(), playerPed);
  pass();
  EXPECT_EQ(mission->getStep(), Step::boardWagon);
  // The pass before only changed the step. In this one boardWagon itself runs, after which the
  // wagon must be marked.
  pass();
  EXPECT_NE(mission->getWagonBlip(), 0u);
  seatPlayer();
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToPickup);
  EXPECT_EQ(lastObjective(), text("taxi.objectives.pickup_passengers"));
}

TEST_F(TaxiProcessorTest, ATravellerWhoseSeatIsTakenIsWaitedFor) {
  startInValentine(2);
  toPickup();
  Ped stranger = world().entities.spawn(sim::EntityKind::Ped, 0, Vector3(), 0.0f, "").handle;
  // Seat 2 is the one the second traveller would take.
  ASSERT_TRUE(sim::seatPed(world(), stranger, mission->getWagon(), 2));
  moveWagon(mission->getPickupPosition());
  RecentLog log;
  passUntil(Step::waitForPassengers);
  EXPECT_TRUE(log.has("no free seats on vehicle"));
  // Only the first traveller was told to get in, since the second has no seat to go to.
  EXPECT_EQ(travellersAt(sim::TrafficTaskKind::EnterVehicle), std::vector<Ped>{mission->getPassengers()[0]});
  sim::boardWaitingPeds(world());
  pass();
  EXPECT_EQ(mission->getStep(), Step::waitForPassengers);
  sim::unseatPed(world(), stranger);
  // The second traveller was never told to enter, so boardWaitingPeds would not seat him and it is
  // done by hand. The job goes by who sits on the wagon, not by how they got there.
  ASSERT_TRUE(sim::seatPed(world(), mission->getPassengers()[1], mission->getWagon(), 2));
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToDestination);
}

TEST_F(TaxiProcessorTest, TheChatHasTwoPartsAndTheLongOneOnlyWithTalkativeTravellers) {
  struct Case {
    const char* what;
    int32_t passengers;
    uint32_t talkative;
    std::vector<int32_t> draws;  // well (not 0) and the topic
    float weather;
    std::vector<std::string> lines;
  };
  // The first draw decides the mood, where 0 means badly and 1 or 2 well. The second picks the
  // topic: 1 leads to the sorry-to-hear lines and 3 to the weather. At a rain level of 0.1 the
  // weather counts as bad, at 0.09 as good. Quiet travellers draw nothing and answer once.
  const Case cases[] = {
      {"quiet", 1, 0, {}, 0.0f, {"player:GREET_SECOND_HOWS_IT_GOING_CONV", "passenger:IGNORING_YOU"}},
      {"a group, quiet", 3, 0, {}, 0.0f, {"player:GREET_SECOND_GROUP_GENERAL_CONV", "passenger:IGNORING_YOU"}},
      {"well, sorry to hear",
       2,
       1,
       {2, 1},
       0.0f,
       {"player:GREET_SECOND_HOWS_IT_GOING_CONV", "passenger:GOING_WELL", "player:GREET_THIRD_HOWS_IT_GOING_GOOD_CONV",
        "passenger:HOWS_IT_GOING", "player:GREET_SECOND_SORRY_TO_HEAR_THAT_CONV", "passenger:RESPONSE_GENERIC",
        "player:GREET_THIRD_SORRY_TO_HEAR_THAT_CONV"}},
      // The game's 0.1 is a hair above 0.1 once widened: it rains.
      {"badly, in the rain",
       2,
       1,
       {0, 3},
       0.1f,
       {"player:GREET_SECOND_HOWS_IT_GOING_CONV", "passenger:GOING_BADLY", "player:GREET_THIRD_HOWS_IT_GOING_BAD_CONV",
        "passenger:HOWS_IT_GOING", "player:GREET_SECOND_BAD_WEATHER_CONV", "passenger:RESPONSE_GENERIC",
        "player:GREET_THIRD_BAD_WEATHER_CONV"}},
      {"fine weather",
       2,
       1,
       {1, 3},
       0.09f,
       {"player:GREET_SECOND_HOWS_IT_GOING_CONV", "passenger:GOING_WELL", "player:GREET_THIRD_HOWS_IT_GOING_GOOD_CONV",
        "passenger:HOWS_IT_GOING", "player:GREET_SECOND_GOOD_WEATHER_CONV", "passenger:RESPONSE_GENERIC",
        "player:GREET_THIRD_GOOD_WEATHER_CONV"}},
  };
  for (const Case& c : cases) {
    startInValentine(c.passengers);
    toPickup();
    world().traffic.rainLevel = c.weather;
    // Set after the travellers appeared, because creating them draws a mood of its own.
    mission->setProperty("mood_for_chat", c.talkative);
    mission->setProperty("chat_part", 1);
    // Forced only now, so that nothing in toPickup can use the draws up before greet() does.
    for (int32_t d : c.draws) world().entities.random.forceInt(d);
    size_t from = world().addon.speech.size();
    mission->greet();
    EXPECT_EQ(mission->getProperty("chat_part"), 2u);
    // greet() only queues the conversation. The lines are spoken while the queue is ticked.
    for (int i = 0; i < 100000 && AsyncPlayQueue::isAnyPlaying(); ++i) AsyncPlayQueue::tick();
    EXPECT_EQ(spokenSince(from), c.lines) << c.what;
    // A third part says nothing.
    from = world().addon.speech.size();
    mission->greet();
    EXPECT_EQ(mission->getProperty("chat_part"), 3u);
    AsyncPlayQueue::tick();
    EXPECT_FALSE(AsyncPlayQueue::isAnyPlaying());
    EXPECT_TRUE(spokenSince(from).empty());
    mission->cleanup();
    sim::unseatPed(world(), playerPed);
  }
  // SetUp does not reset the rain, so it is put back here for the tests that follow.
  world().traffic.rainLevel = 0.0f;
}

TEST_F(TaxiProcessorTest, TheChatIsOfferedForTheFirstTwentyFiveSecondsAndTwoParts) {
  startInValentine(1);
  toDestinationLeg();
  pass();
  const Prompt* chat = mission->getChatPrompt();
  EXPECT_TRUE(chat->isVisible());
  EXPECT_TRUE(chat->isEnabled());
  // The prompt is judged anew in each pass: it goes at part 2, returns at part 1 and goes for good
  // when the time is up.
  mission->setProperty("chat_part", 2);
  pass();
  EXPECT_FALSE(chat->isVisible());
  mission->setProperty("chat_part", 1);
  pass();
  EXPECT_TRUE(chat->isVisible());
  world().clocks.gameTimer += 26000;
  pass();
  EXPECT_FALSE(chat->isVisible());
}

TEST_F(TaxiProcessorTest, AtTheDropOffTheTravellersLeaveOnceTheWagonStands) {
  startInValentine(2);
  toDestinationLeg();
  // 61 seconds on the road. The passes that follow add less than one more, and trip_time counts
  // whole seconds, so it reads 61.
  world().clocks.gameTimer += 61000;
  moveWagon(strawberry + Vector3(19.0f, 0.0f, 0.0f));
  // Near enough but too fast. The limit is lower than at the pickup, where a speed of 2.0 still
  // counted: 1.5 is refused here and 1.0 accepted.
  setSpeed(1.5f);
  pass();
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToDestination);
  EXPECT_EQ(lastObjective(), text("taxi.objectives.stop_the_vehicle"));
  // The sizes are noted before the wagon stops, to tell what the drop-off pass itself adds.
  size_t objectives = world().hud.objectives.size();
  size_t conversations = AsyncPlayQueue::size();
  size_t sequences = world().traffic.sequences.size();
  setSpeed(1.0f);
  pass();
  EXPECT_EQ(world().hud.objectives.size(), objectives) << "the stop objective shows once";
  EXPECT_EQ(mission->getStep(), Step::dropOff);
  // The game's pool of task sequences is small: the one handed to the
  // travellers is freed at once.
  EXPECT_EQ(world().traffic.sequences.size(), sequences);
  EXPECT_EQ(mission->getProperty("trip_time"), 61u);
  EXPECT_EQ(AsyncPlayQueue::size(), conversations + 1) << "they say goodbye";
  EXPECT_EQ(travellersAt(sim::TrafficTaskKind::LeaveVehicle), mission->getPassengers());
  pass();
  EXPECT_EQ(mission->getStep(), Step::dropOff);
  // Until the travellers are off the wagon the job stays at dropOff. Once they are down, the rest
  // of their task sequence sends them wandering.
  sim::unloadLeavingPeds(world());
  EXPECT_EQ(travellersAt(sim::TrafficTaskKind::Wander), mission->getPassengers());
  pass();
  EXPECT_EQ(mission->getStep(), Step::completed);
  // The completed step needs a pass of its own before the mission's state says so.
  pass();
  EXPECT_EQ(mission->getState(), MissionState::completed);
}

TEST_F(TaxiProcessorTest, EachFailureShowsItsTextAndTheFirstCheckWins) {
  struct Case {
    const char* what;
    bool wreck, kill, wanted;
    const char* reason;
    const char* textKey;
  };
  // Each case also sets the causes that are checked later, so the reason reported shows the order:
  // wagon, then travellers, then the law.
  const Case cases[] = {
      {"wrecked", true, true, true, "VEHICLE_DESTROYED", "taxi.fails.vehicle_destroyed"},
      {"a traveller killed", false, true, true, "VIP_KILLED", "taxi.fails.passenger_killed"},
      {"wanted", false, false, true, "PLAYER_WANTED", "taxi.fails.passenger_spooked"},
  };
  for (const Case& c : cases) {
    startInValentine(2);
    toDestinationLeg();
    if (c.wreck) sim::vehicleState(world(), mission->getWagon())->drivable = false;
    // The second traveller is killed, so a check of the first one alone would not be enough.
    if (c.kill) entity(mission->getPassengers()[1]).alive = false;
    world().payments.wanted = c.wanted;
    pass();
    // Taken back before the next round, whose job would otherwise fail as soon as it ran.
    world().payments.wanted = false;
    EXPECT_EQ(mission->getState(), MissionState::failed) << c.what;
    EXPECT_EQ(mission->getFailReason(), sim::gameHash(c.reason)) << c.what;
    EXPECT_EQ(lastObjective(), text(c.textKey)) << c.what;
    // Travellers run away only when the player is wanted, and then both of them do.
    size_t fleeing = travellersAt(sim::TrafficTaskKind::Flee).size();
    EXPECT_EQ(fleeing, std::string(c.reason) == "PLAYER_WANTED" ? 2u : 0u) << c.what;
    mission->cleanup();
    sim::unseatPed(world(), playerPed);
  }
}

TEST_F(TaxiProcessorTest, TheRaidWaitsForTheCountryAndComesOnce) {
  // A draw of 0.9 is over the 0.75 needed for a raid.
  startInValentine(1, 0.9f);
  toDestinationLeg();
  ASSERT_EQ(mission->getProperty("raid_status"), 1u);
  // Inside Valentine, with a road in range: no raid yet.
  Vector3 inTown = mission->getPickupPosition();
  world().entities.roadNodes.push_back({inTown + Vector3(0, -60, 0), 0.0f});
  moveWagon(inTown);
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToDestination);
  // Within 400 of Strawberry: none either.
  Vector3 nearEnd = strawberry + Vector3(0, 390, 0);
  // Replaces the node in town, so that a road 60 away is in range here too and only the nearness
  // of the destination holds the raid back.
  world().entities.roadNodes = {{nearEnd + Vector3(0, -60, 0), 0.0f}};
  moveWagon(nearEnd);
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToDestination);
  // In the country, but the road too far: tried again in the next pass.
  world().entities.roadNodes = {{countryRoad + Vector3(0, -90, 0), 0.0f}};
  moveWagon(countryRoad);
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToDestination);
  world().entities.roadNodes = {{countryRoad + Vector3(0, -60, 0), 0.0f}};
  // The draw sets the number of raiders.
  world().entities.random.forceInt(3);
  pass();
  ASSERT_EQ(mission->getStep(), Step::raid);
  EXPECT_EQ(mission->getProperty("raid_status"), 2u);
  EXPECT_EQ(mission->getEnemies().size(), 3u);
  EXPECT_EQ(lastObjective(), text("taxi.objectives.lose_enemies"));
  EXPECT_FALSE(mission->getChatPrompt()->isVisible()) << "nothing answers the chat during a raid";
  Blip destinationBlip = mission->getAreaBlip();
  EXPECT_NE(destinationBlip, 0u);
  // The raid is over once no raider is left alive.
  for (Ped rider : mission->getEnemies()) entity(rider).alive = false;
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToDestination);
  EXPECT_EQ(mission->getAreaBlip(), destinationBlip) << "the destination stays marked";
  EXPECT_EQ(lastObjective(), text("taxi.objectives.get_to_destination"));
  // Wagon and road are still where the raid began, so only raid_status, now 2, prevents another.
  pass();
  EXPECT_EQ(mission->getStep(), Step::driveToDestination) << "one raid a job";
}

TEST_F(TaxiProcessorTest, LeavingTheWagonWaitsUpTo150BeforeTheJobIsLost) {
  startInValentine(1);
  toDestinationLeg();
  sim::unseatPed(world(), playerPed);
  pass();
  EXPECT_EQ(mission->getStep(), Step::playerLeftWagon);
  EXPECT_EQ(lastObjective(), text("taxi.objectives.get_back_in_the_wagon"));
  pass();
  EXPECT_EQ(mission->getAreaBlip(), 0u);
  EXPECT_NE(mission->getWagonBlip(), 0u);
  // Exactly 150 is still near enough, and half a unit more loses the job. The player is moved
  // along one axis so that the offset is the distance.
  player().position = entity(mission->getWagon()).position + Vector3(150.0f, 0.0f, 0.0f);
  pass();
  EXPECT_TRUE(mission->isRunning());
  player().position = entity(mission->getWagon()).position + Vector3(150.5f, 0.0f, 0.0f);
  pass();
  EXPECT_EQ(mission->getFailReason(), sim::gameHash("MISSION_ABANDONED"));
  EXPECT_EQ(lastObjective(), text("taxi.fails.abandoned"));
}

TEST_F(TaxiProcessorTest, CleanupHandsBackOrDeletesAllTheJobSpawnedAndItsMarks) {
  for (bool debug : {false, true}) {
    debugToolsOn = debug;
    startInValentine(2, 0.9f);
    toDestinationLeg();
    world().entities.roadNodes = {{countryRoad + Vector3(0, -60, 0), 0.0f}};
    world().entities.random.forceInt(3);
    moveWagon(countryRoad);
    passUntil(Step::raid, 3);
    // A copy, since the cleanup empties the job's own lists.
    std::vector<Entity> spawned = mission->getTrackedEntities();
    // One wagon, two travellers and six for the raid, which is two for each of the three raiders.
    ASSERT_EQ(spawned.size(), 1u + 2u + 6u);
    size_t blips = world().ui.blips.size();
    PromptHandle chat = mission->getChatPrompt()->getHandle();
    mission->cleanup();
    for (Entity e : spawned) {
      const sim::SimEntity* s = world().entities.find(e);
      if (debug) {
        EXPECT_EQ(s, nullptr) << "deleted in debug mode";
      } else {
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->scriptOwned);
      }
    }
    // The destination, and in debug mode the pickup's and the road's marks.
    EXPECT_EQ(world().ui.blips.size(), blips - (debug ? 3u : 1u)) << "debug " << debug;
    EXPECT_TRUE(world().ui.prompts[chat].deleted);
    EXPECT_EQ(mission->getWagon(), 0u);
    EXPECT_EQ(mission->getStep(), Step::createWagon);
    EXPECT_TRUE(mission->getPassengers().empty());
    EXPECT_TRUE(mission->getEnemies().empty());
    // Outside debug mode the wagon stays in the world with the player on it, so he has to get off
    // before the next round.
    if (sim::vehicleOf(world(), playerPed)) sim::unseatPed(world(), playerPed);
  }
}

// The boards offer the job only where it can start.
TEST_F(TaxiProcessorTest, EveryTownThatOffersTheJobHasAWagonAndKnownDestinations) {
  const std::vector<uint32_t>& towns = TaxiWorld::get().taxi()->areas;
  EXPECT_EQ(towns.size(), 8u);
  for (uint32_t town : towns) {
    EXPECT_FALSE(TaxiTables::wagonSpawnPoints(town).empty()) << signedText(town);
    // useKeys is not called here, so these are the shipped lists, looked up under the town's id
    // written as a signed number.
    const std::vector<const char*>& names = shippedKeys->getList(("destinations." + signedText(town)).c_str());
    EXPECT_FALSE(names.empty()) << signedText(town);
    for (const char* name : names) {
      Hash h = sim::gameHash(name);
      // A name is known if it is an area or a station, and a station that does not exist has the
      // zero position.
      bool known = mapAreas->findArea(static_cast<int32_t>(h)) != nullptr ||
                   !mapAreas->getStationPosition(static_cast<int32_t>(h)).isZero();
      EXPECT_TRUE(known) << name << " for " << signedText(town);
    }
  }
}

}  // namespace
