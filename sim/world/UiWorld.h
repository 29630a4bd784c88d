#pragma once
// The stand-in world's part that the ui natives read and change: what the
// player sees of toasts, cash notices, map blips, prompts, controls and the
// scripted camera.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Types.h"

namespace sim {

struct World;

struct Toast {
  std::string title;
  std::string body;
  Hash iconDict = 0;
  Hash iconTexture = 0;
  bool iconLoaded = false;  // the icon's dictionary was there when it was posted
  uint32_t durationMs = 0;
  uint64_t frame = 0;
  uint32_t gameTimer = 0;
};

struct CashNotice {
  std::string amount;  // as the game writes it: "$25.00"
  Hash colour = 0;
  uint32_t durationMs = 0;
  uint64_t frame = 0;
};

enum class BlipKind { Entity, Coords, Area };

struct BlipState {
  Blip handle = 0;
  BlipKind kind = BlipKind::Coords;
  Hash style = 0;
  Hash sprite = 0;
  Vector3 position;   // coords and area blips
  Entity entity = 0;  // entity blips follow it
  float radius = 0.0f;
  std::string name;
  std::vector<Hash> modifiers;
};

// The game's three completion tests of a prompt.
enum class PromptTest { A, B, D };  // PROMPT_STYLE_A_COMPLETED, .._B_COMPLETED, .._D_COMPLETED
constexpr size_t promptTestCount = 3;

struct PromptState {
  PromptHandle handle = 0;
  bool created = false;  // PROMPT_END_CREATE came
  bool deleted = false;
  Hash control = 0;
  std::string text;
  char style = 0;  // 'A' to 'D' as last set, 0 for none
  uint32_t group = 0;
  bool enabled = false;  // as the game holds them now
  bool visible = false;
  // Created, enabled and visible at the end of the previous frame: the player
  // can only act on a prompt that was on screen.
  bool activeLastFrame = false;
  std::map<int32_t, int32_t> attributes;
  // The frames [from, until) in which each test reports a completion.
  uint64_t reportFrom[promptTestCount] = {};
  uint64_t reportUntil[promptTestCount] = {};
  uint32_t completionsReported = 0;
};

struct CameraState {
  Cam handle = 0;
  std::string type;
  Vector3 position;
  Vector3 rotation;
  float fov = 0.0f;
  bool active = false;
  bool aimed = false;
  Vector3 aimAt;
  bool tornDown = false;
};

// A drawn text whose characters the game reads again when it renders.
struct PendingDraw {
  uint64_t frame;
  size_t index;  // into the frame's drawn texts
  const char* source;
};

struct UiWorld {
  std::vector<Toast> toasts;  // oldest first
  std::vector<CashNotice> cashNotices;

  // Live blips; handles count up and are never given twice.
  std::map<Blip, BlipState> blips;
  Blip nextBlip = 0x2001;
  uint32_t blipsRemovedByPlugin = 0;
  uint32_t blipsRemovedByGame = 0;

  // Every prompt made, deleted ones kept so that a late use is caught.
  std::map<PromptHandle, PromptState> prompts;
  PromptHandle nextPrompt = 0x4001;
  PromptHandle creating = 0;  // between PROMPT_BEGIN_CREATE and PROMPT_END_CREATE
  // Prompt groups of entities; an entity not listed has a group of its own
  // while it exists.
  std::map<Entity, uint32_t> entityPromptGroups;

  // The frame in which a control was just pressed.
  std::map<Hash, uint64_t> controlPressedFrame;

  std::map<Cam, CameraState> cameras;  // live cameras
  Cam nextCamera = 0x6001;
  bool renderScripted = false;
  bool renderEase = false;
  int32_t renderEaseMs = 0;
  uint32_t camerasDestroyedActive = 0;  // destroyed without being switched off first

  float frameRate = 0.0f;  // GET_FRAME_RATE; 0 follows the frame time

  // Texts the plugin hashed, so that reports can name hashes.
  std::unordered_map<Hash, std::string> hashNames;
  // The caller's characters behind a literal text value, and the frame made.
  std::unordered_map<const char*, std::pair<const char*, uint64_t>> literalSources;
  std::vector<PendingDraw> pendingDraws;
  uint32_t drawsChangedBeforeRender = 0;
};

// An entity's blips go with it.
void removeBlipsOf(World& world, Entity entity);
// The game removes a blip on its own; false when there is no such blip.
bool gameRemovesBlip(World& world, Blip blip);

// The frame rate the game reports: the one set, or that of the frame time.
float frameRateOf(const World& world);

// The prompt group the game gives an entity.
uint32_t entityPromptGroup(const World& world, Entity entity);
// Whether a completion test reports for a prompt now: only for a prompt that
// was created, enabled and visible at the end of the previous frame.
bool promptReports(const World& world, const PromptState& prompt, PromptTest test);
// Makes `test` report for the prompt in the `frames` frames after this one.
void reportCompletion(World& world, PromptState& prompt, PromptTest test, uint32_t frames);
// The player completes a prompt as its style asks: a press for style A, a
// hold for styles B and C, the style-D action for D. A hold goes on being
// reported for `frames` frames, as the game does while the control stays
// down.
void playerCompletes(World& world, PromptState& prompt, uint32_t frames);
// The prompts a scenario names: by control ("INPUT_...") or by exact text.
std::vector<PromptState*> findPrompts(World& world, const std::string& target);
// A control just pressed in the next frame; a standard prompt on it completes.
void pressControl(World& world, Hash control);
bool controlJustPressed(const World& world, Hash control);

// The camera the player looks through: an active scripted camera while
// scripted rendering is on; null for the gameplay camera.
const CameraState* viewCamera(const World& world);

// The end of a frame: what was drawn is rendered, prompts' states are kept.
void endUiFrame(World& world);

// A readable name for a hash: the text it was made from when known.
std::string hashName(const World& world, Hash hash);
// What the player saw of toasts and cash notices, and what is on the map and
// screen at the end.
void printUiReport(const World& world, std::FILE* out);

}  // namespace sim
