// Prompts, controls, map blips and the scripted camera.
#include <cstdio>
#include <string>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

// Answers the natives for prompts, controls, blips and scripted cameras out of the shared UI state
// in the World. Handles come from running counters and index maps, and small lookup helpers decide
// how a bad handle is met: prompts and cameras stop the run, while changes to a missing blip are
// dropped. A prompt is begun, set up and ended before its set-up is locked, and only one can be in
// the making at a time. The entry point registers the three groups, then adds the end-of-frame
// step and the report.
PromptState& livePrompt(World& w, PromptHandle h, const char* native) {
  auto it = w.ui.prompts.find(h);
  if (it == w.ui.prompts.end()) failRun(std::string(native) + " on a prompt the game never made");
  // Deleted prompts stay in the map with a flag, which is how a late use can be told apart from a
  // handle that was never given out.
  if (it->second.deleted) failRun(std::string(native) + " on a deleted prompt");
  return it->second;
}

// A prompt being built takes its set-up; a finished one only what the game
// lets a script change later.
PromptState& buildingPrompt(World& w, PromptHandle h, const char* native) {
  // The live check runs first, so a deleted prompt is reported as deleted even if it had been
  // finished.
  PromptState& p = livePrompt(w, h, native);
  if (p.created) failRun(std::string(native) + " after PROMPT_END_CREATE");
  return p;
}

bool completed(World& w, PromptHandle h, PromptTest test, const char* native) {
  PromptState& p = livePrompt(w, h, native);
  bool yes = promptReports(w, p, test);
  // Counts answers, not presses: a script that asks twice and gets yes both times adds two.
  if (yes) ++p.completionsReported;
  return yes;
}

void registerPrompts(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(PROMPT_BEGIN_CREATE, [&w]() {
    if (w.ui.creating) failRun("PROMPT_BEGIN_CREATE while another prompt is being made");
    PromptState p;
    p.handle = w.ui.nextPrompt++;
    // Marks this prompt as the one in the making until PROMPT_END_CREATE or PROMPT_DELETE sets it
    // back to 0.
    w.ui.creating = p.handle;
    // The map holds its own copy, so the handle has to be set in the local state before this line.
    w.ui.prompts[p.handle] = p;
    return p.handle;
  });
  n.on(PROMPT_SET_CONTROL,
       [&w](PromptHandle h, Hash control) { buildingPrompt(w, h, "PROMPT_SET_CONTROL").control = control; });
  n.on(PROMPT_SET_TEXT, [&sim, &w](PromptHandle h, const char* value) {
    PromptState& p = buildingPrompt(w, h, "PROMPT_SET_TEXT");
    const char* text = decodeTextValue(sim, value);
    // The value must decode to a live text; a null result stops the run before anything is stored.
    if (!text) failRun("PROMPT_SET_TEXT was given a text that is not a live text value");
    p.text = text;
  });
  // The game's standard mode: (prompt, release mode), completed on the
  // release after a press when it is set, else on the press.
  n.on(PROMPT_SET_STYLE_A, [&w](PromptHandle h, int32_t releaseMode) {
    PromptState& p = buildingPrompt(w, h, "PROMPT_SET_STYLE_A");
    p.mode = PromptMode::standard;
    // Any value other than 0 selects completion on release.
    p.releaseMode = releaseMode != 0;
  });
  // The hold mode: (prompt, hold time in ms).
  n.on(PROMPT_SET_STYLE_B, [&w](PromptHandle h, int32_t holdTimeMs) {
    PromptState& p = buildingPrompt(w, h, "PROMPT_SET_STYLE_B");
    p.mode = PromptMode::hold;
    p.holdTimeMs = holdTimeMs;
  });
  // The standardized hold mode: (prompt, hold type), a length of the game's.
  n.on(PROMPT_SET_STYLE_C, [&w](PromptHandle h, int32_t holdType) {
    PromptState& p = buildingPrompt(w, h, "PROMPT_SET_STYLE_C");
    p.mode = PromptMode::standardizedHold;
    p.holdType = static_cast<Hash>(holdType);
  });
  n.on(PROMPT_SET_STYLE_D, [&w](PromptHandle h, float, float, float, int32_t) {
    // Only the mode is kept; the four numbers passed with it are ignored.
    buildingPrompt(w, h, "PROMPT_SET_STYLE_D").mode = PromptMode::mashManual;
  });
  n.on(PROMPT_SET_ATTRIBUTE, [&w](PromptHandle h, int32_t attribute, bool value) {
    // Uses the live check and not the building one, so attributes may still change after
    // PROMPT_END_CREATE, as may the enabled and visible flags and the group.
    livePrompt(w, h, "PROMPT_SET_ATTRIBUTE").attributes[attribute] = value ? 1 : 0;
  });
  n.on(PROMPT_END_CREATE, [&w](PromptHandle h) {
    // A second PROMPT_END_CREATE on the same prompt fails, because the building check refuses one
    // already marked as created.
    buildingPrompt(w, h, "PROMPT_END_CREATE").created = true;
    if (w.ui.creating == h) w.ui.creating = 0;
  });
  n.on(PROMPT_DELETE, [&w](PromptHandle h) {
    PromptState& p = livePrompt(w, h, "PROMPT_DELETE");
    p.deleted = true;
    p.visible = false;
    p.activeLastFrame = false;
    // Deleting a half-built prompt has to free the slot, or the next PROMPT_BEGIN_CREATE would
    // stop the run.
    if (w.ui.creating == h) w.ui.creating = 0;
  });
  n.on(PROMPT_SET_ENABLED, [&w](PromptHandle h, bool on) { livePrompt(w, h, "PROMPT_SET_ENABLED").enabled = on; });
  n.on(PROMPT_SET_VISIBLE, [&w](PromptHandle h, bool on) { livePrompt(w, h, "PROMPT_SET_VISIBLE").visible = on; });
  n.on(SET_PROMPT_GROUP,
       [&w](PromptHandle h, uint32_t group, int32_t) { livePrompt(w, h, "SET_PROMPT_GROUP").group = group; });
  n.on(GET_ENTITY_PROMPT_GROUP, [&w](Entity e) { return entityPromptGroup(w, e); });

  n.on(PROMPT_STYLE_A_COMPLETED,
       [&w](PromptHandle h, int32_t) { return completed(w, h, PromptTest::A, "PROMPT_STYLE_A_COMPLETED"); });
  n.on(PROMPT_STYLE_B_COMPLETED,
       [&w](PromptHandle h) { return completed(w, h, PromptTest::B, "PROMPT_STYLE_B_COMPLETED"); });
  n.on(PROMPT_STYLE_D_COMPLETED,
       [&w](PromptHandle h) { return completed(w, h, PromptTest::D, "PROMPT_STYLE_D_COMPLETED"); });

  // The game's IS_CONTROL_PRESSED: true in every frame the control is down,
  // unless it is disabled.
  n.on(IS_CONTROL_JUST_PRESSED,
       [&w](int32_t, Hash control) { return controlHeld(w, control) && !controlDisabled(w, control); });
  // IS_CONTROL_JUST_PRESSED and IS_DISABLED_CONTROL_JUST_PRESSED: the first
  // frame of a hold only; the first reads a disabled control as up, the
  // second reads it whether disabled or not.
  n.on(IS_CONTROL_JUST_PRESSED_B,
       [&w](int32_t, Hash control) { return controlJustPressed(w, control) && !controlDisabled(w, control); });
  n.on(IS_CONTROL_JUST_PRESSED_C, [&w](int32_t, Hash control) { return controlJustPressed(w, control); });
}

