/*
 * Runs the board view against the simulated game world and checks what the player would see and
 * what other scripts would receive. An inspect event is delivered to the world, a pass lets the
 * inbox read it and the viewer act on it, and the tests then look at cameras, prompts, highlights,
 * shared state and posted events. The simulated world outlives a single test, so the fixture puts
 * back the parts used here before it builds a manager and a viewer. Tests that open the view
 * repeatedly close it in between, because an open view ignores further inspect events.
 */
#include "jobs/BoardViewer.h"
#include "jobs/EventInbox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/SharedState.h"
#include "jobs/BoardInspectionTrigger.h"
#include "jobs/JobTemplate.h"
#include "jobs/JobsManager.h"
#include "tests/unit/JobsTestSupport.h"
#include "toolkit/Prompt.h"
#include "toolkit/ScriptedCamera.h"
#include "world/AreaIds.h"

namespace {

using jobsTest::DataFolder;
using jobsTest::LogCapture;
using jobsTest::runAsScript;

sim::World& world() { return sim::Sim::get().world; }

// The viewer logs hashes as signed 32-bit numbers, so 4294967295 becomes "-1" here.
std::string signedText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }

const std::string langPath = std::string(VARNET_SOURCE_DIR) + "/data/Varnet/Lang.dat";
constexpr float groundHeight = -20.0f;  // below every board

