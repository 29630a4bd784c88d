/*
 * Drives JobsBoardAPI and JobPoster against the simulated game and checks what they leave behind:
 * flowblock, state machine, data bindings, poster objects and log lines. Each test makes a
 * BoardGame before the API, because the simulated world outlives a single test and would carry
 * state over. startBoardApi() then builds the API on the script thread, where its constructor can
 * let frames pass. Jobs go in through addOnScript() and their texts are read back by binding path,
 * such as "bounty_board_data/Poster1/price". Tests that need texts and pay also hold a PosterData,
 * which owns the global lang and the template folder.
 */
#include "jobs/JobsBoardAPI.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "jobs/Job.h"
#include "jobs/JobPoster.h"
#include "jobs/JobTemplate.h"
#include "platform/Natives.h"
#include "sim/ScriptRunner.h"
#include "sim/Sim.h"
#include "tests/unit/JobsTestSupport.h"

namespace {

using jobsTest::DataFolder;
using jobsTest::LogCapture;

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// The three tables below run in parallel: index i gives a field's name, its kind and its starting
// text. The order matters too, because expectEntryAtItsStart() compares the whole list of child
// names with this one, so a field registered in another place fails the test.
const char* const fieldNames[] = {"isVisible", "isDiffVisible", "type", "difficulty", "price",
                                  "body",      "header",        "name", "tex",        "txd"};
const sim::BindingKind fieldKinds[] = {sim::BindingKind::Bool,   sim::BindingKind::Bool,   sim::BindingKind::Int,
                                       sim::BindingKind::Int,    sim::BindingKind::String, sim::BindingKind::String,
                                       sim::BindingKind::String, sim::BindingKind::String, sim::BindingKind::Hash,
                                       sim::BindingKind::Hash};
// These are the texts bindingValueText() gives, not raw values: a string field starts empty, while
// a number or a hash starts as "0".
const char* const initialValues[] = {"false", "false", "0", "0", "", "", "", "", "0", "0"};

// A fresh game interface and a player standing somewhere, for each test.
class BoardGame {
 public:
  // Puts the world back to a known start. The plugin's decorator is erased because its presence
  // alone changes which entries the API registers, and the player is added only when no entity has
  // that handle yet.
  BoardGame() {
    world().boards = sim::BoardWorld{};
    world().decor.registered.erase("QX_BRENWICK_isBountyTarget");
    if (!world().entities.exists(world().playerPed)) {
      world().entities.addPlayer(world().playerPed, 0x4A3C4C7A, Vector3());
    }
    // Standing at the origin makes the logged distances easy to work out: a poster at (3, 4, 0) is
    // 5 away.
    world().entities.find(world().playerPed)->position = Vector3(0.0f, 0.0f, 0.0f);
    playerPed = world().playerPed;
  }
  // Undoes the two switches a test may have set outside world().boards. If debugToolsOn stayed
  // true, clear() in a later test would delete objects instead of handing them back.
  ~BoardGame() {
    world().decor.registered.erase("QX_BRENWICK_isBountyTarget");
    debugToolsOn = false;
  }
};

// The constructor waits for the flowblock, so it has to run where frames can advance. The
// expectation does not stop the caller: if the run fails the result may be null, which is why
// tests assert on it before using it.
std::unique_ptr<JobsBoardAPI> startBoardApi() {
  std::unique_ptr<JobsBoardAPI> api;
  EXPECT_TRUE(sim::runOnScriptThread(
      game(), [&] { api = std::make_unique<JobsBoardAPI>(); }, 60000));
  return api;
}

// The pointer leads into world().boards, so it must not be kept across a new BoardGame, which
// replaces that whole structure. It is null when the path has no node.
const sim::BindingNode* binding(const std::string& path) { return sim::findBinding(world().boards, path); }

// A missing node becomes a readable text such as "(no bounty_board_data/Poster1/price)", so the
// comparison fails with the path in its message and no null pointer is followed.
std::string value(const std::string& path) {
  const sim::BindingNode* node = binding(path);
  return node ? sim::bindingValueText(world(), *node) : "(no " + path + ")";
}

// Keeps the order of node.children, which lets callers check the order of registration as well as
// the names. A child handle without a binding makes at() throw.
std::vector<std::string> childNames(const sim::BindingNode& node) {
  std::vector<std::string> names;
  for (uint32_t child : node.children) names.push_back(world().boards.binding.at(child).name);
  return names;
}

// Checks one poster entry right after start-up, before a job has written to it. The ASSERT lines
// leave this helper and not the calling test, so a missing entry is reported and the test carries
// on with its next check.
void expectEntryAtItsStart(const std::string& entry) {
  const sim::BindingNode* node = binding("bounty_board_data/" + entry);
  ASSERT_NE(node, nullptr) << entry;
  EXPECT_EQ(childNames(*node), std::vector<std::string>(std::begin(fieldNames), std::end(fieldNames))) << entry;
  for (size_t i = 0; i < std::size(fieldNames); ++i) {
    const sim::BindingNode* field = binding("bounty_board_data/" + entry + "/" + fieldNames[i]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->kind, fieldKinds[i]) << entry << "/" << fieldNames[i];
    EXPECT_EQ(sim::bindingValueText(world(), *field), initialValues[i]) << entry << "/" << fieldNames[i];
  }
}

// Runs addJob() on the script thread and passes its answer out through the captured variable. A
// false result normally means that the job was refused; if the script run itself did not finish,
// the expectation reports that separately.
bool addOnScript(JobsBoardAPI& api, const Vector3& at, float heading, Job* job) {
  bool added = false;
  EXPECT_TRUE(sim::runOnScriptThread(
      game(), [&] { added = api.addJob(at, heading, job); }, 10000));
  return added;
}

TEST(JobsBoardAPITest, StartUpWaitsForTheInterfaceThenEntersItAndMakesItsStateMachine) {
  BoardGame boardGame;
  // A delay of 30 frames makes the wait measurable, both in frames and in the time the API logs.
  world().boards.flowblockDelayFrames = 30;
  LogCapture log;
  // Both clocks are read before the API is made, so the differences taken later cover the whole
  // start-up.
  uint64_t firstFrame = world().clocks.frame;
  uint32_t startTimer = world().clocks.gameTimer;
  auto api = startBoardApi();
  ASSERT_NE(api, nullptr);
  uint32_t spent = world().clocks.gameTimer - startTimer;

  EXPECT_GE(world().clocks.frame - firstFrame, 30u);
  ASSERT_EQ(world().boards.flowblocks.size(), 1u);
  const auto& [handle, flowblock] = *world().boards.flowblocks.begin();
  EXPECT_EQ(flowblock.hash, 0x71F0EF31u);
  EXPECT_EQ(api->flowblockHandle, handle);
  EXPECT_EQ(flowblock.entry, sim::gameHash("bounty_board"));
  // The entry may be set only once the flowblock has loaded; the simulation records whether it
  // came too early.
  EXPECT_FALSE(flowblock.entrySetBeforeLoad);
  ASSERT_EQ(world().boards.stateMachines.count(0xAA5FE152), 1u);
  EXPECT_EQ(world().boards.stateMachines[0xAA5FE152].flowblock, handle);
  EXPECT_TRUE(world().boards.stateMachines[0xAA5FE152].flowblockLoaded);
  ASSERT_NE(binding("bounty_board_data"), nullptr);
  EXPECT_EQ(api->dataContainer, binding("bounty_board_data")->handle);
  EXPECT_EQ(world().boards.bindingErrors, 0u);

  std::vector<std::string> lines = log.lines();
  const char* order[] = {"JobsBoardAPI: flowblock requested", "JobsBoardAPI: NOT using Brenwick, registering Poster0",
                         "JobsBoardAPI: databinding created",
                         "JobsBoardAPI: flowblock loaded. took: ", "JobsBoardAPI: statemachine created"};
  // The index is not reset between texts. Each search goes on from the line where the previous
  // text was found, so a message logged too early is not found again and the assertion below
  // fails.
  size_t at = 0;
  for (const char* text : order) {
    while (at < lines.size() && lines[at].find(text) == std::string::npos) ++at;
    ASSERT_LT(at, lines.size()) << "not logged in order: " << text;
    // The number is parsed from just behind the text, which relies on the line starting with it.
    // The lower bound is 30 frames of 33 ms, 990 ms; the upper bound is the time spent on the
    // whole start-up, of which the load is a part.
    if (std::string(text).find("took") != std::string::npos) {
      long took = std::strtol(lines[at].c_str() + std::string(text).size(), nullptr, 10);
      EXPECT_GE(took, 30 * 33);
      EXPECT_LE(took, static_cast<long>(spent));
    }
  }
}

TEST(JobsBoardAPITest, AStateMachineTheGameHasAlreadyIsKept) {
  BoardGame boardGame;
  world().boards.flowblockDelayFrames = 0;
  // A machine under the same id is put in place first, tied to flowblock 0x999. If the API created
  // its own, that handle would be replaced and the creation line logged.
  world().boards.stateMachines[0xAA5FE152] = sim::StateMachine{0xAA5FE152, 0x999, true};
  LogCapture log;
  auto api = startBoardApi();
  EXPECT_EQ(world().boards.stateMachines[0xAA5FE152].flowblock, 0x999);
  EXPECT_FALSE(log.has("JobsBoardAPI: statemachine created"));
  EXPECT_TRUE(log.has("JobsBoardAPI: flowblock loaded. took: "));
}

TEST(JobsBoardAPITest, TheFirstEntryIsLeftToTheBountyPluginWhenItRuns) {
  // BoardGame is made inside the loop, so the second pass starts with no entries or state machine
  // from the first.
  for (bool brenwick : {false, true}) {
    SCOPED_TRACE(brenwick ? "with the bounty plugin" : "without it");
    BoardGame boardGame;
    // The API is told nothing directly: a registered decorator of this name is what makes it leave
    // Poster0 alone.
    if (brenwick) world().decor.registered["QX_BRENWICK_isBountyTarget"] = 3;
    LogCapture log;
    auto api = startBoardApi();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(log.has("JobsBoardAPI: using Brenwick"), brenwick);
    EXPECT_EQ(log.has("JobsBoardAPI: NOT using Brenwick, registering Poster0"), !brenwick);

    std::vector<std::string> entries = childNames(*binding("bounty_board_data"));
    if (brenwick) {
      EXPECT_EQ(entries, (std::vector<std::string>{"Poster1", "Poster2"}));
      EXPECT_EQ(api->getSparePoster(), nullptr);
    } else {
      EXPECT_EQ(entries, (std::vector<std::string>{"Poster0", "Poster1", "Poster2"}));
      expectEntryAtItsStart("Poster0");
      ASSERT_NE(api->getSparePoster(), nullptr);
      EXPECT_EQ(api->getSparePoster()->getModel(), sim::gameHash("mp005_p_mp_bountyposter01x"));
      EXPECT_TRUE(world().assets.models[sim::gameHash("mp005_p_mp_bountyposter01x")].requested);
    }
    expectEntryAtItsStart("Poster1");
    expectEntryAtItsStart("Poster2");
    // Poster0 is the spare and not a slot, so the numbering is the same in both passes: slot 0 is
    // Poster1 and slot 1 is Poster2.
    ASSERT_EQ(api->slotCount(), 2);
    EXPECT_EQ(api->getSlot(0)->getModel(), sim::gameHash("mp005_p_mp_bountyposter02x"));
    EXPECT_EQ(api->getSlot(1)->getModel(), sim::gameHash("mp005_p_mp_bountyposter03x"));
    EXPECT_EQ(api->getSlot(0)->entryContainer, binding("bounty_board_data/Poster1")->handle);
    EXPECT_EQ(api->getSlot(1)->entryContainer, binding("bounty_board_data/Poster2")->handle);
  }
}

TEST(JobsBoardAPITest, APosterAsksForItsModelOnlyWhenTheGameHasItButNotLoaded) {
  BoardGame boardGame;
  struct Case {
    const char* what;
    bool valid;
    bool loaded;
    bool requested;
  };
  // A request is expected for a valid model that is not there yet. Asking again for a loaded one,
  // or asking for an invalid one, would show up as a changed call count.
  const Case cases[] = {
      {"valid, not loaded: asked for", true, false, true},
      {"valid and loaded already", true, true, false},
      {"not valid", false, false, false},
  };
  for (const Case& c : cases) {
    // The flags go into the name to give each case its own model: "poster_model_vn",
    // "poster_model_vl" and "poster_model_in".
    std::string name = std::string("poster_model_") + (c.valid ? "v" : "i") + (c.loaded ? "l" : "n");
    sim::addModel(world(), name, 0);
    sim::Loadable& model = world().assets.models[sim::gameHash(name)];
    model.valid = c.valid;
    // In the simulation a model whose requested flag is already set plays the part of a loaded
    // one.
    model.requested = c.loaded;
    // Call counts run on for the whole simulation, so each case compares with the value taken just
    // before the poster is made.
    uint64_t requests = game().callCount(REQUEST_MODEL.hash);
    uint64_t fields = game().callCount(DATABIND_ADD_BOOL.hash) + game().callCount(DATABIND_ADD_STRING.hash);
    JobPoster poster(0, sim::gameHash(name));
    EXPECT_EQ(game().callCount(REQUEST_MODEL.hash) - requests, c.requested ? 1u : 0u) << c.what;
    // Without an entry there is nothing to register the fields in.
    EXPECT_EQ(game().callCount(DATABIND_ADD_BOOL.hash) + game().callCount(DATABIND_ADD_STRING.hash), fields);
    EXPECT_EQ(poster.isVisible, 0u);
    EXPECT_EQ(poster.txd, 0u);
    EXPECT_EQ(poster.getObject(), 0u);
    EXPECT_EQ(poster.getJob(), nullptr);
  }
}

// The texts a poster draws from; Lang gives the defaults.
class PosterData {
 public:
  // Writes the two default texts and loads them into the global lang, which this object owns until
  // its destructor. The stream is a temporary, closed at the end of its statement, so the file is
  // complete before load() reads it.
  PosterData() {
    std::ofstream(folder.root / "Varnet" / "Lang.dat", std::ios::binary | std::ios::trunc)
        << "job_poster.default_header=Help Wanted\njob_poster.default_subtitle=Odd Job\n";
    lang = new DictDataFile((folder.folderText + "/Lang.dat").c_str());
    EXPECT_TRUE(lang->load());
  }
  // lang is set to null after the delete so that no later test reaches the freed object. The body
  // runs before the folder member is destroyed, so lang goes first.
  ~PosterData() {
    delete lang;
    lang = nullptr;
    settings.erase("SalaryMultiplier");
  }
  // The caller owns the template. A Job holds just a plain pointer to it, so the template has to
  // stay alive for as long as the job is used.
  std::unique_ptr<JobTemplate> jobType(const std::string& name, const std::string& content) {
    folder.writeConfig(name + ".dat", content);
    auto t = std::make_unique<JobTemplate>((name + ".dat").c_str());
    EXPECT_TRUE(t->load());
    return t;
  }
  DataFolder folder;
};

TEST(JobsBoardAPITest, APosterShowsTheJobsTextsAndPay) {
  BoardGame boardGame;
  PosterData data;
  auto api = startBoardApi();
  ASSERT_NE(api, nullptr);
  const std::string posterKeys =
      "poster.header=H1,H2,H3\nposter.job_title=T1,T2\nposter.job_description=D1,D2\n"
      "poster.texture_dict=bounty_txd\nposter.texture_name=poster_a\n";
  // One poster to draw: the input in config, multiplier, salary and forced random numbers, then
  // the text expected in each field.
  struct Case {
    const char* what;
    std::string config;
    const char* multiplier;
    uint32_t salary;
    std::vector<int32_t> randoms;  // header, title, description, type
    const char* price;
    const char* header;
    const char* name;
    const char* body;
    const char* type;
    const char* txd;
    const char* tex;
  };
  // Pay is salary times multiplier with the fraction cut, so 11 at 1.5 gives 16.5 and shows "$16".
  // Results below 1 become "$1": 0 stays 0 after multiplying, and the unsigned form of -50 is read
  // as negative. At the top, 2147483647 doubled is held at 2147483647. Random numbers are indexes
  // into the lists: {2, 1, 0, 3} picks H3, T2 and D1, and 3 is the type. Cases without poster
  // lists force one number, since only the type is drawn.
  const std::vector<Case> cases = {
      {"1.5 times 10", posterKeys, "1.5", 10, {2, 1, 0, 3}, "$15", "H3", "T2", "D1", "3", "bounty_txd", "poster_a"},
      {"salary 0 pays 1", posterKeys, "1.5", 0, {0, 0, 1, 1}, "$1", "H1", "T1", "D2", "1", "bounty_txd", "poster_a"},
      {"a fraction is cut",
       posterKeys,
       "1.5",
       11,
       {0, 0, 0, 4},
       "$16",
       "H1",
       "T1",
       "D1",
       "4",
       "bounty_txd",
       "poster_a"},
      {"a huge salary of another script",
       posterKeys,
       "2",
       2147483647u,
       {0, 0, 0, 2},
       "$2147483647",
       "H1",
       "T1",
       "D1",
       "2",
       "bounty_txd",
       "poster_a"},
      {"a negative salary of another script",
       posterKeys,
       "1",
       static_cast<uint32_t>(-50),
       {0, 0, 0, 2},
       "$1",
       "H1",
       "T1",
       "D1",
       "2",
       "bounty_txd",
       "poster_a"},
      {"no poster keys: Lang defaults", "", "1", 20, {1}, "$20", "Help Wanted", "Odd Job", "", "1", "0", "0"},
      {"announcement without subtitle",
       "category=Announcements\n",
       "1",
       20,
       {2},
       "",
       "Help Wanted",
       "Odd Job",
       "",
       "2",
       "0",
       "0"},
      {"announcement in other letters, with subtitle",
       "category=ANNOUNCEMENTS\nposter.subtitle=Town Notice\n",
       "1",
       20,
       {2},
       "Town Notice",
       "Help Wanted",
       "Odd Job",
       "",
       "2",
       "0",
       "0"},
      {"another category shows the price",
       "category=Transport\nposter.subtitle=Town Notice\n",
       "1",
       20,
       {2},
       "$20",
       "Help Wanted",
       "Odd Job",
       "",
       "2",
       "0",
       "0"},
  };
  // Names the template file before it is raised and the job after, so the first case has
  // Poster0.dat and job id 1. No two cases share a file or an id.
  int32_t id = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto jobType = data.jobType("Poster" + std::to_string(id), c.config);
    Job job;
    job.id = ++id;
    job.salary = c.salary;
    job.jobTemplate = jobType.get();
    settings["SalaryMultiplier"] = c.multiplier;
    for (int32_t r : c.randoms) world().entities.random.forceInt(r);
    // Frees slot 0 from the previous case; without this the third case would find both slots
    // taken.
    api->clear();
    ASSERT_TRUE(addOnScript(*api, Vector3(1.0f, 2.0f, 3.0f), 190.0f, &job));
    // An empty queue proves that the poster drew exactly as many numbers as the case forced. A
    // leftover would also shift the draws of the next case.
    EXPECT_TRUE(world().entities.random.forced.empty());
    EXPECT_EQ(value("bounty_board_data/Poster1/price"), c.price);
    EXPECT_EQ(value("bounty_board_data/Poster1/header"), c.header);
    EXPECT_EQ(value("bounty_board_data/Poster1/name"), c.name);
    EXPECT_EQ(value("bounty_board_data/Poster1/body"), c.body);
    EXPECT_EQ(value("bounty_board_data/Poster1/type"), c.type);
    // A leading '0' in the table marks a case without a texture, for which the hash of an empty
    // text is expected. The other cases compare with the hash of the name itself.
    EXPECT_EQ(binding("bounty_board_data/Poster1/txd")->hashValue, sim::gameHash(c.txd[0] == '0' ? "" : c.txd));
    EXPECT_EQ(binding("bounty_board_data/Poster1/tex")->hashValue, sim::gameHash(c.tex[0] == '0' ? "" : c.tex));
    EXPECT_EQ(value("bounty_board_data/Poster1/isVisible"), "true");
    EXPECT_EQ(value("bounty_board_data/Poster1/isDiffVisible"), "false");
    EXPECT_EQ(value("bounty_board_data/Poster1/difficulty"), "0");
    EXPECT_EQ(api->getSlot(0)->getJob(), &job);
  }
  api->clear();
  EXPECT_EQ(world().boards.bindingErrors, 0u);
}

