/*
 * Drives the poster viewer through a simulated game, pass by pass: a selection event arrives, the
 * board's poster is hidden and a copy is made, the player takes the copy in hand, and the put-away
 * prompt ends the view. The fixture sets up a manager whose board holds two jobs, then a viewer
 * that borrows that manager. Tests deliver events to the world, run passes, and compare the
 * viewer's step with the world's entities, prompts, interactions and log. Since the world outlives
 * a single test, setup resets what the assertions count and teardown takes the board's objects
 * away again.
 */
#include "jobs/EventInbox.h"
#include "jobs/PosterViewer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/BoardInspectionTrigger.h"
#include "jobs/Job.h"
#include "jobs/JobPoster.h"
#include "jobs/JobsManager.h"
#include "sim/world/WildlifeWorld.h"
#include "tests/unit/JobsTestSupport.h"
#include "toolkit/Prompt.h"
#include "world/AreaIds.h"

namespace {

using jobsTest::DataFolder;
using jobsTest::LogCapture;
using jobsTest::runAsScript;
using Step = PosterViewer::Step;

sim::World& world() { return sim::Sim::get().world; }

// Built from the source directory given at compile time, so the test does not depend on the
// directory it is run from.
const std::string langPath = std::string(VARNET_SOURCE_DIR) + "/data/Varnet/Lang.dat";
// The world records a clip as a hash, so the tests compare against gameHash of these names.
constexpr const char* intro = "DOCUMENT_INSPECT@Paper_W32-2_H48-2_FoldVerticalHorizontal_INTRO";
constexpr const char* outro = "DOCUMENT_INSPECT@Paper_W32-2_H48-2_FoldVerticalHorizontal_OUTRO";

// The player stands in Valentine, whose board holds two jobs; the viewer is
// idle.
class PosterViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // lang is a global, not a member of the fixture: each test allocates its own and TearDown
    // deletes it and clears the pointer.
    lang = new DictDataFile(langPath.c_str());
    ASSERT_TRUE(lang->load());
    settings.clear();
    debugToolsOn = false;
    playerPed = world().playerPed;
    world().events.clear();
    // Fresh poster state makes the counters start at zero; the checks for exactly one interaction
    // started and one named context call rely on it.
    world().posters = sim::PosterWorld{};
    world().player = sim::PlayerWorld{};
    // Equal minimum and maximum leave the salary no range. The files are written before the
    // manager is made.
    folder.writeConfig("Taxi.dat", "min_salary=20\nmax_salary=20\navailability_areas=459833523,2046780049\n");
    folder.writeConfig("PestControl.dat", "min_salary=30\nmax_salary=30\navailability_areas=459833523\n");
    player().position = Vector3(-270.0f, 800.0f, 120.0f);
    runAsScript([this] { manager = std::make_unique<JobsManager>(&state); });
    ASSERT_NE(manager, nullptr);
    // The area change is handed straight to the manager, and both slots must hold a job once it
    // returns, because the tests dereference getJob() on them without a check.
    MapAreaChangeData entered{0, areaIds::valentine, 1, {}};
    runAsScript([&] { manager->onEvent(&entered); });
    ASSERT_NE(slot(0)->getJob(), nullptr);
    ASSERT_NE(slot(1)->getJob(), nullptr);
    // The viewer gets a raw pointer to the manager, so it is made after it and has to be gone
    // before it.
    viewer = std::make_unique<PosterViewer>(manager.get());
  }
  void TearDown() override {
    viewer.reset();
    // The boards are reached through the manager, so their objects have to be destroyed before the
    // manager is reset.
    for (auto& [id, board] : manager->getBoards()->boards) board->destroyObject(true);
    manager.reset();
    world().events.clear();
    debugToolsOn = false;
    delete lang;
    lang = nullptr;
  }

  static sim::SimEntity& player() { return *world().entities.find(world().playerPed); }
  JobPoster* slot(int index) const { return manager->getBoardApi()->getSlot(index); }
  // at() throws for a handle the game does not know, so a missing prompt fails the test instead of
  // reading as an empty one.
  sim::PromptState& inGame(const Prompt* p) const { return world().ui.prompts.at(p->getHandle()); }
  // A prompt that is visible but disabled, or enabled but hidden, counts as not shown.
  bool promptShown() const {
    const sim::PromptState& p = inGame(viewer->getPutAwayPrompt());
    return p.visible && p.enabled;
  }
  // Null means that no interaction was ever started for the player. After a poster is put away the
  // entry remains, with holding false.
  const sim::ItemInteraction* interaction() const {
    auto it = world().posters.interactions.find(world().playerPed);
    return it == world().posters.interactions.end() ? nullptr : &it->second;
  }

  // Another script's selection (or the board view's), read in the next pass.
  static void select(int32_t jobId) {
    // Just the id varies; the other three arguments stay the same whichever slot is meant. The id
    // travels as unsigned, so -7 is sent as 4294967289 and has to come out as -7 in the viewer's
    // log line.
    world().events.deliver(
        sim::otherScriptEvent("POSTERS_BOARD_POSTER_SELECTED",
                              {static_cast<uint32_t>(jobId), sim::gameHash("Taxi"), areaIds::valentine, 20}));
  }
  void pass() {
    runAsScript([this] {
      // The inbox has to be opened for the pass before the viewer runs, since the viewer reads its
      // events from there.
      eventInbox.beginPass();
      viewer->execute();
    });
  }
  // A press and its release: the prompt completes on the release, in the
  // pass after the press.
  void putAway() {
    sim::playerCompletes(world(), inGame(viewer->getPutAwayPrompt()), 1);
    pass();
    pass();
  }
  // From a selection of the slot's job to the poster held in hand, with the
  // put-away prompt on screen.
  void takeUp(int index) {
    select(slot(index)->getJob()->id);
    // The first pass reads the selection and makes the copy, the second puts it in the player's
    // hand, and the third is the first one spent holding, after which the prompt is on screen.
    pass();
    pass();
    pass();
    // A failed ASSERT here leaves this helper but not the calling test, which goes on with its
    // next line.
    ASSERT_EQ(viewer->getStep(), Step::holding);
  }

  DataFolder folder;
  // The manager keeps working with the address of this state, so it is declared first and
  // destroyed after the manager.
  SharedState state;
  std::unique_ptr<JobsManager> manager;
  std::unique_ptr<PosterViewer> viewer;
};

