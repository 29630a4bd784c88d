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

// The game's completion tests of a prompt, and whether its control is down.
enum class PromptTest {
  A,        // PROMPT_STYLE_A_COMPLETED: the standard mode completed
  B,        // PROMPT_STYLE_B_COMPLETED: the hold mode completed
  D,        // PROMPT_STYLE_D_COMPLETED: a mash mode completed
  pressed,  // PROMPT_STYLE_A_COMPLETED_B: the prompt's control is down now
};

// How the game completes a prompt: the mode its last style native set.
enum class PromptMode {
  none,              // no style: it cannot be completed
  standard,          // PROMPT_SET_STYLE_A: a press, or with release mode the release after it
  hold,              // PROMPT_SET_STYLE_B: the control held for the hold time
  standardizedHold,  // PROMPT_SET_STYLE_C: a hold of the game's own length
  mashManual,        // PROMPT_SET_STYLE_D: mashed full
  mashAutoFill,      // PROMPT_SET_STYLE_E: mashed full, as far as is known
};
const char* promptModeName(PromptMode mode);

struct PromptState {
  PromptHandle handle = 0;
  bool created = false;  // PROMPT_END_CREATE came
  bool deleted = false;
  Hash control = 0;
  std::string text;
  PromptMode mode = PromptMode::none;
  bool releaseMode = false;  // standard: completed when the control goes up again
  int32_t holdTimeMs = 0;    // hold
  Hash holdType = 0;         // standardized hold
  // Mash auto-fill: recorded as set; the game's reference says no more of
  // them, so no completion rule reads them.
  int32_t autoFillMs = 0;
  int32_t mashes = 0;
  uint32_t group = 0;
  bool enabled = false;  // as the game holds them now
  bool visible = false;
  // Created, enabled and visible at the end of the previous frame: the player
  // can only act on a prompt that was on screen.
  bool activeLastFrame = false;
  std::map<int32_t, int32_t> attributes;
  // A mash is not a hold of the control: the frames [from, until) in which
  // the mash test reports a completion.
  uint64_t mashFrom = 0;
  uint64_t mashUntil = 0;
  uint32_t completionsReported = 0;
};

// A control the player holds down in the frames [from, until); in frame
// `until` it is up again.
struct ControlHold {
  uint64_t from = 0;
  uint64_t until = 0;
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

  // The controls the player holds, one hold each.
  std::map<Hash, ControlHold> controlHolds;

  std::map<Cam, CameraState> cameras;  // live cameras
  Cam nextCamera = 0x6001;
  bool renderScripted = false;
  bool renderEase = false;
  int32_t renderEaseMs = 0;
  uint32_t camerasDestroyedActive = 0;  // destroyed without being switched off first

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

// The prompt group the game gives an entity.
uint32_t entityPromptGroup(const World& world, Entity entity);
// Whether a completion test reports for a prompt now, as its mode and the
// hold of its control say: only for a prompt that was created, enabled and
// visible at the end of the previous frame.
bool promptReports(const World& world, const PromptState& prompt, PromptTest test);
// The mash test reports for the prompt in the `frames` frames after this
// one: the player mashed it full.
void reportMash(World& world, PromptState& prompt, uint32_t frames);
// The player completes a prompt as its mode allows, holding its control
// down for `frames` frames from the next one: a standard prompt completes in
// the first of them, or in release mode in the frame after the last; a hold
// prompt, or a standardized hold, once the hold has lasted its hold time,
// and the game reports it every frame from then while the control stays
// down. A manual mash is mashed full instead, reported for `frames` frames.
// Nothing completes a prompt without a mode or an auto-fill mash this way
// (see reportMash).
void playerCompletes(World& world, PromptState& prompt, uint32_t frames);
// The prompts a scenario names: by control ("INPUT_...") or by exact text.
std::vector<PromptState*> findPrompts(World& world, const std::string& target);
// The player holds the control down for `frames` frames from frame `from`;
// a hold that runs on from one already there continues it.
void holdControl(World& world, Hash control, uint64_t from, uint64_t frames);
// Held in the next frame only.
void pressControl(World& world, Hash control);
// Down in the frame running now, and down for the first frame of its hold.
bool controlHeld(const World& world, Hash control);
bool controlJustPressed(const World& world, Hash control);
// Disabled in the frame running now: by DISABLE_CONTROL_THIS_FRAME earlier
// in the frame, or, every control, while the player's control is taken
// away. The plain control reads see a disabled control as up; the
// "disabled" read sees it as it is.
bool controlDisabled(const World& world, Hash control);
// The frames a hold of `ms` takes at the frame time now: at least one.
uint64_t framesFor(const World& world, uint32_t ms);

// The camera the player looks through: an active scripted camera while
// scripted rendering is on; null for the gameplay camera.
const CameraState* viewCamera(const World& world);

// The end of a frame: what was drawn is rendered, prompts' states are kept.
void endUiFrame(World& world);

// The prompt's mode with the values its style native set, as the report and
// the checks write it: "standard, completed on release", "hold 1 ms",
// "auto-fill mash: 100 ms, 3000 mashes".
std::string promptModeText(const World& world, const PromptState& prompt);
// A readable name for a hash: the text it was made from when known.
std::string hashName(const World& world, Hash hash);
// What the player saw of toasts and cash notices, and what is on the map and
// screen at the end.
void printUiReport(const World& world, std::FILE* out);

}  // namespace sim