Blip addBlip(World& w, BlipState b) {
  b.handle = w.ui.nextBlip++;
  // The handle is copied out first because the state is moved into the map on the next line.
  Blip h = b.handle;
  w.ui.blips[h] = std::move(b);
  return h;
}

// The game ignores a change to a blip that is gone.
BlipState* findBlip(World& w, Blip h) {
  auto it = w.ui.blips.find(h);
  // Null tells the callers to skip the change, so each of them must test the pointer before using
  // it.
  return it == w.ui.blips.end() ? nullptr : &it->second;
}

void registerBlips(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  // Returns 0 when no blip is made. The player's ped is accepted without being looked up among the
  // entities.
  n.on(ADD_BLIP_FOR_ENTITY, [&w](Hash style, Entity entity) -> Blip {
    // The game has no blip for an entity that is not there.
    if (entity == 0 || (entity != w.playerPed && !w.entities.exists(entity))) return 0;
    BlipState b;
    b.kind = BlipKind::Entity;
    b.style = style;
    b.entity = entity;
    return addBlip(w, b);
  });
  n.on(ADD_BLIP_FOR_COORDS, [&w](Hash style, Vector3 at) {
    BlipState b;
    b.kind = BlipKind::Coords;
    b.style = style;
    b.position = at;
    return addBlip(w, b);
  });
  n.on(ADD_BLIP_FOR_RADIUS, [&w](Hash style, Vector3 at, float radius) {
    BlipState b;
    b.kind = BlipKind::Area;
    b.style = style;
    b.position = at;
    b.radius = radius;
    return addBlip(w, b);
  });
  n.on(SET_BLIP_SPRITE, [&w](Blip h, Hash sprite, int32_t) {
    if (BlipState* b = findBlip(w, h)) b->sprite = sprite;
  });
  n.on(SET_BLIP_NAME, [&sim, &w](Blip h, const char* value) {
    const char* text = decodeTextValue(sim, value);
    // The text is checked before the blip is looked up, so a dead text stops the run even when the
    // blip is gone.
    if (!text) failRun("SET_BLIP_NAME was given a text that is not a live text value");
    if (BlipState* b = findBlip(w, h)) b->name = text;
  });
  n.on(DOES_BLIP_EXIST, [&w](Blip h) { return findBlip(w, h) != nullptr; });
  n.on(REMOVE_BLIP, [&w](Blip* h) {
    if (!h) return;
    // The erase yields 0 for a blip that is already gone, so only real removals are counted. The
    // caller's handle is set to 0 in both cases.
    if (w.ui.blips.erase(*h)) ++w.ui.blipsRemovedByPlugin;
    *h = 0;
  });
  n.on(ADD_BLIP_MODIFIER, [&w](Blip h, Hash modifier) {
    // Repeats are kept: adding the same modifier twice stores it twice.
    if (BlipState* b = findBlip(w, h)) b->modifiers.push_back(modifier);
  });
  n.on(REMOVE_BLIP_MODIFIER, [&w](Blip h, Hash modifier) {
    // Removes every copy of the modifier, so one call undoes several adds.
    if (BlipState* b = findBlip(w, h)) std::erase(b->modifiers, modifier);
  });
}

