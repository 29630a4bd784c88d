// The player, the clock, decorators, texture dictionaries, and what debug
// mode sets: invincibility and the wanted level's cap.
#include "sim/Sim.h"

namespace sim {

void registerFrameNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  n.on(GET_PLAYER_PED, [&w]() { return w.playerPed; });
  n.on(GET_GAME_TIMER, [&w]() { return w.clocks.gameTimer; });

  n.on(REGISTER_DECOR, [&w](const char* name, int32_t type) {
    if (!name) failRun("REGISTER_DECOR given no name");
    w.decor.registered.emplace(name, type);
  });
  n.on(SET_DECOR_INT, [&w](Entity entity, const char* name, int32_t value) {
    if (!name || entity == 0) return false;
    // The game ignores a decorator that was never registered.
    if (!w.decor.registered.count(name)) return false;
    w.decor.ints[{entity, name}] = value;
    return true;
  });

  n.on(REQUEST_TEXTURE_DICT, [&w](const char* name, bool) {
    if (!name) return;
    Loadable& t = w.assets.textureDicts[name];
    if (!t.requested) {
      t.requested = true;
      t.requestFrame = w.clocks.frame;
    }
  });
  n.on(HAS_TEXTURE_DICT_LOADED, [&w](const char* name) {
    if (!name) return false;
    auto it = w.assets.textureDicts.find(name);
    return it != w.assets.textureDicts.end() && it->second.loaded(w.clocks.frame);
  });

  // The game's SET_ENTITY_INVINCIBLE: (entity, on).
  n.on(SET_ENTITY_FLAG_A, [&w](Entity entity, int32_t on) {
    if (SimEntity* e = w.entities.find(entity)) e->invincible = on != 0;
  });
  // The game's SET_MAX_WANTED_LEVEL.
  n.on(SET_GAME_VALUE_A, [&w](int32_t value) { w.frame.gameValuesA.push_back(value); });
}

}  // namespace sim