// Compares by component with a tolerance of 0.001, since positions worked out from a heading carry
// rounding errors.
void expectNear(const Vector3& got, const Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

// Valentine's board stands with two jobs on it; the player has just walked
// up to it, empty-handed.
class BoardViewerTest : public ::testing::Test {
 protected:
  // The language file is loaded before the manager and the viewer exist, and the job configs are
  // written before the manager is built, so both are there to be read during construction. Minimum
  // and maximum pay are equal in each config, which leaves no room for a varying salary.
  void SetUp() override {
    lang = new DictDataFile(langPath.c_str());
    ASSERT_TRUE(lang->load());
    settings.clear();
    playerPed = world().playerPed;
    world().events.clear();
    world().player = sim::PlayerWorld{};
    world().entities.ground.height = groundHeight;
    folder.writeConfig("Taxi.dat", "min_salary=20\nmax_salary=20\navailability_areas=459833523\n");
    folder.writeConfig("PestControl.dat", "min_salary=30\nmax_salary=30\navailability_areas=459833523\n");
    player().position = Vector3(-270.0f, 800.0f, 120.0f);
    player().weaponInHand[0] = player().weaponInHand[1] = 0;
    player().visible = true;
    world().ui.renderScripted = false;
    runAsScript([this] { manager = std::make_unique<JobsManager>(&state); });
    ASSERT_NE(manager, nullptr);
    // Entering the town puts up its board object. Without this step an inspect event would find a
    // board but nothing standing there, as the Rhodes case further down shows.
    enter(areaIds::valentine);
    viewer = std::make_unique<BoardViewer>(&state, manager.get());
  }
  // The viewer goes first because it was given a bare pointer to the manager. The board objects
  // are destroyed next, while the manager that leads to them still exists.
  void TearDown() override {
    viewer.reset();
    for (auto& [id, board] : manager->getBoards()->boards) board->destroyObject(true);
    manager.reset();
    world().events.clear();
    delete lang;
    lang = nullptr;
  }

  static sim::SimEntity& player() { return *world().entities.find(world().playerPed); }
  void enter(Hash area) {
    MapAreaChangeData data{0, area, 1, {}};
    runAsScript([&] { manager->onEvent(&data); });
  }
  // Another script's (or the trigger's) event, read in the next pass.
  static void inspect(uint32_t area) {
    world().events.deliver(sim::otherScriptEvent("POSTERS_BOARD_INSPECT_TRIGGERED", {area}));
  }
  // The inbox is refreshed before the viewer runs, so an event delivered since the last pass is
  // acted on in this one.
  void pass() {
    runAsScript([this] {
      eventInbox.beginPass();
      viewer->execute();
    });
  }
  // Opens the view as the trigger's event does.
  void open(uint32_t area) {
    inspect(area);
    pass();
  }

  // Boards are looked up by signed id, so a hash above 2147483647 turns negative here; the bits
  // stay the same.
  BoardLocation* board(Hash area) const { return manager->getBoards()->find(static_cast<int32_t>(area)); }
  JobPoster* slot(int index) const { return manager->getBoardApi()->getSlot(index); }
  sim::PromptState& inGame(const Prompt* p) const { return world().ui.prompts.at(p->getHandle()); }
  // A prompt that is visible but disabled counts as not shown. Tests of a choice that is refused
  // therefore read the two flags separately.
  bool shown(const Prompt* p) const { return inGame(p).visible && inGame(p).enabled; }
  // The pointers refer to entries in the world's own list of posted events, so use them before
  // that list is cleared or another pass can add to it.
  std::vector<const sim::GameEvent*> selections() const {
    std::vector<const sim::GameEvent*> found;
    for (const sim::GameEvent& e : world().events.posted) {
      if (e.word(0) == sim::gameHash("POSTERS_BOARD_POSTER_SELECTED")) found.push_back(&e);
    }
    return found;
  }
  // What the player sees highlighted: in the entity mask while it is on.
  std::vector<Entity> highlighted() const { return sim::shownHighlights(world()); }
  // A press and its release: the board's prompts complete on the release,
  // in the pass after the press.
  void take() {
    sim::playerCompletes(world(), inGame(viewer->getChoosePrompt()), 1);
    pass();
    pass();
  }
  void exitView() {
    sim::playerCompletes(world(), inGame(viewer->getExitPrompt()), 1);
    pass();
    pass();
  }

  // Closing has to undo everything that opening changed, in the shared state as well as in the
  // world, or the player would stay hidden or without control. The checks don't stop at the first
  // failure, and the label tells which caller they belong to.
  void expectClosed(const char* what) {
    EXPECT_FALSE(viewer->isOpen()) << what;
    EXPECT_EQ(state.get("boardInspectionActive"), 0) << what;
    EXPECT_EQ(state.get("inspectedBoardAreaId"), 0) << what;
    EXPECT_TRUE(world().ui.cameras.empty()) << what;
    EXPECT_FALSE(world().ui.renderScripted) << what;
    EXPECT_TRUE(player().visible) << what;
    EXPECT_TRUE(world().player.control) << what;
    EXPECT_FALSE(sim::effectActive(world(), "MP_BountySelection")) << what;
    EXPECT_TRUE(world().player.highlights.empty()) << what;
    EXPECT_FALSE(world().player.entityMaskOn) << what;
    EXPECT_FALSE(shown(viewer->getChoosePrompt())) << what;
    EXPECT_FALSE(shown(viewer->getExitPrompt())) << what;
  }

  DataFolder folder;
  SharedState state;
  std::unique_ptr<JobsManager> manager;
  std::unique_ptr<BoardViewer> viewer;
};

// The lower handle shows that the choose prompt is registered before the exit prompt. The pass at
// the end runs with the view closed and must leave the group off the screen.
TEST_F(BoardViewerTest, ThePromptsAreMadeHiddenInTheBoardGroup) {
  const Prompt* choose = viewer->getChoosePrompt();
  const Prompt* exit = viewer->getExitPrompt();
  EXPECT_LT(choose->getHandle(), exit->getHandle());
  EXPECT_EQ(inGame(choose).text, "Take poster");
  EXPECT_EQ(inGame(choose).control, sim::gameHash("input_frontend_accept"));
  EXPECT_EQ(inGame(exit).text, "Exit");
  EXPECT_EQ(inGame(exit).control, sim::gameHash("INPUT_CONTEXT_B"));
  for (const Prompt* p : {choose, exit}) {
    EXPECT_EQ(sim::promptModeText(world(), inGame(p)), "standard, completed on release");
    EXPECT_EQ(inGame(p).group, boardPromptGroup);
    EXPECT_FALSE(shown(p));
  }
  pass();
  EXPECT_FALSE(shown(choose));
  EXPECT_EQ(sim::shownGroup(world(), boardPromptGroup), nullptr);
}

TEST_F(BoardViewerTest, OpeningFramesTheBoardHidesThePlayerAndHighlightsTheFirstPoster) {
  LogCapture log;
  open(areaIds::valentine);

  EXPECT_TRUE(log.has("BoardViewer: POSTERS_BOARD_INSPECT_TRIGGERED. area id: 459833523"));
  EXPECT_TRUE(log.has("BoardViewer: showing board ui"));
  EXPECT_EQ(state.get("boardInspectionActive"), 1);
  EXPECT_EQ(state.get("inspectedBoardAreaId"), static_cast<int32_t>(areaIds::valentine));

  const sim::CameraState* view = sim::viewCamera(world());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(world().ui.cameras.size(), 1u);
  EXPECT_FLOAT_EQ(view->fov, 12.0f);
  EXPECT_FALSE(world().ui.renderEase);
  EXPECT_EQ(world().ui.renderEaseMs, 3000);
  EXPECT_EQ(world().player.entityMaskEnables, 1u);
  EXPECT_TRUE(sim::effectActive(world(), "MP_BountySelection"));
  EXPECT_FALSE(player().visible);
  EXPECT_FALSE(world().player.control);
  EXPECT_EQ(highlighted(), std::vector<Entity>{slot(0)->getObject()});
  EXPECT_EQ(viewer->getSelectedSlot(), 0);

  const sim::ShownPromptGroup* group = sim::shownGroup(world(), boardPromptGroup);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->title, "Job Board");
  EXPECT_TRUE(shown(viewer->getChoosePrompt()));
  EXPECT_TRUE(shown(viewer->getExitPrompt()));

  // Open passes keep the effect playing without starting it again.
  pass();
  pass();
  // One play and no restart over three open passes proves that the viewer looks whether the effect
  // is running before it starts it.
  EXPECT_EQ(world().player.effects["MP_BountySelection"].plays, 1u);
  EXPECT_EQ(world().player.effects["MP_BountySelection"].restarts, 0u);
  // The frame of the last closing equals the current frame, so the game's own apps are closed
  // again during open passes and not just once on opening.
  EXPECT_EQ(world().player.uiAppsClosedFrame, world().clocks.frame);
}