TEST_F(PosterViewerTest, ThePutAwayPromptIsMadeHiddenInTheBoardGroup) {
  const sim::PromptState& p = inGame(viewer->getPutAwayPrompt());
  EXPECT_EQ(p.text, "Put away");
  EXPECT_EQ(p.control, sim::gameHash("INPUT_CONTEXT_B"));
  EXPECT_EQ(sim::promptModeText(world(), p), "standard, completed on release");
  EXPECT_EQ(p.group, boardPromptGroup);
  EXPECT_FALSE(promptShown());
  // A pass without an event must leave the prompt hidden and its group off the screen.
  pass();
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(sim::shownGroup(world(), boardPromptGroup), nullptr);
  EXPECT_EQ(viewer->getStep(), Step::idle);
}

TEST_F(PosterViewerTest, ATakenPosterIsReadInHandAndPutAway) {
  JobPoster* taken = slot(1);
  const sim::SimEntity* onBoard = world().entities.find(taken->getObject());
  ASSERT_NE(onBoard, nullptr);
  LogCapture log;

  select(taken->getJob()->id);
  pass();
  EXPECT_TRUE(
      log.has("PosterViewer: event: POSTERS_BOARD_POSTER_SELECTED. job id: " + std::to_string(taken->getJob()->id)));
  EXPECT_TRUE(log.has("PosterViewer: dummy poster object created"));
  EXPECT_EQ(viewer->getStep(), Step::starting);
  // The taken poster is hidden, not deleted: its entity can still be found, and the neighbouring
  // slot is untouched.
  EXPECT_FALSE(world().entities.find(taken->getObject())->visible);
  EXPECT_TRUE(world().entities.find(slot(0)->getObject())->visible);
  // The handle is kept here because the viewer forgets it on release, while the test still has to
  // look the copy up afterwards.
  const Object copy = viewer->getDummyPosterObject();
  const sim::SimEntity* made = world().entities.find(copy);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(copy, taken->getObject());
  EXPECT_EQ(made->model, taken->getModel());
  EXPECT_EQ(made->position, Vector3(0.0f, 0.0f, 0.0f));
  EXPECT_FALSE(made->frozen);
  EXPECT_TRUE(made->physical);
  EXPECT_TRUE(made->scriptOwned);
  // Making the copy and taking it up are separate passes, so nothing is in hand yet.
  EXPECT_EQ(interaction(), nullptr);

  // The pass after: the player takes the copy up, hidden for 500 ms.
  const uint32_t before = world().clocks.gameTimer;
  pass();
  // The wait happens inside the pass, so the game's clock moves on during it. The unsigned
  // difference stays right even if the timer wraps.
  EXPECT_GE(world().clocks.gameTimer - before, 500u);
  const sim::ItemInteraction* held = interaction();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->holding);
  EXPECT_EQ(held->item, copy);
  EXPECT_EQ(held->itemKind, 0xFB62C5FCu);
  EXPECT_EQ(held->slot, sim::gameHash("PrimaryItem"));
  EXPECT_EQ(held->clip, sim::gameHash(intro));
  // The size is asserted first because front() on an empty vector is undefined.
  ASSERT_EQ(world().posters.namedContextCalls.size(), 1u);
  const sim::NamedContextCall& context = world().posters.namedContextCalls.front();
  EXPECT_EQ(context.ped, world().playerPed);
  EXPECT_EQ(context.name, "GENERIC_BOOK_READ_AVAILABLE");
  EXPECT_EQ(context.a, 0);
  EXPECT_EQ(context.b, -1);
  EXPECT_TRUE(world().entities.find(copy)->visible);
  EXPECT_TRUE(log.has("PosterViewer: poster interaction started"));
  EXPECT_EQ(viewer->getStep(), Step::holding);

  // Held until the put-away prompt completes.
  for (int i = 0; i < 3; ++i) pass();
  const sim::ShownPromptGroup* group = sim::shownGroup(world(), boardPromptGroup);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title, "Job Poster");
  EXPECT_TRUE(promptShown());
  EXPECT_TRUE(interaction()->holding);
  EXPECT_EQ(world().posters.interactionsEnded, 0u);

  putAway();
  // The game plays the clip that puts the poster away; it is in hand until
  // the clip has played.
  EXPECT_TRUE(interaction()->puttingAway);
  EXPECT_EQ(interaction()->clip, sim::gameHash(outro));
  EXPECT_TRUE(log.has("PosterViewer: poster interaction ended, cleaning up"));
  EXPECT_EQ(viewer->getStep(), Step::idle);
  // Frames are run without the viewer, so the game alone finishes the clip. At 33 ms a frame the
  // bound allows 61 frames at most, as 60 * 33 = 1980 is below 2000 and 61 * 33 = 2013 is not.
  for (int frame = 0; frame * 33 < 2000 && interaction()->holding; ++frame) sim::Sim::get().runFrame();
  EXPECT_FALSE(interaction()->holding);
  EXPECT_EQ(world().posters.interactionsEnded, 1u);

  // The next pass hides the prompt and hands the copy back to the game.
  pass();
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(viewer->getDummyPosterObject(), 0u);
  // Released means that the entity still exists but no longer belongs to the script.
  const sim::SimEntity* released = world().entities.find(copy);
  ASSERT_NE(released, nullptr);
  EXPECT_FALSE(released->scriptOwned);
  // The board's poster stays hidden while the player is in town.
  EXPECT_FALSE(world().entities.find(taken->getObject())->visible);
  EXPECT_EQ(world().posters.interactionsStarted, 1u);
}

