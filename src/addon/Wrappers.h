#pragma once
// The small native wrappers the add-on's jobs share. The add-on keeps its own
// copies: it is not linked against the main plugin.
#include <cstdint>

#include "platform/Types.h"

namespace ExtraWork {

// The game's string hash.
Hash joaat(const char* text);
// A text value the game shows as it stands, markup included.
const char* literal(const char* text);

// Blips, all in the objective style. A handle of 0 is none.
Blip addCoordsBlip(const Vector3& at);
Blip addDirtySpotBlip(const Vector3& at);     // radius 5
Blip addDeliveryAreaBlip(const Vector3& at);  // radius 10
Blip addRanchAreaBlip(const Vector3& at);     // radius 100
bool blipExists(Blip blip);
// Removes the blip when it exists; the field holds 0 afterwards either way.
void removeBlip(Blip& blip);
void setBlipSprite(Blip blip, Hash sprite);
void setBlipName(Blip blip, const char* name);
void addBlipModifier(Blip blip, const char* modifier);

ScenarioPoint createScenarioPoint(Hash scenario, const Vector3& at, float heading);
void useScenarioPoint(Ped ped, ScenarioPoint point);
bool scenarioPointInUse(ScenarioPoint point);
void startScenarioAtPosition(Ped ped, Hash scenario, const Vector3& at, float heading);
void clearPedTasks(Ped ped);
void refreshPedOutfit(Ped ped);
float distanceBetweenPoints(const Vector3& a, const Vector3& b);

void showObjective(const char* text);
void suppressLoiteringAndTrespassing();
bool revealControlPressed();
// The cautious walk the jobs give the player, without the weapon wheel,
// holstering or crouching.
void setWorkerGait(Ped ped);

// Prompts are made hidden; the add-on sets no attribute and no group.
enum class PromptStyle { A, B, Scrub };
PromptHandle makePrompt(const char* control, const char* label, PromptStyle style);
void showPrompt(PromptHandle prompt);
void hidePrompt(PromptHandle prompt);
// A style-B prompt completed this pass.
bool holdCompleted(PromptHandle prompt);

}  // namespace ExtraWork
