/*
 * Plays the game's interface: prompts and the controls behind them, blips, drawn texts and the
 * scripted view. Input is booked ahead: pressControl, playerCompletes and reportMash write frame
 * windows that open with the next frame, and promptReports and the control tests compare the
 * current frame with them. endUiFrame closes a frame: it settles the drawn texts, notes which
 * prompts were active and drops windows that have run out. The remaining functions turn hashes and
 * modes into text and print the state as a report.
 */
#include "sim/world/UiWorld.h"

#include <cstdio>
#include <cstring>

#include "sim/Sim.h"

namespace sim {

void removeBlipsOf(World& world, Entity entity) {
  if (entity == 0) return;
  // Blips at coordinates and on areas stay, whatever their entity field holds.
  std::erase_if(world.ui.blips,
                [&](const auto& b) { return b.second.kind == BlipKind::Entity && b.second.entity == entity; });
}

bool gameRemovesBlip(World& world, Blip blip) {
  // Only a blip that was there is counted; removing the same one twice counts once.
  if (!world.ui.blips.erase(blip)) return false;
  ++world.ui.blipsRemovedByGame;
  return true;
}

uint32_t entityPromptGroup(const World& world, Entity entity) {
  if (entity == 0) return 0;
  auto it = world.ui.entityPromptGroups.find(entity);
  // A group stored for the entity wins, even when the entity no longer exists.
  if (it != world.ui.entityPromptGroups.end()) return it->second;
  if (entity != world.playerPed && !world.entities.exists(entity)) return 0;
  // Built from the low 28 bits of the handle, so the same entity gets the same group each time:
  // 0x12 gives 0x70000012.
  return 0x70000000u | (entity & 0x0FFFFFFFu);
}

const char* promptModeName(PromptMode mode) {
  switch (mode) {
    case PromptMode::none:
      return "no mode";
    case PromptMode::standard:
      return "standard";
    case PromptMode::hold:
      return "hold";
    case PromptMode::standardizedHold:
      return "standardized hold";
    case PromptMode::mashManual:
      return "manual mash";
    case PromptMode::mashAutoFill:
      return "auto-fill mash";
  }
  return "?";
}

bool promptReports(const World& world, const PromptState& prompt, PromptTest test) {
  // A prompt must have been enabled and visible when the last frame ended, so one made in this
  // frame reports nothing yet.
  if (!prompt.created || prompt.deleted || !prompt.activeLastFrame) return false;
  const uint64_t frame = world.clocks.frame;
  // Mashes have a window of their own, so this test comes before the control lookup, which would
  // fail without a hold.
  if (test == PromptTest::D) return frame >= prompt.mashFrom && frame < prompt.mashUntil;
  auto it = world.ui.controlHolds.find(prompt.control);
  if (it == world.ui.controlHolds.end()) return false;
  const ControlHold& hold = it->second;
  const bool down = frame >= hold.from && frame < hold.until;
  switch (test) {
    case PromptTest::pressed:
      return down;
    case PromptTest::A:
      if (prompt.mode != PromptMode::standard) return false;
      // The end of a hold is the first frame with the control up. For a hold from 10 until 11,
      // press mode reports in frame 10 and release mode in frame 11.
      return prompt.releaseMode ? frame == hold.until : frame == hold.from;
    case PromptTest::B: {
      // A standardized hold reports from its first frame down; no time is waited for.
      if (prompt.mode == PromptMode::standardizedHold) return down;
      if (prompt.mode != PromptMode::hold || !down) return false;
      // The current frame counts in full: held from frame 10 at 50 ms a frame, frame 12 gives 150
      // ms. A negative hold time is taken as 0.
      const uint64_t heldMs = (frame - hold.from + 1) * world.clocks.frameTimeMs;
      return heldMs >= static_cast<uint64_t>(prompt.holdTimeMs > 0 ? prompt.holdTimeMs : 0);
    }
    case PromptTest::D:
      break;
  }
  return false;
}

// The window opens with the next frame. With 0 frames it is empty and never reports;
// playerCompletes raises 0 to 1 first.
void reportMash(World& world, PromptState& prompt, uint32_t frames) {
  prompt.mashFrom = world.clocks.frame + 1;
  prompt.mashUntil = world.clocks.frame + 1 + frames;
}

// The caller must ask for enough frames to fill a timed hold, as nothing here reads holdTimeMs:
// 500 ms at 50 ms a frame needs 10. The hold is on the control, so other active prompts on that
// control react as well.
void playerCompletes(World& world, PromptState& prompt, uint32_t frames) {
  const uint64_t next = world.clocks.frame + 1;
  const uint64_t held = frames > 0 ? frames : 1;
  switch (prompt.mode) {
    case PromptMode::standard:
    case PromptMode::hold:
    case PromptMode::standardizedHold:
      holdControl(world, prompt.control, next, held);
      break;
    case PromptMode::mashManual:
      reportMash(world, prompt, static_cast<uint32_t>(held));
      break;
    case PromptMode::none:
    case PromptMode::mashAutoFill:
      break;
  }
}

// A target starting with "INPUT_" is matched by control hash, any other by the prompt's exact
// text. Hidden and disabled prompts are found too. The pointers lead into the prompt map and hold
// only while those entries stay.
std::vector<PromptState*> findPrompts(World& world, const std::string& target) {
  std::vector<PromptState*> found;
  bool byControl = target.rfind("INPUT_", 0) == 0;
  Hash control = byControl ? gameHash(target) : 0;
  for (auto& [handle, p] : world.ui.prompts) {
    if (!p.created || p.deleted) continue;
    if (byControl ? p.control == control : p.text == target) found.push_back(&p);
  }
  return found;
}

void holdControl(World& world, Hash control, uint64_t from, uint64_t frames) {
  const uint64_t until = from + (frames > 0 ? frames : 1);
  auto it = world.ui.controlHolds.find(control);
  // A hold that starts inside the old one, or right at its end, extends it and keeps its first
  // frame, so no second press is seen: 10 to 12 and then 3 frames from 12 make 10 to 15. Any other
  // start replaces the old window, since each control has one.
  if (it != world.ui.controlHolds.end() && it->second.from <= from && from <= it->second.until) {
    // A shorter request never cuts a running hold.
    if (until > it->second.until) it->second.until = until;
    return;
  }
  world.ui.controlHolds[control] = ControlHold{from, until};
}

void pressControl(World& world, Hash control) { holdControl(world, control, world.clocks.frame + 1, 1); }

bool controlHeld(const World& world, Hash control) {
  auto it = world.ui.controlHolds.find(control);
  const uint64_t frame = world.clocks.frame;
  return it != world.ui.controlHolds.end() && frame >= it->second.from && frame < it->second.until;
}

bool controlJustPressed(const World& world, Hash control) {
  auto it = world.ui.controlHolds.find(control);
  return it != world.ui.controlHolds.end() && it->second.from == world.clocks.frame &&
         it->second.from < it->second.until;
}

bool controlDisabled(const World& world, Hash control) {
  // Either the whole character is out of the player's hands, or this control alone is disabled.
  return !world.player.control || world.addon.controlsDisabledNow.count(control) != 0;
}

uint64_t framesFor(const World& world, uint32_t ms) {
  const uint32_t frame = world.clocks.frameTimeMs;
  if (frame == 0) return 1;
  // Rounds up so the frames cover the whole time: 100 ms at 16 ms a frame gives 7. Widening first
  // keeps the sum from overflowing for large times.
  const uint64_t n = (static_cast<uint64_t>(ms) + frame - 1) / frame;
  return n > 0 ? n : 1;
}

namespace {

// The game renders a drawn text from the characters the literal refers to, so
// a buffer that changed before the end of the frame shows its new contents.
void renderDraws(World& world) {
  UiWorld& ui = world.ui;
  for (const PendingDraw& d : ui.pendingDraws) {
    // Draws of another frame, and those whose index is past the current list, have no text to
    // update.
    if (d.frame != world.clocks.frame || !d.source || d.index >= world.hud.drawnThisFrame.size()) continue;
    DrawnText& drawn = world.hud.drawnThisFrame[d.index];
    // The source is read now, not when the draw was asked for, so its memory must last until the
    // frame ends. At most 4096 characters are taken.
    std::string now(d.source, strnlen(d.source, 4096));
    if (now != drawn.text) {
      drawn.text = now;
      ++ui.drawsChangedBeforeRender;
    }
  }
  // Forgets the pointers, so none is read in a later frame.
  ui.pendingDraws.clear();
}

}  // namespace

void endUiFrame(World& world) {
  renderDraws(world);
  // Taken at the end of the frame for promptReports to read in the next one.
  for (auto& [handle, p] : world.ui.prompts) p.activeLastFrame = p.created && !p.deleted && p.enabled && p.visible;
  // Literal values expire with the text values they describe.
  std::erase_if(world.ui.literalSources, [&](const auto& e) { return e.second.second + 1 < world.clocks.frame; });
  // A hold is kept through the frame of its release.
  std::erase_if(world.ui.controlHolds, [&](const auto& e) { return e.second.until < world.clocks.frame; });
}

std::string hashName(const World& world, Hash hash) {
  auto it = world.ui.hashNames.find(hash);
  if (it != world.ui.hashNames.end()) return it->second;
  char buf[16];
  // Padded to eight digits: 0xABC prints as 0x00000ABC.
  std::snprintf(buf, sizeof buf, "0x%08X", hash);
  return buf;
}

const CameraState* viewCamera(const World& world) {
  if (!world.ui.renderScripted) return nullptr;
  for (const auto& [handle, c] : world.ui.cameras) {
    // With several active cameras the lowest handle wins. Null stands for the gameplay camera.
    if (c.active) return &c;
  }
  return nullptr;
}

namespace {

const char* onOff(bool on, const char* yes, const char* no) { return on ? yes : no; }

}  // namespace

std::string promptModeText(const World& w, const PromptState& p) {
  char buf[96];
  switch (p.mode) {
    case PromptMode::standard:
      return p.releaseMode ? "standard, completed on release" : "standard, completed on press";
    case PromptMode::hold:
      std::snprintf(buf, sizeof buf, "hold %d ms", p.holdTimeMs);
      return buf;
    case PromptMode::standardizedHold:
      return "standardized hold " + hashName(w, p.holdType);
    case PromptMode::mashAutoFill:
      std::snprintf(buf, sizeof buf, "auto-fill mash: %d ms, %d mashes", p.autoFillMs, p.mashes);
      return buf;
    case PromptMode::none:
    case PromptMode::mashManual:
      break;
  }
  return promptModeName(p.mode);
}

namespace {

void printBlip(const World& w, const BlipState& b, std::FILE* out) {
  std::fprintf(out, "0x%X ", b.handle);
  switch (b.kind) {
    case BlipKind::Entity:
      std::fprintf(out, "on entity 0x%X", b.entity);
      break;
    case BlipKind::Coords:
      std::fprintf(out, "at (%.2f, %.2f, %.2f)", b.position.x, b.position.y, b.position.z);
      break;
    case BlipKind::Area:
      std::fprintf(out, "area (%.2f, %.2f, %.2f) radius %.2f", b.position.x, b.position.y, b.position.z, b.radius);
      break;
  }
  std::fprintf(out, " \"%s\" sprite %s style %s", b.name.c_str(), b.sprite ? hashName(w, b.sprite).c_str() : "none",
               hashName(w, b.style).c_str());
  for (Hash m : b.modifiers) std::fprintf(out, " +%s", hashName(w, m).c_str());
  std::fprintf(out, "\n");
}

}  // namespace

void printUiReport(const World& w, std::FILE* out) {
  const UiWorld& ui = w.ui;
  std::fprintf(out, "== toasts ==\n");
  for (const Toast& t : ui.toasts) {
    std::fprintf(out, "frame %llu: \"%s\" | \"%s\" (icon %s/%s%s, %u ms)\n", static_cast<unsigned long long>(t.frame),
                 t.title.c_str(), t.body.c_str(), hashName(w, t.iconDict).c_str(), hashName(w, t.iconTexture).c_str(),
                 onOff(t.iconLoaded, "", " not loaded"), t.durationMs);
  }
  std::fprintf(out, "== cash notices ==\n");
  for (const CashNotice& c : ui.cashNotices) {
    std::fprintf(out, "frame %llu: %s in %s, %u ms\n", static_cast<unsigned long long>(c.frame), c.amount.c_str(),
                 hashName(w, c.colour).c_str(), c.durationMs);
  }
  std::fprintf(out, "== map blips ==\n");
  for (const auto& [handle, b] : ui.blips) printBlip(w, b, out);
  std::fprintf(out, "== prompts ==\n");
  for (const auto& [handle, p] : ui.prompts) {
    // Deleted prompts stay in the map and are passed over here; hidden and disabled ones are
    // printed.
    if (p.deleted) continue;
    std::fprintf(out, "\"%s\" on %s, %s, %s, %s", p.text.c_str(), hashName(w, p.control).c_str(),
                 onOff(p.visible, "shown", "hidden"), onOff(p.enabled, "enabled", "disabled"),
                 promptModeText(w, p).c_str());
    if (p.group) std::fprintf(out, ", group 0x%X", p.group);
    std::fprintf(out, ", completed %u times\n", p.completionsReported);
  }
  std::fprintf(out, "== camera ==\n");
  if (const CameraState* view = viewCamera(w)) {
    std::fprintf(out, "view: scripted camera 0x%X at (%.2f, %.2f, %.2f)", view->handle, view->position.x,
                 view->position.y, view->position.z);
    if (view->aimed) std::fprintf(out, " aimed at (%.2f, %.2f, %.2f)", view->aimAt.x, view->aimAt.y, view->aimAt.z);
    std::fprintf(out, ", field of view %.1f\n", view->fov);
  } else {
    std::fprintf(out, "view: gameplay camera\n");
  }
  // Counts inactive cameras too, so it can be above 0 under the gameplay view.
  std::fprintf(out, "scripted cameras held: %zu\n", ui.cameras.size());
}

}  // namespace sim
