#pragma once
// The stand-in game's world: what the natives read and change. Each domain
// keeps its part in one member.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "sim/world/AddonWorld.h"
#include "sim/world/BoardWorld.h"
#include "sim/world/ClockWorld.h"
#include "sim/world/EntityWorld.h"
#include "sim/world/EventWorld.h"
#include "sim/world/PaymentWorld.h"
#include "sim/world/PlayerWorld.h"
#include "sim/world/PosterWorld.h"
#include "sim/world/TrafficWorld.h"
#include "sim/world/UiWorld.h"
#include "sim/world/WagonWorld.h"
#include "sim/world/WildlifeWorld.h"
#include "sim/world/ZoneWorld.h"

namespace sim {

// The Windows tick count. A plugin may read it from any thread of its own
// (the keyboard handler, a script thread) while the game's frames move it on.
class TickClock {
 public:
  TickClock(uint32_t ms = 5000000) : value(ms) {}
  TickClock(const TickClock& other) : value(other.load()) {}
  TickClock& operator=(const TickClock& other) { return *this = other.load(); }
  TickClock& operator=(uint32_t ms) {
    value.store(ms, std::memory_order_relaxed);
    return *this;
  }
  TickClock& operator+=(uint32_t ms) {
    value.fetch_add(ms, std::memory_order_relaxed);
    return *this;
  }
  uint32_t load() const { return value.load(std::memory_order_relaxed); }
  operator uint32_t() const { return load(); }

 private:
  std::atomic<uint32_t> value;
};

struct Clocks {
  uint32_t gameTimer = 1000000;  // GET_GAME_TIMER
  TickClock tickCount;           // the Windows tick count
  uint32_t frameTimeMs = 33;
  uint64_t frame = 0;
};

// Something that loads some frames after it is first requested.
struct Loadable {
  bool valid = true;
  bool never = false;
  int32_t delayFrames = 2;
  bool requested = false;
  uint64_t requestFrame = 0;
  bool loaded(uint64_t frame) const {
    return valid && !never && requested && frame >= requestFrame + static_cast<uint64_t>(delayFrames);
  }
};

struct TextValue {
  std::string text;  // what the player would read
  uint64_t frame;    // made in this frame
};

struct DrawnText {
  std::string text;
  float x, y;
};

struct Hud {
  std::vector<std::string> objectives;  // the objective line, oldest first
  // SET_OBJECTIVE_TEXT caches a text, OBJECTIVE_TEXT_STEP_2 prints the cache
  // on the objective line, OBJECTIVE_TEXT_STEP_3 empties it.
  std::optional<std::string> cachedObjective;
  uint32_t printsOfNothing = 0;  // a print with nothing cached shows nothing
  std::vector<DrawnText> drawnThisFrame;
  std::vector<DrawnText> drawnLastFrame;
  // Text values live for the frame that made them and the next one.
  std::deque<TextValue> textValues;
  // Text style set for the next drawn text.
  int32_t colour[4] = {255, 255, 255, 255};
  float scale[2] = {1.0f, 1.0f};
  bool centred = false;
};

struct Decorators {
  std::map<std::string, int32_t> registered;  // name to type
  std::map<std::pair<Entity, std::string>, int32_t> ints;
};

struct Assets {
  std::map<std::string, Loadable> textureDicts;
  std::map<Hash, Loadable> models;
  std::map<Hash, std::string> modelNames;
  bool unknownModelsValid = false;
};

// What the frame's natives leave on the game: each highest wanted level set
// (SET_GAME_VALUE_A), oldest first.
struct FrameState {
  std::vector<int32_t> gameValuesA;
};

struct World {
  Clocks clocks;
  Ped playerPed = 0x101;
  Hud hud;
  Decorators decor;
  Assets assets;
  FrameState frame;
  EntityWorld entities;    // peds, vehicles, objects, the random generator, ground, cash
  EventWorld events;       // the script-event queues
  UiWorld ui;              // notifications, cash notices, blips, prompts, cameras
  ZoneWorld zones;         // map zones: which town a position lies in
  ClockWorld clock;        // the game's time of day
  BoardWorld boards;       // the job board's user interface, objects at the boards
  PlayerWorld player;      // what the player can do and see, the mission flag
  WildlifeWorld wildlife;  // animals, damage
  PaymentWorld payments;   // paymasters, targeting, the wanted flag
  AddonWorld addon;        // scenario points, items, activities, time-lapse
  PosterWorld posters;     // items in hands, named context calls, clock settings
  TrafficWorld traffic;    // vehicles and seats, ped tasks, nav mesh, speech timing
  WagonWorld wagons;       // cargo wagons, their owners and drivers, halts and drives
};

}  // namespace sim