TEST_F(PosterViewerTest, ASelectionOfAJobOnNoSlotIsOnlyLogged) {
  // A job of another town is kept by the manager but hangs on no board here.
  Job* elsewhere = manager->getFactory()->createJob(areaIds::saintDenis, sim::gameHash("Taxi"));
  ASSERT_NE(elsewhere, nullptr);
  manager->addJob(elsewhere);
  // Three ids that belong to no job on the board, zero and a negative one among them, and one real
  // job that the manager knows but no slot shows.
  const int32_t cases[] = {0, 999, -7, elsewhere->id};
  for (int32_t jobId : cases) {
    // A capture for each case, so that a line logged for an earlier id cannot satisfy this one.
    LogCapture log;
    const size_t entities = world().entities.all.size();
    select(jobId);
    pass();
    EXPECT_TRUE(log.has("PosterViewer: event: POSTERS_BOARD_POSTER_SELECTED. job id: " + std::to_string(jobId)))
        << jobId;
    EXPECT_FALSE(log.has("dummy poster")) << jobId;
    EXPECT_EQ(viewer->getStep(), Step::idle) << jobId;
    EXPECT_EQ(viewer->getDummyPosterObject(), 0u) << jobId;
    EXPECT_EQ(world().entities.all.size(), entities) << jobId;
    EXPECT_TRUE(world().entities.find(slot(0)->getObject())->visible) << jobId;
    EXPECT_TRUE(world().entities.find(slot(1)->getObject())->visible) << jobId;
    // An interaction would start in the pass after the selection, so its absence can be told only
    // after a second pass.
    pass();
    EXPECT_EQ(interaction(), nullptr) << jobId;
  }
}

