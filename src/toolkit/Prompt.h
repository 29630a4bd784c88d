#pragma once
// One game prompt: an on-screen input hint bound to one control, which the
// player completes by pressing or holding it. The owner shows or hides it and
// asks whether it was completed in every pass, calls destroy() when done and
// then frees the object.
#include <cstdint>

#include "platform/Types.h"

class Prompt {
 public:
  // Completion modes: 0 a press; 1 a hold; 2, 3 and 5 a hold reported once
  // however long the game goes on reporting it; 4 the style-D action.
  // `text` is read only here.
  Prompt(const char* text, Hash controlHash, int32_t mode);
  Prompt(const char* text, Hash controlHash);

  void show();
  void hide();
  void setEnabled(bool on);
  // Hands both flags to the game; a hidden prompt is always disabled there.
  void apply();
  // Whether the player completed the prompt in this pass; a hidden or
  // disabled prompt asks the game nothing.
  bool isCompleted();
  void destroy();

  void setGroup(uint32_t group);
  // Puts the prompt into the entity's prompt group; 0 takes it out of any.
  void setGroupFromEntity(Entity entity);

  PromptHandle getHandle() const { return handle; }
  const char* getText() const { return text; }
  bool isEnabled() const { return enabled; }
  bool isVisible() const { return visible; }
  Hash getControlHash() const { return controlHash; }
  Entity getAttachedEntity() const { return attachedEntity; }
  int32_t getMode() const { return mode; }

 private:
  bool latchedTest();

  PromptHandle handle;
  bool enabled = true;
  bool visible = false;
  const char* text;
  Hash controlHash;
  Entity attachedEntity = 0;
  int32_t mode;
  bool holdLatch = false;
};