// Both heights are measured upwards from the board's position. Where the player is not moved, the
// test expects the exact position from before the opening.
struct FramingCase {
  Hash area;
  float cameraHeight;
  float aimHeight;
  bool playerMoved;
};

// The camera stands 3.2 units back from the board against its forward vector and aims at a point
// above the board's position. For Valentine it sits at 1.05 and aims at 0.55, so it looks down by
// 0.5; at the tall board the drop is only 0.05.
TEST_F(BoardViewerTest, TheCameraAndThePlayerStandBeforeEachKindOfBoard) {
  const FramingCase cases[] = {
      {areaIds::valentine, 1.05f, 0.55f, true},  // the small board
      {areaIds::saintDenis, 1.75f, 1.7f, true},  // the tall one
      {areaIds::strawberry, 1.75f, 1.7f, false},
  };
  for (const FramingCase& c : cases) {
    enter(c.area);
    const sim::SimEntity* object = world().entities.find(board(c.area)->getObject());
    ASSERT_NE(object, nullptr);
    Vector3 p = board(c.area)->getPosition();
    Vector3 forward = object->forward();
    // Starting 20 units to the side and 5 up makes a move to the board easy to tell from no move
    // at all.
    Vector3 before(p.x + 20.0f, p.y, p.z + 5.0f);
    player().position = before;
    open(c.area);

    const sim::CameraState* view = sim::viewCamera(world());
    ASSERT_NE(view, nullptr) << c.area;
    EXPECT_EQ(view->rotation, Vector3(0.0f, 0.0f, 0.0f));
    // The board stands upright, so its up vector is the world's.
    expectNear(view->position, p - forward * 3.2f + Vector3(0.0f, 0.0f, c.cameraHeight), "camera");
    ASSERT_TRUE(view->aimed);
    expectNear(view->aimAt, p + Vector3(0.0f, 0.0f, c.aimHeight), "aim");
    if (c.playerMoved) {
      Vector3 stand = p - forward * 1.2f;
      // The player is put 1.2 units before the board, but at the height of the ground there, not
      // at that of the board.
      expectNear(player().position, Vector3(stand.x, stand.y, groundHeight), "player");
      EXPECT_NEAR(player().heading(), board(c.area)->getHeading(), 1e-3f);
    } else {
      EXPECT_EQ(player().position, before);
    }
    // Without closing here, the next town's inspect event would be ignored and the old camera
    // checked again.
    runAsScript([this] { viewer->closeBoardUi(); });
  }
}