TEST_F(PosterViewerTest, OnlyOneSelectionIsReadUntilThePosterIsPutAway) {
  LogCapture log;
  // Two selections in one pass: the first is acted on, the second not read.
  select(slot(0)->getJob()->id);
  select(slot(1)->getJob()->id);
  pass();
  EXPECT_EQ(log.count("PosterViewer: event: POSTERS_BOARD_POSTER_SELECTED"), 1u);
  EXPECT_FALSE(world().entities.find(slot(0)->getObject())->visible);
  EXPECT_TRUE(world().entities.find(slot(1)->getObject())->visible);
  pass();
  ASSERT_EQ(viewer->getStep(), Step::holding);

  // While the poster is in hand.
  select(slot(1)->getJob()->id);
  pass();
  EXPECT_EQ(log.count("PosterViewer: event: POSTERS_BOARD_POSTER_SELECTED"), 1u);
  EXPECT_TRUE(world().entities.find(slot(1)->getObject())->visible);
  ASSERT_NE(interaction(), nullptr);
  EXPECT_EQ(interaction()->item, viewer->getDummyPosterObject());

  putAway();
  // Idle again, the next selection is read.
  select(slot(1)->getJob()->id);
  pass();
  // Four selections were delivered and two read. The ones that came while the viewer was busy are
  // dropped, not kept for later.
  EXPECT_EQ(log.count("PosterViewer: event: POSTERS_BOARD_POSTER_SELECTED"), 2u);
  EXPECT_EQ(viewer->getStep(), Step::starting);
  EXPECT_EQ(world().entities.find(viewer->getDummyPosterObject())->model, slot(1)->getModel());
}

TEST_F(PosterViewerTest, DeathWithThePosterInHandEndsTheView) {
  takeUp(0);
  const Object copy = viewer->getDummyPosterObject();
  ASSERT_TRUE(promptShown());
  sim::killPlayer(world());
  pass();
  sim::respawnPlayer(world());
  pass();
  EXPECT_EQ(viewer->getStep(), Step::idle);
  EXPECT_FALSE(promptShown());
  EXPECT_EQ(viewer->getDummyPosterObject(), 0u);
  // The game may have removed the copy when the player died, so a missing entity is accepted; one
  // that is still there must no longer be the script's.
  const sim::SimEntity* released = world().entities.find(copy);
  if (released) {
    EXPECT_FALSE(released->scriptOwned);
  }
  // Posters can be taken again.
  select(slot(1)->getJob()->id);
  pass();
  EXPECT_EQ(viewer->getStep(), Step::starting);
}

TEST_F(PosterViewerTest, TheCopyIsReleasedNotDeletedInDebugModeToo) {
  // Set before the poster is taken, so the whole view runs in debug mode. TearDown switches it off
  // again.
  debugToolsOn = true;
  takeUp(0);
  const Object copy = viewer->getDummyPosterObject();
  putAway();
  pass();
  const sim::SimEntity* released = world().entities.find(copy);
  ASSERT_NE(released, nullptr);
  EXPECT_FALSE(released->scriptOwned);
  EXPECT_EQ(viewer->getDummyPosterObject(), 0u);
}

TEST_F(PosterViewerTest, ACopyTheGameCannotMakeLeavesTheViewerIdle) {
  const Hash model = slot(0)->getModel();
  // This flag lives in the shared world and SetUp does not reset it, so it is cleared again right
  // after the one pass that needs it.
  world().assets.models[model].never = true;
  LogCapture log;
  // The count covers calls made by earlier tests too, so it is compared with its value before the
  // selection, not with zero.
  const uint64_t starts = sim::Sim::get().callCount(START_ITEM_INTERACTION.hash);
  select(slot(0)->getJob()->id);
  pass();
  world().assets.models[model].never = false;
  EXPECT_TRUE(log.has("PosterViewer: failed to create dummy poster object"));
  EXPECT_FALSE(log.has("PosterViewer: dummy poster object created"));
  EXPECT_EQ(viewer->getStep(), Step::idle);
  EXPECT_EQ(viewer->getDummyPosterObject(), 0u);
  // The poster is off the board all the same: the player took it.
  EXPECT_FALSE(world().entities.find(slot(0)->getObject())->visible);
  // Two more passes are as many as a good copy would need to be taken up and shown with its
  // prompt.
  pass();
  pass();
  EXPECT_EQ(sim::Sim::get().callCount(START_ITEM_INTERACTION.hash), starts);
  EXPECT_FALSE(promptShown());

  // The next selection finds the viewer ready.
  takeUp(1);
  ASSERT_NE(interaction(), nullptr);
  EXPECT_EQ(interaction()->item, viewer->getDummyPosterObject());
}

}  // namespace
