/*
 * Drives ScriptedCamera against the simulated game and checks both the resulting camera state and
 * the native calls made. A view appears only once a camera is active and script rendering is on;
 * closing undoes both before the camera is destroyed. The simulated world is shared by the tests,
 * so totals are compared with readings taken at the start.
 */
#include "toolkit/ScriptedCamera.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/FixedArgs.h"
#include "sim/Sim.h"

namespace {

sim::Sim& game() { return sim::Sim::get(); }
sim::World& world() { return game().world; }

// Lists the natives called since mark, oldest first. Take mark from journal.size() right before
// the step to be checked.
std::vector<std::string> callsSince(size_t mark) {
  std::vector<std::string> names;
  for (size_t i = mark; i < game().journal.size(); ++i) names.push_back(sim::nativeName(game().journal[i].hash));
  return names;
}

// The board view's use: made at the origin, moved, aimed, switched on and
// rendered; on closing switched off, rendering back to the game, destroyed.
TEST(ScriptedCameraTest, OpensAndClosesTheViewLikeTheBoard) {
  size_t held = world().ui.cameras.size();
  uint32_t destroyedActive = world().ui.camerasDestroyedActive;
  const Vector3 eye(-273.5f, 803.2f, 120.4f), board(-274.0f, 805.0f, 119.9f);

  ScriptedCamera* camera = new ScriptedCamera(Vector3(0, 0, 0), 45.0f);
  // This refers to the simulator's own entry, so it shows later changes, but it must not be used
  // after destroy().
  const sim::CameraState& c = world().ui.cameras.at(camera->getHandle());
  EXPECT_EQ(c.type, "DEFAULT_SCRIPTED_CAMERA");
  EXPECT_EQ(c.position, Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(c.fov, 45.0f);
  camera->setPosition(eye);
  camera->pointAt(board);
  camera->setActive(true);
  EXPECT_EQ(sim::viewCamera(world()), nullptr);  // not rendered yet
  ScriptedCamera::render(true, false, 3000);

  const sim::CameraState* view = sim::viewCamera(world());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->handle, camera->getHandle());
  EXPECT_EQ(view->position, eye);
  EXPECT_TRUE(view->aimed);
  EXPECT_EQ(view->aimAt, board);
  EXPECT_EQ(view->rotation, Vector3(0, 0, 0));  // the aim comes from pointAt
  EXPECT_EQ(world().ui.renderEaseMs, 3000);
  EXPECT_FALSE(world().ui.renderEase);

  camera->setActive(false);
  ScriptedCamera::render(false, false, 3000);
  EXPECT_EQ(sim::viewCamera(world()), nullptr);
  camera->destroy();
  delete camera;
  EXPECT_EQ(world().ui.cameras.size(), held);
  // Unchanged, because the camera was switched off before it was destroyed.
  EXPECT_EQ(world().ui.camerasDestroyedActive, destroyedActive);
}

TEST(ScriptedCameraTest, DestroySwitchesTheCameraOffFirstEvenWhenItIsOff) {
  sim::FixedArgsOff anywhere(CREATE_CAMERA);  // a camera of the test's own, away from the origin
  for (bool active : {true, false}) {
    uint32_t destroyedActive = world().ui.camerasDestroyedActive;
    ScriptedCamera camera(Vector3(1, 2, 3), 50.0f);
    camera.setActive(active);
    // Taken after setActive(), so the journal entries from here on belong to destroy() alone.
    size_t mark = game().journal.size();
    camera.destroy();
    EXPECT_EQ(callsSince(mark),
              (std::vector<std::string>{"SET_CAMERA_ACTIVE", "CAMERA_TEARDOWN_CALL_A", "DESTROY_CAMERA"}));
    // The first of the three calls has to switch the camera off, not on.
    EXPECT_EQ(game().journal[mark].args.find("false") != std::string::npos, true);
    EXPECT_EQ(world().ui.cameras.count(camera.getHandle()), 0u);
    EXPECT_EQ(world().ui.camerasDestroyedActive, destroyedActive);
  }
}

}  // namespace
