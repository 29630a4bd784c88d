// Scenario points and the peds' scenario tasks, world activities, the
// outfit, screen fades, the sleep scene, speech, the player's death and the
// movement and crimes the add-on's jobs switch for the player.
#include <cstdio>
#include <cstring>

#include "sim/Report.h"
#include "sim/Sim.h"

namespace sim {

namespace {

PromptState& livePrompt(World& w, PromptHandle h, const char* native) {
  auto it = w.ui.prompts.find(h);
  if (it == w.ui.prompts.end()) failRun(std::string(native) + " on a prompt the game never made");
  if (it->second.deleted) failRun(std::string(native) + " on a deleted prompt");
  return it->second;
}

void registerScenarioNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  AddonWorld& a = w.addon;

  n.on(CREATE_SCENARIO_POINT, [&sim, &a](Hash scenario, Vector3 at, float heading, int32_t, int32_t, int32_t) {
    ScenarioPointState p;
    p.handle = a.nextPoint++;
    p.scenario = scenario;
    p.position = at;
    p.heading = heading;
    p.owner = sim.currentModule();
    a.points[p.handle] = p;
    return p.handle;
  });
  // The game's _GET_PED_USING_SCENARIO_POINT.
  n.on(IS_SCENARIO_POINT_IN_USE, [&w](ScenarioPoint point) { return pointUser(w, point); });
  // The ped goes on with a point it already uses; a point that is not there
  // gives the ped nothing to do.
  n.on(TASK_USE_SCENARIO_POINT,
       [&w](Ped ped, ScenarioPoint point, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, float, int32_t) {
         if (pointUsedBy(w, ped) == point) return;
         if (!w.addon.points.count(point) || !w.entities.exists(ped)) return;
         startUsingPoint(w, ped, point);
       });
  // With teleport set the ped is put on the spot at once; else it walks
  // there and plays the scenario on the spot from the end of the frame.
  n.on(TASK_START_SCENARIO_AT_POSITION, [&w](Ped ped, Hash scenario, Vector3 at, float heading, int32_t, int32_t,
                                             int32_t teleport, int32_t, float, int32_t) {
    SimEntity* e = w.entities.find(ped);
    if (!e) return;
    PedTask task{PedTaskKind::AtPosition, scenario, 0, at, e->position};
    task.heading = heading;
    if (teleport != 0) {
      e->position = at;
      w.entities.setHeading(*e, heading);
      task.startedAt = at;
    } else {
      task.walking = true;
    }
    w.addon.tasks[ped] = task;
  });
  n.on(TASK_START_SCENARIO_IN_PLACE, [&w](Ped ped, Hash scenario, int32_t, bool, bool, float, bool) {
    const SimEntity* e = w.entities.find(ped);
    if (!e) return;
    w.addon.tasks[ped] = PedTask{PedTaskKind::InPlace, scenario, 0, e->position, e->position};
  });
  // (ped, position, distance, duration, ...): the ped plays one of the
  // game's own scenarios when one lies within the distance, for the duration
  // when it is above 0; with none in reach the game gives it nothing to do.
  n.on(TASK_USE_NEAREST_SCENARIO,
       [&w](Ped ped, Vector3 at, float distance, int32_t durationMs, int32_t, int32_t, int32_t, int32_t) {
         const SimEntity* e = w.entities.find(ped);
         if (!e || !gameScenarioNear(w, at, distance)) return;
         PedTask task{PedTaskKind::Nearest, 0, 0, at, e->position};
         task.timed = durationMs > 0;
         task.until = w.clocks.gameTimer + static_cast<uint32_t>(durationMs);
         w.addon.tasks[ped] = task;
       });
  // CLEAR_PED_TASKS is answered with the road's tasks: it ends both kinds.
  // The game's TASK_GO_TO_COORD_ANY_MEANS: the ped walks off for the point
  // and goes on until it is there or its tasks are cleared.
  n.on(PED_TASK_CALL_A, [&w](Ped ped, Vector3 at, float speed, Entity, bool, int32_t, float) {
    TrafficTask task;
    task.kind = TrafficTaskKind::GoToCoord;
    task.at = at;
    task.speed = speed;
    giveTask(w, ped, task);
  });
  // The game's SET_PED_ONTO_MOUNT: on a mount that is there, the ped rides
  // it; a task it had goes on (by any means: on horseback).
  n.on(PED_TASK_WITH_ENTITY_A, [&w](Ped ped, Ped mount, int32_t, int32_t) { putOnMount(w, ped, mount); });
  // The game's _GET_SCENARIO_POINT_PED_IS_USING: a script's point or, busy
  // with an activity of the world, the game's own.
  n.on(GET_PED_ACTIVITY_STATE_A, [&w](Ped ped, int32_t) -> int32_t {
    if (ScenarioPoint point = pointUsedBy(w, ped)) return static_cast<int32_t>(point);
    return static_cast<int32_t>(activityPointOf(w, ped));
  });
}

void registerPlayerStateNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  AddonWorld& a = w.addon;