// The tuning file is written after the viewer was built, so the value has to be looked up later
// than construction. The opening test, without this file, gets 12.
TEST_F(BoardViewerTest, TheFieldOfViewComesFromTheTuningFile) {
  folder.useGeneralMeta("board_viewer.camera_fov=20\n");
  open(areaIds::valentine);
  ASSERT_NE(sim::viewCamera(world()), nullptr);
  EXPECT_FLOAT_EQ(sim::viewCamera(world())->fov, 20.0f);
}

// A weapon in either hand is enough to cause one holster call and a wait. The wait happens inside
// the opening pass, so a single pass takes at least 1500 ms of game time; with empty hands it
// stays below 500.
TEST_F(BoardViewerTest, AWeaponInHandIsPutAwayFirst) {
  struct Case {
    Hash right, left;
    bool waits;
  };
  const Hash revolver = sim::gameHash("WEAPON_REVOLVER_CATTLEMAN");
  const Case cases[] = {{0, 0, false}, {revolver, 0, true}, {0, revolver, true}};
  for (const Case& c : cases) {
    player().weaponInHand[0] = c.right;
    player().weaponInHand[1] = c.left;
    // The counter keeps growing over the cases, so each one compares with its own starting value.
    uint32_t holsters = world().player.holsters;
    inspect(areaIds::valentine);
    uint32_t start = world().clocks.gameTimer;
    pass();
    uint32_t took = world().clocks.gameTimer - start;
    EXPECT_TRUE(viewer->isOpen());
    if (c.waits) {
      EXPECT_GE(took, 1500u);
      EXPECT_EQ(world().player.holsters, holsters + 1);
    } else {
      EXPECT_LT(took, 500u);
      EXPECT_EQ(world().player.holsters, holsters);
    }
    EXPECT_EQ(player().weaponInHand[0], 0u);
    EXPECT_EQ(player().weaponInHand[1], 0u);
    runAsScript([this] { viewer->closeBoardUi(); });
  }
}

TEST_F(BoardViewerTest, LeftAndRightMoveTheHighlightWithoutWrapping) {
  open(areaIds::valentine);
  const Hash right = sim::gameHash("INPUT_FRONTEND_RIGHT");
  const Hash left = sim::gameHash("INPUT_FRONTEND_LEFT");
  struct Step {
    Hash control;
    int32_t slot;
  };
  // The selection starts at 0 and stops at both ends: left stays at 0, right goes to 1, right
  // again stays at 1, left returns to 0 and a last left stays there.
  const Step steps[] = {{left, 0}, {right, 1}, {right, 1}, {left, 0}, {left, 0}};
  for (const Step& s : steps) {
    sim::pressControl(world(), s.control);
    pass();
    EXPECT_EQ(viewer->getSelectedSlot(), s.slot);
    EXPECT_EQ(highlighted(), std::vector<Entity>{slot(s.slot)->getObject()});
  }
}

