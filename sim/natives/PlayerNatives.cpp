// What the player can do and see: control, the ped's states, weapons in
// hand, screen effects, prompt groups shown under a title, and the board
// view's interface calls; what the natives leave on the player.
#include <cstdio>
#include <string>
#include <vector>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

void registerControlNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  PlayerWorld& pw = w.player;

  // The game has one player, id 0.
  n.on(SET_PLAYER_CONTROL, [&pw](int32_t player, bool on, int32_t, int32_t) {
    if (player != 0) return;
    // Only a real change is counted; setting control to what it already is leaves the counter
    // alone.
    if (pw.control != on) ++pw.controlChanges;
    pw.control = on;
  });

  // The game's IS_PED_ON_FOOT, IS_PED_IN_COVER, IS_PED_GOING_INTO_COVER,
  // IS_PED_RUNNING_TASK_ITEM_INTERACTION and IS_PED_DEAD_OR_DYING. Cover is
  // the player's only, as a scenario sets it.
  n.on(IS_PED_STATE_A, [&w](Ped ped) { return pedOnFoot(w, ped); });
  n.on(IS_PED_STATE_B, [&w](Ped ped, int32_t, int32_t) { return ped == w.playerPed && w.player.inCover; });
  n.on(IS_PED_STATE_C, [&w](Ped ped) { return ped == w.playerPed && w.player.goingIntoCover; });
  n.on(IS_PED_STATE_D, [&w](Ped ped) { return pedInItemInteraction(w, ped); });
  n.on(IS_PED_STATE_E, [&w](Ped ped, int32_t) { return pedDeadOrDying(w, ped); });

  n.on(SET_ENTITY_COORDS, [&w](Entity handle, Vector3 at, bool, bool, bool, bool) {
    // The point is taken as given: the ground is not probed and placedOnGround keeps its old
    // value.
    if (SimEntity* e = w.entities.find(handle)) e->position = at;
  });
}

void registerWeaponNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;

  // Taking the unarmed weapon empties the hand.
  n.on(SET_PED_CURRENT_WEAPON, [&w](Ped ped, Hash weapon, bool, int32_t hand, bool, bool) {
    SimEntity* e = w.entities.find(ped);
    if (!e || e->kind != EntityKind::Ped || hand < 0 || hand > 1) return;
    // An empty hand is stored as 0, whichever way it came about, so GET_PED_WEAPON_IN_HAND and the
    // report need to test for only one value.
    e->weaponInHand[hand] = weapon == unarmedWeapon ? 0 : weapon;
  });
  n.on(PED_WEAPON_STEP_A, [&w](Ped ped, int32_t, int32_t, int32_t, int32_t) {
    if (ped == w.playerPed) ++w.player.holsters;
  });
}

void registerScreenNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  PlayerWorld& pw = w.player;

  // Asking about a null name is answered with false, while playing or stopping one fails the run.
  n.on(IS_NAMED_EFFECT_ACTIVE, [&w](const char* name) { return name && effectActive(w, name); });
  n.on(PLAY_NAMED_EFFECT, [&pw](const char* name) {
    if (!name) failRun("PLAY_NAMED_EFFECT without a name");
    NamedEffect& e = pw.effects[name];
    // Playing an effect that is already active counts as a restart and not as a play. Play, play,
    // stop, play gives 2 plays, 1 restart and 1 stop.
    if (e.active) {
      ++e.restarts;
    } else {
      ++e.plays;
    }
    e.active = true;
  });
  n.on(STOP_NAMED_EFFECT, [&pw](const char* name) {
    if (!name) failRun("STOP_NAMED_EFFECT without a name");
    auto it = pw.effects.find(name);
    // Stopping an effect that is not playing is not counted. A stopped effect keeps its record, so
    // the report can still list it.
    if (it == pw.effects.end() || !it->second.active) return;
    it->second.active = false;
    ++it->second.stops;
  });

  // The game's entity mask: an entity stays in it until it is taken out or
  // goes; it shows only while the mask is on.
  n.on(SET_ENTITY_HIGHLIGHT, [&w](Entity e, int32_t style, float strength) {
    // A highlight on a missing entity is counted and not stored, so that the mistake shows without
    // leaving an entry for a dead handle.
    if (!w.entities.exists(e)) {
      ++w.player.highlightsOfNothing;
      return;
    }
    // Highlighting the same entity again replaces its style and strength.
    w.player.highlights[e] = {style, strength};
  });
  n.on(CLEAR_ENTITY_HIGHLIGHT, [&w](Entity e) { w.player.highlights.erase(e); });
  // Entities can go without their highlight being cleared, so leftovers are swept once a frame;
  // until then the map may hold a handle that no longer exists.
  sim.onEndOfFrame(
      [&w] { std::erase_if(w.player.highlights, [&](const auto& h) { return !w.entities.exists(h.first); }); });

  n.on(SHOW_PROMPT_GROUP_THIS_FRAME, [&sim, &w](uint32_t group, const char* title, int32_t, int32_t, int32_t, int32_t) {
    const char* text = decodeTextValue(sim, title);
    if (!text) failRun("SHOW_PROMPT_GROUP_THIS_FRAME was given a title that is not a live text value");
    // There is one entry for each group, and a later call overwrites it. Entries are not removed
    // here, so the frame number is what tells a group shown now from one shown earlier.
    w.player.groupsShown[group] = {group, text, w.clocks.frame};
  });

  // _CLOSE_ALL_UIAPPS_IMMEDIATE, ENABLE_ENTITYMASK and DISABLE_ENTITYMASK.
  n.on(UI_FRAME_CALL_A, [&w] {
    w.player.uiAppsClosedFrame = w.clocks.frame;
    ++w.player.uiAppsClosed;
  });
  n.on(CAMERA_OPEN_CALL_A, [&pw] {
    pw.entityMaskOn = true;
    ++pw.entityMaskEnables;
  });
  // Turning the mask off leaves the highlights in place, so they show again when it is turned on.
  n.on(UI_CLOSE_CALL_A, [&pw] {
    pw.entityMaskOn = false;
    ++pw.entityMaskDisables;
  });
}

std::string weaponName(const World& w, Hash weapon) { return weapon ? hashName(w, weapon) : "nothing"; }

// Prints the state as it stands when the report is written, not a history, apart from the counts
// kept with the effects.
void printPlayerReport(const World& w, std::FILE* out) {
  std::fprintf(out, "== player ==\n");
  const SimEntity* p = w.entities.find(w.playerPed);
  // The player's entity may be gone, and then its place and weapons are left out.
  if (p) {
    std::fprintf(out, "at (%.2f, %.2f, %.2f) heading %.1f, %s, %s control\n", p->position.x, p->position.y,
                 p->position.z, p->heading(), p->visible ? "visible" : "hidden", w.player.control ? "in" : "without");
    std::fprintf(out, "holds %s (right), %s (left)\n", weaponName(w, p->weaponInHand[0]).c_str(),
                 weaponName(w, p->weaponInHand[1]).c_str());
  }
  // The number printed leaves out restarts of an effect that was already playing.
  for (const auto& [name, e] : w.player.effects) {
    std::fprintf(out, "screen effect %s: %s, started %u times\n", name.c_str(), e.active ? "playing" : "stopped",
                 e.plays);
  }
  for (const auto& [e, h] : w.player.highlights) {
    std::fprintf(out, "entity %u highlighted%s\n", e, w.player.entityMaskOn ? "" : " (mask off: not shown)");
  }
  std::fprintf(out, "mission flag %s\n", w.player.missionActive ? "on" : "off");
  std::vector<std::string> left = leftOnPlayer(w);
  std::fprintf(out, "== left on the player ==\n");
  // The heading is always printed, so an empty list says so in words instead of looking like a
  // section that was cut off.
  if (left.empty()) std::fprintf(out, "nothing\n");
  for (const std::string& line : left) std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace

void registerPlayerNatives(Sim& sim) {
  World& w = sim.world;
  for (const char* name : {"WEAPON_UNARMED", "WEAPON_REVOLVER_CATTLEMAN", "WEAPON_REPEATER_CARBINE"}) {
    // The report looks weapons up by hash, so their names have to be recorded here; emplace keeps
    // a name that is already there.
    w.ui.hashNames.emplace(gameHash(name), name);
  }
  registerControlNatives(sim);
  registerWeaponNatives(sim);
  registerScreenNatives(sim);
  // The world is captured by reference and read only when the report is printed.
  addReportSection([&w](std::FILE* out) { printPlayerReport(w, out); });
}

}  // namespace sim