  n.on(IS_PLAYER_DEAD, [&w](int32_t player) {
    const SimEntity* p = w.entities.find(w.playerPed);
    return player == 0 && p && !p->alive;
  });
  n.on(GET_PLAYER_LINKED_ENTITY, [&a](int32_t player) { return player == 0 ? a.playerLinkedEntity : 0; });
  n.on(SET_PLAYER_OPTION_A, [&a](int32_t player, bool on) {
    if (player == 0) a.playerOptionA = on ? 1 : 0;
  });
  // A slot's removal takes off every item the slot holds.
  n.on(REMOVE_PED_COMPONENT, [&w](Ped ped, Hash slot, int32_t) {
    SimEntity* e = w.entities.find(ped);
    if (!e) return;
    auto items = w.addon.outfitSlots.find(slot);
    std::erase_if(e->components,
                  [&](Hash c) { return c == slot || (items != w.addon.outfitSlots.end() && items->second.count(c)); });
  });
  n.on(UPDATE_PED_APPEARANCE, [&a](Ped, bool, bool, bool, bool, bool) { ++a.appearanceUpdates; });
  n.on(SET_PED_MOVE_STYLE_BASE, [&a](Ped ped, const char* style) { a.moveStyleBase[ped] = style ? style : ""; });
  n.on(SET_PED_WALK_STYLE, [&a](Ped ped, const char* style) { a.walkStyle[ped] = style ? style : ""; });
  n.on(SET_PED_MOVE_RATE, [&a](Ped ped, float rate) { a.moveRate[ped] = rate; });
  n.on(SUPPRESS_CRIME_THIS_FRAME,
       [&a](int32_t, Hash crime, int32_t, int32_t, int32_t) { a.crimesSuppressedNow.insert(crime); });
  n.on(DISABLE_CONTROL_THIS_FRAME, [&a](int32_t, Hash control, bool) { a.controlsDisabledNow.insert(control); });
  // (ped, record): the game reads 8 cells of 8 bytes: the line's name, the
  // voice's, the variation, the speech parameters' hash, the listener,
  // network sync and two more.
  n.on(PLAY_PED_SPEECH, [&w](Ped ped, const uint64_t* cells) {
    if (!cells) failRun("PLAY_PED_SPEECH without a speech record");
    const auto record = readRecord<8>(cells);
    const char* line = reinterpret_cast<const char*>(record[0]);
    if (!line) failRun("PLAY_PED_SPEECH without a line");
    w.addon.speech.push_back({ped, line, static_cast<uint32_t>(record[2]), w.clocks.frame, record});
    return true;
  });
}

void registerScreenNatives(Sim& sim) {
  World& w = sim.world;
  NativeRegistry& n = sim.natives;
  AddonWorld& a = w.addon;

  n.on(SCREEN_FADE_OUT, [&a](int32_t) {
    a.screenFadedOut = true;
    ++a.fadeOuts;
  });
  n.on(SCREEN_FADE_IN, [&a](int32_t) {
    a.screenFadedOut = false;
    ++a.fadeIns;
  });
  // SET_CINEMATIC_MODE_ACTIVE, _ENABLE_HUD_CONTEXT, _DISABLE_HUD_CONTEXT and
  // TRIGGER_MUSIC_EVENT.
  n.on(SET_GAME_FLAG_A, [&a](bool on) { a.cinematicMode = on; });
  n.on(HASHED_STATE_ON_A, [&a](Hash state) { a.hudContexts.insert(state); });
  n.on(HASHED_STATE_OFF_A, [&a](Hash state) { a.hudContexts.erase(state); });
  n.on(TRIGGER_NAMED_TRANSITION, [&a](const char* name) {
    if (!name) failRun("TRIGGER_NAMED_TRANSITION without a name");
    a.musicEvents.push_back(name);
    return true;
  });

  // The game's mash auto-fill mode: (prompt, auto-fill time in ms, mashes).
  // What they do is not known: they are kept and reported, and the mash
  // test completes the prompt once a scenario has mashed it.
  n.on(PROMPT_SET_STYLE_E, [&w](PromptHandle h, int32_t autoFillMs, int32_t mashes) {
    PromptState& p = livePrompt(w, h, "PROMPT_SET_STYLE_E");
    if (p.created) failRun("PROMPT_SET_STYLE_E after PROMPT_END_CREATE");
    p.mode = PromptMode::mashAutoFill;
    p.autoFillMs = autoFillMs;
    p.mashes = mashes;
  });
  // The game's "is pressed": the prompt's control is down now, whatever the
  // prompt's mode.
  n.on(PROMPT_STYLE_A_COMPLETED_B, [&w](PromptHandle h) {
    PromptState& p = livePrompt(w, h, "PROMPT_STYLE_A_COMPLETED_B");
    bool yes = promptReports(w, p, PromptTest::pressed);
    if (yes) ++p.completionsReported;
    return yes;
  });
}

}  // namespace

void registerAddonNatives(Sim& sim) {
  World& w = sim.world;
  // The post bag the postman wears sits in the slot the job empties.
  w.addon.outfitSlots[0x79D7DF96].insert(0x1C92E7D8);
  for (const char* name : {"WORLD_HUMAN_BROOM_PICKUP", "WORLD_HUMAN_BROOM_WORKING", "WORLD_HUMAN_BROOM_PUTDOWN",
                           "WORLD_HUMAN_CROUCH_INSPECT", "WORLD_HUMAN_KNOCK_DOOR", "WORLD_PLAYER_CHORES_BALE_PICKUP_1",
                           "WORLD_PLAYER_CHORES_BALE_PUT_DOWN_1", "WORLD_PLAYER_CHORES_SACK_PICKUP_1",
                           "WORLD_PLAYER_CHORES_SACK_PUT_DOWN_1", "WORLD_PLAYER_CHORES_BUCKET_PICKUP_EMPTY",
                           "WORLD_PLAYER_CHORES_BUCKET_PUT_DOWN_FULL", "WORLD_PLAYER_CHORES_BUCKET_POUR_LOW"}) {
    w.ui.hashNames.emplace(gameHash(name), name);
  }
  registerScenarioNatives(sim);
  registerPlayerStateNatives(sim);
  registerScreenNatives(sim);
  sim.onEndOfFrame([&w] { endAddonFrame(w); });
  addReportSection([&w](std::FILE* out) { printAddonReport(w, out); });
}

}  // namespace sim