// The salary is changed after the view was opened, so the event must carry the value the job has
// when the poster is taken. A copy made on opening would give the configured pay instead of 55.
TEST_F(BoardViewerTest, TakingAPosterPostsItsJobWithTheCurrentSalaryAndCloses) {
  open(areaIds::valentine);
  sim::pressControl(world(), sim::gameHash("INPUT_FRONTEND_RIGHT"));
  pass();
  Job* job = slot(1)->getJob();
  ASSERT_NE(job, nullptr);
  job->salary = 55;  // another script raised it
  LogCapture log;
  take();

  ASSERT_EQ(selections().size(), 1u);
  const sim::GameEvent& e = *selections()[0];
  // The five words are the event name, job id, job type, area and salary, in that order.
  EXPECT_EQ(e.count, 5);
  EXPECT_EQ(e.word(1), static_cast<uint32_t>(job->id));
  EXPECT_EQ(e.word(2), job->jobTypeHash);
  EXPECT_EQ(e.word(3), areaIds::valentine);
  EXPECT_EQ(e.word(4), 55u);
  EXPECT_TRUE(log.has("BoardViewer: poster selected: job id: " + std::to_string(job->id) +
                      ", type: " + signedText(job->jobTypeHash) + ", area id: 459833523, salary: 55"));
  EXPECT_TRUE(log.has("BoardViewer: board ui closed"));
  expectClosed("after taking");
  EXPECT_EQ(world().player.entityMaskDisables, 1u);
  // The selection was on slot 1 when the poster was taken, so closing must have reset it.
  EXPECT_EQ(viewer->getSelectedSlot(), 0);
  // The camera has to be switched off before it is destroyed; this counts the ones destroyed while
  // still active.
  EXPECT_EQ(world().ui.camerasDestroyedActive, 0u);
}

TEST_F(BoardViewerTest, ExitClosesWithoutAChoice) {
  open(areaIds::valentine);
  exitView();
  EXPECT_TRUE(selections().empty());
  expectClosed("after exit");
  pass();
  EXPECT_EQ(sim::shownGroup(world(), boardPromptGroup), nullptr);
}

struct TakeCase {
  const char* what;
  JobStatus status;
  bool collectable;
  bool taken;
};

// A job stays on its poster until the next refresh, also once it runs or is
// done; only an open one of a collectable type may be taken.
TEST_F(BoardViewerTest, OnlyAnOpenCollectableJobCanBeTaken) {
  const TakeCase cases[] = {
      {"open", JobStatus::open, true, true},
      {"in progress", JobStatus::inProgress, true, false},
      {"finished", JobStatus::finished, true, false},
      {"not collectable", JobStatus::open, false, false},
  };
  for (const TakeCase& c : cases) {
    // Selections from the case before would otherwise be counted again.
    world().events.clear();
    Job* job = slot(0)->getJob();
    ASSERT_NE(job, nullptr);
    job->status = c.status;
    job->jobTemplate->collectable = c.collectable;
    open(areaIds::valentine);
    // A job that can't be taken leaves the prompt visible and only disables it, so the player
    // still sees the choice.
    EXPECT_EQ(inGame(viewer->getChoosePrompt()).enabled, c.taken) << c.what;
    EXPECT_TRUE(inGame(viewer->getChoosePrompt()).visible) << c.what;
    take();
    EXPECT_EQ(selections().size(), c.taken ? 1u : 0u) << c.what;
    EXPECT_EQ(viewer->isOpen(), !c.taken) << c.what;
    if (viewer->isOpen()) runAsScript([this] { viewer->closeBoardUi(); });
    // Status and template outlive the loop step, so both are restored before the next case changes
    // them.
    job->status = JobStatus::open;
    job->jobTemplate->collectable = true;
  }
}

