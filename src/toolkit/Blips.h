#pragma once
// Map blips. Owners keep their blips in fields of their own; the functions
// keep no list.
#include "platform/Types.h"

// A blip that follows the entity. A sprite hash of 0 keeps the style's icon.
Blip createEntityBlip(Entity entity, Hash styleHash, Hash spriteHash);
Blip createCoordsBlip(const Vector3& position, Hash styleHash, Hash spriteHash);
// An area of `radius` metres around the position.
Blip createAreaBlip(const Vector3& position, float radius, Hash styleHash, Hash spriteHash);
// Removes the blip in the owner's field and clears the field. A blip the game
// has already removed is left alone, and so is the field.
void removeBlip(Blip* blipField);
void setBlipName(Blip blip, const char* text);
