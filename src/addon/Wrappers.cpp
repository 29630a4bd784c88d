/*
 * Thin layer between the jobs and the game's natives that hashes names, wraps texts and fills in
 * fixed arguments. Most blip and scenario point helpers accept the handle 0 as none, so callers
 * can pass on a refused handle unchecked.
 */
#include "addon/Wrappers.h"

#include "platform/Natives.h"

namespace ExtraWork {

namespace {
constexpr Hash objectiveBlipStyle = 0x1857A152;
}  // namespace

Hash joaat(const char* text) { return HASH_STRING(text); }

// A null text becomes an empty one before it reaches the game.
const char* literal(const char* text) { return CREATE_TEXT_STRING(10, "LITERAL_STRING", text ? text : ""); }

Blip addCoordsBlip(const Vector3& at) { return ADD_BLIP_FOR_COORDS(objectiveBlipStyle, at); }
Blip addDirtySpotBlip(const Vector3& at) { return ADD_BLIP_FOR_RADIUS(objectiveBlipStyle, at, 5.0f); }
Blip addDeliveryAreaBlip(const Vector3& at) { return ADD_BLIP_FOR_RADIUS(objectiveBlipStyle, at, 10.0f); }
Blip addRanchAreaBlip(const Vector3& at) { return ADD_BLIP_FOR_RADIUS(objectiveBlipStyle, at, 100.0f); }

bool blipExists(Blip blip) { return blip != 0 && DOES_BLIP_EXIST(blip); }

void removeBlip(Blip& blip) {
  if (blipExists(blip)) REMOVE_BLIP(&blip);
  // A handle left behind would name a blip the game may hand out again.
  blip = 0;
}

void setBlipSprite(Blip blip, Hash sprite) {
  if (blip != 0) SET_BLIP_SPRITE(blip, sprite, 0);
}
void setBlipName(Blip blip, const char* name) {
  if (blip != 0) SET_BLIP_NAME(blip, literal(name));
}
void addBlipModifier(Blip blip, const char* modifier) {
  if (blip != 0) ADD_BLIP_MODIFIER(blip, joaat(modifier));
}

ScenarioPoint createScenarioPoint(Hash scenario, const Vector3& at, float heading) {
  return CREATE_SCENARIO_POINT(scenario, at, heading, 0, 0, 0);
}

// Does nothing for a point of 0, so the ped keeps its current task.
void useScenarioPoint(Ped ped, ScenarioPoint point) {
  if (point != 0) TASK_USE_SCENARIO_POINT(ped, point, 0, 1000, 1, 0, 0, 0, -1.0f, 0);
}

// A point that was never made reads as not in use, so a caller waiting on it just goes on waiting.
bool scenarioPointInUse(ScenarioPoint point) { return point != 0 && IS_SCENARIO_POINT_IN_USE(point) != 0; }

void startScenarioAtPosition(Ped ped, Hash scenario, const Vector3& at, float heading) {
  TASK_START_SCENARIO_AT_POSITION(ped, scenario, at, heading, -1, 1, 1, 0, 1.0f, 1);
}

void clearPedTasks(Ped ped) { CLEAR_PED_TASKS(ped, true, true); }

void refreshPedOutfit(Ped ped) { UPDATE_PED_APPEARANCE(ped, true, true, true, true, true); }

// The last argument includes height, so a spot straight above or below is not at distance 0.
float distanceBetweenPoints(const Vector3& a, const Vector3& b) { return GET_DISTANCE_BETWEEN_COORDS(a, b, true); }

void showObjective(const char* text) {
  SET_OBJECTIVE_TEXT(literal(text));
  OBJECTIVE_TEXT_STEP_2();
  OBJECTIVE_TEXT_STEP_3();
}

// Holds for one frame only, so a job has to call it again on every pass.
void suppressLoiteringAndTrespassing() {
  SUPPRESS_CRIME_THIS_FRAME(0, joaat("CRIME_LOITERING"), 0, 0, 0);
  SUPPRESS_CRIME_THIS_FRAME(0, joaat("CRIME_TRESPASSING"), 0, 0, 0);
}

bool revealControlPressed() { return IS_CONTROL_JUST_PRESSED(0, joaat("INPUT_REVEAL_HUD")); }

// The disabled controls come back by themselves once the calls stop, as each one lasts a single
// frame. Nothing here resets the movement style.
void setWorkerGait(Ped ped) {
  SET_PED_MOVE_STYLE_BASE(ped, "DEFAULT");
  SET_PED_WALK_STYLE(ped, "marston_cautious");
  DISABLE_CONTROL_THIS_FRAME(0, joaat("INPUT_OPEN_WHEEL_MENU"), true);
  DISABLE_CONTROL_THIS_FRAME(0, joaat("INPUT_TOGGLE_HOLSTER"), true);
  DISABLE_CONTROL_THIS_FRAME(0, joaat("INPUT_CROUCH"), true);
}

// Control, text and style are set between the begin and end calls. The prompt comes back hidden
// and disabled, so it does nothing until showPrompt.
PromptHandle makePrompt(const char* control, const char* label, PromptStyle style) {
  PromptHandle prompt = PROMPT_BEGIN_CREATE();
  PROMPT_SET_CONTROL(prompt, joaat(control));
  PROMPT_SET_TEXT(prompt, literal(label));
  switch (style) {
    case PromptStyle::A:
      PROMPT_SET_STYLE_A(prompt, 1);
      break;
    case PromptStyle::B:
      PROMPT_SET_STYLE_B(prompt, 1);
      break;
    case PromptStyle::Scrub:
      PROMPT_SET_STYLE_E(prompt, 100, 3000);
      break;
  }
  PROMPT_END_CREATE(prompt);
  hidePrompt(prompt);
  return prompt;
}

void showPrompt(PromptHandle prompt) {
  PROMPT_SET_ENABLED(prompt, true);
  PROMPT_SET_VISIBLE(prompt, true);
}

void hidePrompt(PromptHandle prompt) {
  PROMPT_SET_ENABLED(prompt, false);
  PROMPT_SET_VISIBLE(prompt, false);
}

// Asks about style B completion, so the prompt must have been made with PromptStyle::B.
bool holdCompleted(PromptHandle prompt) { return PROMPT_STYLE_B_COMPLETED(prompt); }

}  // namespace ExtraWork
