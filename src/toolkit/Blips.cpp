/*
 * Each creator passes the handle from its native through one helper that sets the sprite when a
 * hash is given. The caller must keep the returned handle, since removeBlip works on the field
 * that holds it.
 */
#include "toolkit/Blips.h"

#include "platform/Natives.h"
#include "toolkit/UiText.h"

namespace {

Blip withSprite(Blip blip, Hash spriteHash) {
  if (spriteHash != 0) SET_BLIP_SPRITE(blip, spriteHash, 0);
  return blip;
}

}  // namespace

Blip createEntityBlip(Entity entity, Hash styleHash, Hash spriteHash) {
  return withSprite(ADD_BLIP_FOR_ENTITY(styleHash, entity), spriteHash);
}

Blip createCoordsBlip(const Vector3& position, Hash styleHash, Hash spriteHash) {
  return withSprite(ADD_BLIP_FOR_COORDS(styleHash, position), spriteHash);
}

Blip createAreaBlip(const Vector3& position, float radius, Hash styleHash, Hash spriteHash) {
  return withSprite(ADD_BLIP_FOR_RADIUS(styleHash, position, radius), spriteHash);
}

void removeBlip(Blip* blipField) {
  // The null test has to come first, because the existence test reads through the pointer.
  if (!blipField || !DOES_BLIP_EXIST(*blipField)) return;
  REMOVE_BLIP(blipField);
  *blipField = 0;
}

void setBlipName(Blip blip, const char* text) { SET_BLIP_NAME(blip, literalText(text)); }
