#pragma once
// One scripted game camera. The owner allocates it, calls destroy() and then
// frees it.
#include <cstdint>

#include "platform/Types.h"

class ScriptedCamera {
 public:
  // A camera at the position with the field of view (degrees), rotation
  // (0, 0, 0): its aim comes from pointAt.
  ScriptedCamera(const Vector3& position, float fov);

  void setPosition(const Vector3& position);
  void pointAt(const Vector3& target);
  void setActive(bool active);
  // Switches the camera off, then ends it in the game.
  void destroy();
  Cam getHandle() const { return cameraHandle; }

  // Switches the game's rendering to scripted cameras and back.
  static void render(bool on, bool ease, int32_t easeMs);

 private:
  Cam cameraHandle;
};