// With no job behind the highlighted slot the choice is disabled, and pressing it neither posts an
// event nor closes the view.
TEST_F(BoardViewerTest, AFreeSlotCannotBeTaken) {
  enter(areaIds::saintDenis);  // no jobs there: the board's slots are free
  manager->getBoardApi()->clear();
  open(areaIds::saintDenis);
  ASSERT_TRUE(viewer->isOpen());
  EXPECT_FALSE(inGame(viewer->getChoosePrompt()).enabled);
  take();
  EXPECT_TRUE(selections().empty());
  EXPECT_TRUE(viewer->isOpen());
}

// The loop tries the same board, an unknown area and another town. The missing log lines show that
// such events are dropped before any board is looked up, and the exit at the end proves that the
// first view can still be closed properly.
TEST_F(BoardViewerTest, InspectEventsWhileTheViewIsOpenAreIgnored) {
  open(areaIds::valentine);
  LogCapture log;
  for (uint32_t area : {areaIds::valentine, 12345u, areaIds::rhodes}) {
    inspect(area);
    pass();
    EXPECT_EQ(world().ui.cameras.size(), 1u) << area;
    EXPECT_EQ(state.get("boardInspectionActive"), 1) << area;
    EXPECT_EQ(state.get("inspectedBoardAreaId"), static_cast<int32_t>(areaIds::valentine)) << area;
    EXPECT_FALSE(player().visible);
    EXPECT_TRUE(shown(viewer->getExitPrompt())) << area;
  }
  EXPECT_FALSE(log.has("POSTERS_BOARD_INSPECT_TRIGGERED"));
  EXPECT_FALSE(log.has("no board found"));

  exitView();
  expectClosed("after exit");
}

// The first event opens the view, so the second one in the same pass already meets an open view. A
// second camera or mask enable would mean that it was handled too.
TEST_F(BoardViewerTest, TwoInspectEventsInOnePassOpenOneView) {
  inspect(areaIds::valentine);
  inspect(areaIds::valentine);
  pass();
  EXPECT_EQ(world().ui.cameras.size(), 1u);
  EXPECT_EQ(world().player.entityMaskEnables, 1u);
}

// Both failures must be noticed before anything is changed: the player keeps position, visibility
// and control, and no camera is made.
TEST_F(BoardViewerTest, AnUnknownTownOrABoardNotStandingOpensNothing) {
  struct Case {
    uint32_t area;
    const char* line;
  };
  // Rhodes has a board, but the player is not in Rhodes: its object is not there.
  const Case cases[] = {{12345u, "BoardViewer: no board found in area: 12345"},
                        {areaIds::rhodes, "BoardViewer: no board object in area: 2046780049"}};
  for (const Case& c : cases) {
    Vector3 before = player().position;
    LogCapture log;
    open(c.area);
    EXPECT_TRUE(log.has(c.line)) << c.area;
    EXPECT_FALSE(log.has("showing board ui")) << c.area;
    EXPECT_EQ(player().position, before) << c.area;
    EXPECT_FALSE(viewer->isOpen()) << c.area;
    EXPECT_TRUE(world().ui.cameras.empty()) << c.area;
    EXPECT_TRUE(player().visible) << c.area;
    EXPECT_TRUE(world().player.control) << c.area;
    EXPECT_FALSE(shown(viewer->getExitPrompt())) << c.area;
  }
}

TEST_F(BoardViewerTest, ClosingAClosedViewGivesThePlayerBackWithoutACamera) {
  LogCapture log;
  // The count is compared before and after, so closing without a camera must not touch camera
  // rendering, though it still restores the player and logs.
  uint64_t renders = sim::Sim::get().callCount(RENDER_SCRIPTED_CAMERAS.hash);
  runAsScript([this] { viewer->closeBoardUi(); });
  expectClosed("closed twice");
  EXPECT_EQ(sim::Sim::get().callCount(RENDER_SCRIPTED_CAMERAS.hash), renders);
  EXPECT_TRUE(log.has("BoardViewer: board ui closed"));
}

}  // namespace
