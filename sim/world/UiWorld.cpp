#include "sim/world/UiWorld.h"

#include <cstdio>
#include <cstring>

#include "sim/Sim.h"

namespace sim {

void removeBlipsOf(World& world, Entity entity) {
  if (entity == 0) return;
  std::erase_if(world.ui.blips,
                [&](const auto& b) { return b.second.kind == BlipKind::Entity && b.second.entity == entity; });
}

bool gameRemovesBlip(World& world, Blip blip) {
  if (!world.ui.blips.erase(blip)) return false;
  ++world.ui.blipsRemovedByGame;
  return true;
}

float frameRateOf(const World& world) {
  if (world.ui.frameRate > 0.0f) return world.ui.frameRate;
  uint32_t ms = world.clocks.frameTimeMs ? world.clocks.frameTimeMs : 1;
  return 1000.0f / static_cast<float>(ms);
}

uint32_t entityPromptGroup(const World& world, Entity entity) {
  if (entity == 0) return 0;
  auto it = world.ui.entityPromptGroups.find(entity);
  if (it != world.ui.entityPromptGroups.end()) return it->second;
  if (entity != world.playerPed && !world.entities.exists(entity)) return 0;
  return 0x70000000u | (entity & 0x0FFFFFFFu);
}

bool promptReports(const World& world, const PromptState& prompt, PromptTest test) {
  if (!prompt.created || prompt.deleted || !prompt.activeLastFrame) return false;
  size_t t = static_cast<size_t>(test);
  uint64_t frame = world.clocks.frame;
  return frame >= prompt.reportFrom[t] && frame < prompt.reportUntil[t];
}

void reportCompletion(World& world, PromptState& prompt, PromptTest test, uint32_t frames) {
  size_t t = static_cast<size_t>(test);
  prompt.reportFrom[t] = world.clocks.frame + 1;
  prompt.reportUntil[t] = world.clocks.frame + 1 + frames;
}

void playerCompletes(World& world, PromptState& prompt, uint32_t frames) {
  switch (prompt.style) {
    case 'A':
      reportCompletion(world, prompt, PromptTest::A, 1);  // a press is one frame however long
      break;
    case 'B':
    case 'C':
      reportCompletion(world, prompt, PromptTest::B, frames);
      break;
    case 'D':
      reportCompletion(world, prompt, PromptTest::D, frames);
      break;
    default:
      break;  // a prompt without a style cannot be completed
  }
}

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

void pressControl(World& world, Hash control) {
  world.ui.controlPressedFrame[control] = world.clocks.frame + 1;
  for (auto& [handle, p] : world.ui.prompts) {
    if (p.created && !p.deleted && p.control == control && p.style == 'A') {
      reportCompletion(world, p, PromptTest::A, 1);
    }
  }
}

bool controlJustPressed(const World& world, Hash control) {
  auto it = world.ui.controlPressedFrame.find(control);
  return it != world.ui.controlPressedFrame.end() && it->second == world.clocks.frame;
}

namespace {

// The game renders a drawn text from the characters the literal refers to, so
// a buffer that changed before the end of the frame shows its new contents.
void renderDraws(World& world) {
  UiWorld& ui = world.ui;
  for (const PendingDraw& d : ui.pendingDraws) {
    if (d.frame != world.clocks.frame || !d.source || d.index >= world.hud.drawnThisFrame.size()) continue;
    DrawnText& drawn = world.hud.drawnThisFrame[d.index];
    std::string now(d.source, strnlen(d.source, 4096));
    if (now != drawn.text) {
      drawn.text = now;
      ++ui.drawsChangedBeforeRender;
    }
  }
  ui.pendingDraws.clear();
}

}  // namespace

void endUiFrame(World& world) {
  renderDraws(world);
  for (auto& [handle, p] : world.ui.prompts) p.activeLastFrame = p.created && !p.deleted && p.enabled && p.visible;
  // Literal values expire with the text values they describe.
  std::erase_if(world.ui.literalSources, [&](const auto& e) { return e.second.second + 1 < world.clocks.frame; });
  std::erase_if(world.ui.controlPressedFrame, [&](const auto& e) { return e.second < world.clocks.frame; });
}

std::string hashName(const World& world, Hash hash) {
  auto it = world.ui.hashNames.find(hash);
  if (it != world.ui.hashNames.end()) return it->second;
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", hash);
  return buf;
}

const CameraState* viewCamera(const World& world) {
  if (!world.ui.renderScripted) return nullptr;
  for (const auto& [handle, c] : world.ui.cameras) {
    if (c.active) return &c;
  }
  return nullptr;
}

namespace {

const char* onOff(bool on, const char* yes, const char* no) { return on ? yes : no; }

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
    if (p.deleted) continue;
    std::fprintf(out, "\"%s\" on %s, %s, %s", p.text.c_str(), hashName(w, p.control).c_str(),
                 onOff(p.visible, "shown", "hidden"), onOff(p.enabled, "enabled", "disabled"));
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
  std::fprintf(out, "scripted cameras held: %zu\n", ui.cameras.size());
}

}  // namespace sim