TEST(JobsBoardAPITest, TwoSlotsFillInOrderAndClearingFreesThem) {
  BoardGame boardGame;
  PosterData data;
  auto api = startBoardApi();
  ASSERT_NE(api, nullptr);
  // With a single title in the list each draw gives the same text, so this test needs no forced
  // numbers.
  auto jobType = data.jobType("Taxi", "poster.job_title=Taxi Driver\n");
  Job first, second, third;
  first.id = 11;
  second.id = 12;
  third.id = 13;
  for (Job* job : {&first, &second, &third}) {
    job->salary = 20;
    job->jobTemplate = jobType.get();
  }
  // Seen from the player at the origin these lie at distances 5 and 10, the numbers expected in
  // the log.
  const Vector3 slotA(3.0f, 4.0f, 0.0f), slotB(6.0f, 8.0f, 0.0f);

  LogCapture log;
  ASSERT_TRUE(addOnScript(*api, slotA, 10.0f, &first));
  ASSERT_TRUE(addOnScript(*api, slotB, 10.0f, &second));
  EXPECT_EQ(log.count("JobPoster: poster object created, distance from player: 5.000000"), 1u);
  EXPECT_EQ(log.count("JobPoster: poster object created, distance from player: 10.000000"), 1u);
  JobPoster* posterA = api->getSlot(0);
  JobPoster* posterB = api->getSlot(1);
  EXPECT_EQ(posterA->getJob(), &first);
  EXPECT_EQ(posterB->getJob(), &second);
  const sim::SimEntity* objectA = world().entities.find(posterA->getObject());
  const sim::SimEntity* objectB = world().entities.find(posterB->getObject());
  ASSERT_NE(objectA, nullptr);
  ASSERT_NE(objectB, nullptr);
  EXPECT_EQ(objectA->model, sim::gameHash("mp005_p_mp_bountyposter02x"));
  EXPECT_EQ(objectB->model, sim::gameHash("mp005_p_mp_bountyposter03x"));
  EXPECT_EQ(objectA->position, slotA);
  EXPECT_EQ(objectB->position, slotB);
  EXPECT_FLOAT_EQ(objectA->heading(), 10.0f);
  EXPECT_TRUE(objectA->visible);
  EXPECT_TRUE(objectA->frozen);
  EXPECT_FALSE(objectA->physical);
  EXPECT_EQ(value("bounty_board_data/Poster2/name"), "Taxi Driver");

  // A third job finds no place and changes nothing.
  uint64_t creates = game().callCount(CREATE_OBJECT.hash);
  // Counted before the refused call: equal numbers afterwards show that the API looked for a free
  // slot before it made an object or wrote a text.
  uint64_t texts = game().callCount(DATABIND_SET_STRING.hash);
  LogCapture full;
  EXPECT_FALSE(addOnScript(*api, slotA, 10.0f, &third));
  EXPECT_TRUE(full.has("JobsBoardAPI: no free slots"));
  EXPECT_EQ(game().callCount(CREATE_OBJECT.hash), creates);
  EXPECT_EQ(game().callCount(DATABIND_SET_STRING.hash), texts);
  EXPECT_EQ(api->findByJobId(13), nullptr);
  // A null job is refused too, rather than leaving an object on a free slot.
  EXPECT_FALSE(api->addJob(slotA, 10.0f, nullptr));

  EXPECT_EQ(api->findByJobId(11), posterA);
  EXPECT_EQ(api->findByJobId(12), posterB);
  EXPECT_EQ(api->findByJobId(0), nullptr);
  // There are two slots, so -1 and 2 are the nearest indexes outside the range on either side.
  // Both give null.
  EXPECT_EQ(api->getSlot(-1), nullptr);
  EXPECT_EQ(api->getSlot(2), nullptr);

  // Hiding a poster (the poster view does) and placing it again keep its object.
  posterA->setObjectVisible(false);
  EXPECT_FALSE(world().entities.find(posterA->getObject())->visible);
  Object kept = posterA->getObject();
  posterA->placeObject(slotB, 0.0f);
  EXPECT_EQ(posterA->getObject(), kept);

  // Clearing hands the objects back to the game; the fields keep their texts.
  Entity handleA = posterA->getObject(), handleB = posterB->getObject();
  // The handles were copied first because clear() sets each poster's own handle to 0.
  api->clear();
  EXPECT_EQ(api->getSlot(0), posterA);
  EXPECT_EQ(api->getSlot(1), posterB);
  for (JobPoster* poster : {posterA, posterB}) {
    EXPECT_EQ(poster->getJob(), nullptr);
    EXPECT_EQ(poster->getObject(), 0u);
  }
  for (Entity handle : {handleA, handleB}) {
    // Handing back is not deleting: the entity still exists and has merely lost its script owner.
    ASSERT_TRUE(world().entities.exists(handle));
    EXPECT_FALSE(world().entities.find(handle)->scriptOwned);
  }
  EXPECT_EQ(api->findByJobId(11), nullptr);
  EXPECT_EQ(api->findByJobId(12), nullptr);
  EXPECT_EQ(value("bounty_board_data/Poster1/name"), "Taxi Driver");
  EXPECT_EQ(value("bounty_board_data/Poster1/isVisible"), "true");
  posterA->setObjectVisible(true);  // no object: nothing happens

  // The next job gets a new object; in debug mode clearing deletes it.
  ASSERT_TRUE(addOnScript(*api, slotB, 10.0f, &third));
  // The job refused earlier now fits, and it goes into the first free slot.
  EXPECT_EQ(api->getSlot(0)->getJob(), &third);
  Entity fresh = posterA->getObject();
  EXPECT_NE(fresh, 0u);
  // The old object still exists under its handle, so a new one has to have another.
  EXPECT_NE(fresh, handleA);
  debugToolsOn = true;
  api->clear();
  EXPECT_FALSE(world().entities.exists(fresh));
  EXPECT_EQ(posterA->getObject(), 0u);
}

}  // namespace
