/*
 * Hands one stored camera handle to the game's camera natives. render() is static because it
 * switches scripted rendering as a whole, not this camera.
 */
#include "toolkit/ScriptedCamera.h"

#include "platform/Natives.h"

ScriptedCamera::ScriptedCamera(const Vector3& position, float fov)
    : cameraHandle(CREATE_CAMERA("DEFAULT_SCRIPTED_CAMERA", position, Vector3(0.0f, 0.0f, 0.0f), fov, true, 2)) {}

void ScriptedCamera::setPosition(const Vector3& position) { SET_CAMERA_COORDS(cameraHandle, position); }

void ScriptedCamera::pointAt(const Vector3& target) { POINT_CAMERA_AT_COORD(cameraHandle, target); }

void ScriptedCamera::setActive(bool active) { SET_CAMERA_ACTIVE(cameraHandle, active); }

// The handle is not cleared, so no method that uses it may be called afterwards.
void ScriptedCamera::destroy() {
  SET_CAMERA_ACTIVE(cameraHandle, false);
  CAMERA_TEARDOWN_CALL_A(cameraHandle);
  DESTROY_CAMERA(cameraHandle, false);
}

void ScriptedCamera::render(bool on, bool ease, int32_t easeMs) {
  RENDER_SCRIPTED_CAMERAS(on, ease, easeMs, true, false, 0);
}
