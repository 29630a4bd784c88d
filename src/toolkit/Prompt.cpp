/*
 * Wraps one prompt handle and keeps its own copy of the shown and enabled flags, which apply()
 * hands to the game after every change. The mode picks the style at creation and, later, the
 * completion test isCompleted() runs, so the two switches must be changed together.
 */
#include "toolkit/Prompt.h"

#include "platform/Natives.h"
#include "toolkit/UiText.h"

// The object keeps the pointer, not a copy of the text, so what getText() returns is valid only
// while the caller's string lives.
Prompt::Prompt(const char* text, Hash controlHash, int32_t mode)
    : handle(PROMPT_BEGIN_CREATE()), text(text), controlHash(controlHash), mode(mode) {
  PROMPT_SET_CONTROL(handle, controlHash);
  PROMPT_SET_TEXT(handle, literalText(text));
  attachedEntity = 0;
  SET_PROMPT_GROUP(handle, 0, 0);
  switch (mode) {
    case 0:
      PROMPT_SET_STYLE_A(handle, 1);
      break;
    case 1:
    case 2:
      PROMPT_SET_STYLE_B(handle, 1);
      break;
    case 3:
    case 5:
      PROMPT_SET_STYLE_C(handle, 1);
      break;
    case 4:
      PROMPT_SET_STYLE_D(handle, 1.0f, 0.0f, 0.0f, 0);
      break;
    default:
      break;  // an unknown mode gets no style
  }
  PROMPT_SET_ATTRIBUTE(handle, 18, true);
  PROMPT_END_CREATE(handle);
  holdLatch = false;
  enabled = true;
  visible = false;
  // Sends the starting state: enabled but not visible, so the game holds the prompt disabled until
  // show().
  apply();
}

Prompt::Prompt(const char* text, Hash controlHash) : Prompt(text, controlHash, 0) {}

void Prompt::show() {
  visible = true;
  apply();
}

void Prompt::hide() {
  visible = false;
  apply();
}

void Prompt::setEnabled(bool on) {
  enabled = on;
  apply();
}

void Prompt::apply() {
  PROMPT_SET_ENABLED(handle, visible && enabled);
  PROMPT_SET_VISIBLE(handle, visible);
}

// A hold goes on being reported for as long as the control stays down; the
// latch turns that into one completion.
bool Prompt::latchedTest() {
  if (PROMPT_STYLE_B_COMPLETED(handle)) {
    if (holdLatch) return false;
    holdLatch = true;
    return true;
  }
  // Only a pass that finds the hold no longer reported rearms the latch.
  holdLatch = false;
  return PROMPT_STYLE_D_COMPLETED(handle);
}

bool Prompt::isCompleted() {
  // Returning here leaves the latch as it was: a prompt hidden after a completed hold still needs
  // one pass without the hold before it can complete again.
  if (!enabled || !visible) return false;
  switch (mode) {
    case 0:
      return PROMPT_STYLE_A_COMPLETED(handle, 0);
    case 1:
      return PROMPT_STYLE_B_COMPLETED(handle);
    case 2:
    case 3:
    case 5:
      return latchedTest();
    case 4:
      return PROMPT_STYLE_D_COMPLETED(handle);
    default:
      return false;
  }
}

void Prompt::destroy() { PROMPT_DELETE(handle); }

void Prompt::setGroup(uint32_t group) { SET_PROMPT_GROUP(handle, group, 0); }

void Prompt::setGroupFromEntity(Entity entity) {
  attachedEntity = entity;
  if (entity == 0) {
    SET_PROMPT_GROUP(handle, 0, 0);
    return;
  }
  uint32_t group = GET_ENTITY_PROMPT_GROUP(entity);
  if (group != 0) SET_PROMPT_GROUP(handle, group, 0);
}