CameraState& liveCamera(World& w, Cam h, const char* native) {
  auto it = w.ui.cameras.find(h);
  // Destroyed cameras are erased from the map, so using one afterwards ends here, just like a
  // handle that never existed.
  if (it == w.ui.cameras.end()) failRun(std::string(native) + " on a camera that does not exist");
  return it->second;
}

void registerCameras(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  // The game's CREATE_CAM_WITH_PARAMS: p8 makes it active at once.
  n.on(CREATE_CAMERA, [&w](const char* type, Vector3 at, Vector3 rotation, float fov, bool active, int32_t) {
    CameraState c;
    c.handle = w.ui.nextCamera++;
    // A null type becomes an empty string, since a string can't be built from a null pointer.
    c.type = type ? type : "";
    c.position = at;
    c.rotation = rotation;
    c.fov = fov;
    c.active = active;
    w.ui.cameras[c.handle] = c;
    return c.handle;
  });
  n.on(SET_CAMERA_COORDS, [&w](Cam h, Vector3 at) { liveCamera(w, h, "SET_CAMERA_COORDS").position = at; });
  n.on(POINT_CAMERA_AT_COORD, [&w](Cam h, Vector3 at) {
    CameraState& c = liveCamera(w, h, "POINT_CAMERA_AT_COORD");
    // The flag records that a target was set; moving the camera with SET_CAMERA_COORDS changes
    // neither the flag nor the target.
    c.aimed = true;
    c.aimAt = at;
  });
  n.on(SET_CAMERA_ACTIVE, [&w](Cam h, bool on) { liveCamera(w, h, "SET_CAMERA_ACTIVE").active = on; });
  // Only sets a mark. The camera stays in the map and usable until DESTROY_CAMERA.
  n.on(CAMERA_TEARDOWN_CALL_A, [&w](Cam h) { liveCamera(w, h, "CAMERA_TEARDOWN_CALL_A").tornDown = true; });
  n.on(DESTROY_CAMERA, [&w](Cam h, bool) {
    // The active flag must be read before the erase below, which ends the life of the state it
    // sits in.
    if (liveCamera(w, h, "DESTROY_CAMERA").active) ++w.ui.camerasDestroyedActive;
    w.ui.cameras.erase(h);
  });
  n.on(RENDER_SCRIPTED_CAMERAS, [&w](bool on, bool ease, int32_t easeMs, bool, bool, int32_t) {
    // These settings belong to the whole view and not to one camera, so the last call wins and no
    // handle is checked.
    w.ui.renderScripted = on;
    w.ui.renderEase = ease;
    w.ui.renderEaseMs = easeMs;
  });
}

}  // namespace

void registerUiNatives(Sim& sim) {
  World& w = sim.world;
  // Names of the hashes the plugin passes as constants.
  for (const char* name : {"COLOR_PURE_WHITE", "COLOR_RED", "BLIP_STYLE_OBJECTIVE", "BLIP_STYLE_ENEMY",
                           "blip_objective", "BLIP_MODIFIER_FORCE_GPS"}) {
    // Keyed by hash, so that a bare number can be turned back into its name; a name already stored
    // for a hash is kept.
    w.ui.hashNames.emplace(gameHash(name), name);
  }
  registerPrompts(sim);
  registerBlips(sim);
  registerCameras(sim);
  // The lambda holds a reference to the World, which must therefore live as long as frames are
  // run.
  sim.onEndOfFrame([&w] { endUiFrame(w); });
  addReportSection([&w](std::FILE* out) { printUiReport(w, out); });
}

}  // namespace sim
