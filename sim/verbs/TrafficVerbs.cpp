// Verbs for the road: the player getting on and off a vehicle and driving
// it, what peds do with the tasks they were given (boarding, getting out),
// the raiders and travellers of a job, the navigation mesh, speech and the
// weather; and the checks of them.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// The newest vehicle a plugin owns, else the newest vehicle at all.
Vehicle newestWagon(const World& w) {
  Vehicle owned = 0, any = 0;
  for (const auto& [handle, e] : w.entities.all) {
    if (e.kind != EntityKind::Vehicle) continue;
    any = handle;
    if (e.scriptOwned) owned = handle;
  }
  return owned ? owned : any;
}

// wagon, or a vehicle's handle.
Vehicle vehicleArg(const ScenarioContext& c, const std::vector<std::string>& a, size_t at) {
  // The size test also covers an index that has wrapped round: callers whose optional vehicle
  // comes first pass a.size() - 2, which for one argument is the largest size_t and so counts as
  // missing.
  Vehicle v = a.size() > at && a[at] != "wagon" ? static_cast<Vehicle>(c.number(a[at])) : newestWagon(c.sim.world);
  if (!findVehicleState(c.sim.world, v)) c.fail("no such vehicle" + (a.size() > at ? ": " + a[at] : std::string()));
  return v;
}

// player, passenger (the first of the travellers), last, or a handle.
Entity entityArg(const ScenarioContext& c, const std::string& word) {
  const World& w = c.sim.world;
  if (word == "player") return w.playerPed;
  if (word == "passenger") {
    std::vector<Ped> travellers = pedsWithDecor(w, "loot_money");
    if (travellers.empty()) c.fail("no traveller is alive");
    // front() needs a non-empty list, so the failure above must leave the function.
    return travellers.front();
  }
  if (word == "last") {
    if (w.entities.all.empty()) c.bad("there is no entity yet");
    // The last key of the map, of whatever kind: a ped, a vehicle or any other entity spawned
    // last.
    return w.entities.all.rbegin()->first;
  }
  return static_cast<Entity>(c.number(word));
}

size_t countArg(const ScenarioContext& c, const std::vector<std::string>& a, size_t at, size_t all) {
  if (a.size() <= at) return all;
  int64_t n = c.number(a[at]);
  // The negative test runs first, so the cast to size_t only sees values it can hold.
  if (n < 0 || static_cast<size_t>(n) > all) c.fail("only " + std::to_string(all) + " of them are alive");
  return static_cast<size_t>(n);
}

// Where a drive ends: a place, X Y Z, or "blip", the newest area on the map.
Vector3 driveTarget(const ScenarioContext& c, const std::vector<std::string>& a) {
  // The drive's duration is the last argument and is counted here: four arguments are X Y Z
  // DURATION, two are a place or blip and DURATION.
  if (a.size() == 4) return Vector3(real(c, a[0]), real(c, a[1]), real(c, a[2]));
  if (a[0] == "blip") {
    const BlipState* area = nullptr;
    for (const auto& [handle, b] : c.sim.world.ui.blips) {
      // No early exit, so the area blip latest in the map's order is the one used; blips of other
      // kinds are passed over.
      if (b.kind == BlipKind::Area) area = &b;
    }
    if (!area) c.fail("no area blip on the map");
    return area->position;
  }
  Vector3 at;
  if (!c.sim.world.zones.findPlace(a[0], at)) c.bad("no such place: " + a[0]);
  return at;
}

void setHeadingTowards(EntityWorld& ew, SimEntity& e, const Vector3& to) {
  double dx = to.x - e.position.x, dy = to.y - e.position.y;
  // With no offset on the ground there is no direction to take, so the old heading stays.
  if (dx == 0.0 && dy == 0.0) return;
  ew.setHeading(e, static_cast<float>(std::atan2(-dx, dy) * 57.29577951308232));
}

void kill(ScenarioContext& c, const std::vector<Ped>& peds, size_t n) {
  for (size_t i = 0; i < n; ++i) damageEntity(c.sim.world, peds[i], c.sim.world.playerPed, true);
}

TrafficTaskKind taskKindArg(const ScenarioContext& c, const std::string& word) {
  for (TrafficTaskKind k : {TrafficTaskKind::EnterVehicle, TrafficTaskKind::LeaveVehicle, TrafficTaskKind::Wander,
                            TrafficTaskKind::Flee, TrafficTaskKind::Combat, TrafficTaskKind::GoToCoord}) {
    if (word == trafficTaskName(k)) return k;
  }
  c.bad("not a task (enter-vehicle, leave-vehicle, wander, flee, combat or go-to): " + word);
}

void registerPlayerDrivingVerbs() {
  addVerb("enter-vehicle",
          "enter-vehicle [wagon|VEHICLE] [SEAT]  (the player sits there; the driver's seat, -1, unless given)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 2);
            Vehicle v = vehicleArg(c, a, 0);
            auto seat = static_cast<int32_t>(a.size() > 1 ? c.number(a[1]) : -1);
            World& w = c.sim.world;
            // Tested before seatPed, so that a driver's seat kept for somebody else is reported as
            // such and not as taken, and the player is not moved.
            if (seatKeptFromPed(w, w.playerPed, v, seat)) c.fail("seat -1 is kept for the exclusive driver");
            if (!seatPed(w, w.playerPed, v, seat)) c.fail("seat " + std::to_string(seat) + " is taken");
          });
  addVerb("expect-seat-refused",
          "expect-seat-refused [wagon|VEHICLE] SEAT  (the player cannot sit there now: taken, or the driver's seat of "
          "a vehicle with another exclusive driver)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            // The optional vehicle stands before the seat, so both are found from the end. With
            // two arguments the index is 0; with one it wraps to a huge value, which vehicleArg
            // reads as not given.
            Vehicle v = vehicleArg(c, a, a.size() - 2);
            auto seat = static_cast<int32_t>(c.number(a.back()));
            const World& w = c.sim.world;
            // Refusal for either reason satisfies the check. It fails only when the seat is free
            // and also not kept for another driver, and it leaves the player where he is.
            if (seatFree(w, v, seat) && !seatKeptFromPed(w, w.playerPed, v, seat)) {
              c.fail("the player could take seat " + std::to_string(seat));
            }
          });
  addVerb("leave-vehicle", "leave-vehicle  (the player gets out, on the vehicle's left)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            if (!vehicleOf(c.sim.world, c.sim.world.playerPed)) c.fail("the player sits in no vehicle");
            unseatPed(c.sim.world, c.sim.world.playerPed);
          });
  addVerb("drive-to",
          "drive-to PLACE|blip|X Y Z DURATION  (the player drives straight there, a step each frame, and stops; "
          "blip: the newest area blip)",
          [](ScenarioContext& c, auto& a) {
            // Checked by hand because three arguments are wrong while two and four are right,
            // which a lowest and highest count cannot express.
            if (a.size() != 2 && a.size() != 4) c.bad("wrong number of arguments");
            World& w = c.sim.world;
            Vector3 to = driveTarget(c, a);
            uint32_t duration = c.durationMs(a.back());
            c.ensureLoaded();
            Vehicle v = vehicleOf(w, w.playerPed);
            // Sitting in the vehicle is not enough: a player in a passenger seat fails here.
            if (v == 0 || driverOf(w, v) != w.playerPed) c.fail("the player drives no vehicle");
            // A copy of the starting point, since the loop below overwrites the vehicle's position
            // while still measuring from here.
            Vector3 from = w.entities.find(v)->position;
            setHeadingTowards(w.entities, *w.entities.find(v), to);
            float dist =
                static_cast<float>(std::sqrt((to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y) +
                                             (to.z - from.z) * (to.z - from.z)));
            // Distance is in metres and duration in milliseconds, hence the 1000: 100 m in 5000 ms
            // gives 20 metres per second. A zero duration gives speed 0 instead of a division by
            // zero.
            float speed = duration ? dist * 1000.0f / static_cast<float>(duration) : 0.0f;
            uint32_t start = w.clocks.gameTimer;
            for (;;) {
              // Looked up again on each pass, because the frame run at the end of the last one may
              // have removed the vehicle or its state; pointers kept across runFrame could dangle.
              SimEntity* car = w.entities.find(v);
              VehicleState* state = vehicleState(w, v);
              if (!car || !state) c.fail("the vehicle is gone");
              uint32_t driven = w.clocks.gameTimer - start;
              // Tested before the division below, so a zero duration leaves the loop at once and
              // never divides. It also ends the drive as soon as somebody else, or nobody, is at
              // the reins.
              if (driven >= duration || driverOf(w, v) != w.playerPed) break;
              float t = static_cast<float>(driven) / static_cast<float>(duration);
              // Placed from the time passed and not by adding steps, so uneven frames do not build
              // up an error. After 2500 of 5000 ms the vehicle is exactly halfway.
              car->position = from + (to - from) * t;
              state->speed = speed;
              // This moves the game timer on, and with it the loop; position and speed are set
              // beforehand so that the frame sees them.
              c.sim.runFrame();
            }
            // Inside the loop the fraction stays below 1, so the last step taken there falls short
            // of the target; this closes the gap.
            if (SimEntity* car = w.entities.find(v)) car->position = to;
            if (VehicleState* state = vehicleState(w, v)) state->speed = 0.0f;
            // Called after the final position and zero speed are in place, as no further frame is
            // run here to pick them up.
            endTrafficFrame(w);
          });
  addVerb("vehicle-speed", "vehicle-speed SPEED [wagon|VEHICLE]  (metres per second, where it stands)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            // No null test is needed: vehicleArg has already failed for a vehicle without state.
            vehicleState(c.sim.world, vehicleArg(c, a, 1))->speed = real(c, a[0]);
          });
  addVerb("destroy-vehicle",
          "destroy-vehicle [wagon|VEHICLE]  (wrecked: no longer drivable; an invincible vehicle stays whole)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 1);
            Vehicle v = vehicleArg(c, a, 0);
            SimEntity* e = c.sim.world.entities.find(v);
            // Not a failure: the scenario goes on, and the printed line tells that nothing was
            // wrecked.
            if (e->invincible) {
              std::printf("vehicle %u is invincible and stays whole\n", v);
              return;
            }
            // Wrecking is kept in two places, the vehicle state and the entity, and both must
            // change together, or one would still describe a whole vehicle.
            vehicleState(c.sim.world, v)->drivable = false;
            e->alive = false;
          });
  addVerb("occupy-seat", "occupy-seat [wagon|VEHICLE] SEAT  (a ped of the game's own sits there; prints its handle)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            Vehicle v = vehicleArg(c, a, a.size() - 2);
            auto seat = static_cast<int32_t>(c.number(a.back()));
            World& w = c.sim.world;
            // The ped is spawned at the vehicle's own position before the seat is tried, because
            // seatPed needs a handle to work with.
            Ped ped =
                w.entities
                    .spawn(EntityKind::Ped, gameHash("a_m_m_valfarmer_01"), w.entities.find(v)->position, 0.0f, "")
                    .handle;
            if (!seatPed(w, ped, v, seat)) c.fail("seat " + std::to_string(seat) + " is taken");
            // Later verbs that take a ped's handle, such as ped-speaking, can be given this
            // number.
            std::printf("ped in seat %d: %u\n", seat, ped);
          });
}

void registerPedVerbs() {
  addVerb("passengers-board", "passengers-board  (peds getting into a vehicle sit down where their seat is free)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            // Boarding happens in the call itself. A count of 0 fails, so a scenario that runs
            // this before anyone has the task, or when the seats are all taken, does not pass by
            // silently.
            if (boardWaitingPeds(c.sim.world) == 0) c.fail("nobody was getting into a free seat");
          });
  addVerb("passengers-leave", "passengers-leave  (peds told to leave their vehicle get out)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            // The same rule as for boarding: the call does the work, and nobody getting out is a
            // failure.
            if (unloadLeavingPeds(c.sim.world) == 0) c.fail("nobody was getting out of a vehicle");
          });
  addVerb("kill-passengers",
          "kill-passengers [N]  (the travellers, those with loot_money, die by the player; all unless N)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 1);
            std::vector<Ped> travellers = pedsWithDecor(c.sim.world, "loot_money");
            // countArg is given the size of this very list, so the count and the peds to be killed
            // always agree.
            kill(c, travellers, countArg(c, a, 0, travellers.size()));
          });
  addVerb("kill-raiders", "kill-raiders [N]  (the raiders, those with honor_override, die by the player; all unless N)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 1);
            std::vector<Ped> raiders = pedsWithDecor(c.sim.world, "honor_override");
            kill(c, raiders, countArg(c, a, 0, raiders.size()));
          });
  addVerb("lose-raiders", "lose-raiders [DISTANCE]  (the living raiders and their horses fall back that far; 250)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 1);
            World& w = c.sim.world;
            float behind = a.empty() ? 250.0f : real(c, a[0]);
            // One point for everybody, that far along +x from the player: with the player at x 100
            // and the default distance, all of them end at x 350.
            Vector3 at = player(c).position + Vector3(behind, 0.0f, 0.0f);
            for (Ped rider : pedsWithDecor(w, "honor_override")) {
              SimEntity* r = w.entities.find(rider);
              r->position = at;
              // Horse and rider are separate entities, so the horse has to be moved too or it
              // would stay near the player. A raider with no horse to be found is moved alone.
              if (SimEntity* horse = w.entities.find(r->mount)) horse->position = at;
            }
          });
  addVerb("ped-speaking", "ped-speaking ENTITY FRAMES  (ENTITY: player, passenger or a handle; busy talking)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            // Stored as a frame number, not a length: 20 given in frame 100 stores 120. A second
            // use for the same ped replaces the first.
            c.sim.world.traffic.speakingUntil[entityArg(c, a[0])] =
                c.sim.world.clocks.frame + static_cast<uint64_t>(c.number(a[1]));
          });
  addVerb("speech-frames", "speech-frames N  (how long a spoken line lasts; 20)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.world.traffic.speechFrames = static_cast<uint32_t>(c.number(a[0]));
  });
}

void registerWorldVerbs() {
  addVerb("navmesh-delay", "navmesh-delay FRAMES  (the navigation mesh loads FRAMES after a request; 3)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            c.sim.world.traffic.navmeshDelayFrames = static_cast<int32_t>(c.number(a[0]));
          });
  addVerb("navmesh-never", "navmesh-never  (the navigation mesh never loads)", [](ScenarioContext& c, auto& a) {
    need(c, a, 0, 0);
    // Stays on once set: navmesh-delay changes only the number of frames and does not clear it.
    c.sim.world.traffic.navmeshNever = true;
  });
  addVerb("weather", "weather LEVEL  (the game's rain level, 0 to 1)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    c.sim.world.traffic.rainLevel = real(c, a[0]);
  });
  addVerb("frame-time-reads",
          "frame-time-reads SECONDS|off  (GET_FRAME_RATE, the game's frame time in seconds, reads exactly this: "
          "0.033, 0, -1, inf, nan...; off: the frame time of frame-time MS)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            TrafficWorld& t = c.sim.world.traffic;
            // "off" clears only the flag and leaves the last reading stored. Any other word sets
            // the flag and must then be a number real can read, inf and nan included.
            t.frameTimeForced = a[0] != "off";
            if (t.frameTimeForced) t.frameTimeReading = real(c, a[0]);
          });
}

void registerSequenceVerbs() {
  addVerb("task-sequence-pool",
          "task-sequence-pool N  (the task sequences the game can hold at once; 64: opening one more is a fault)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            int64_t n = c.number(a[0]);
            // The upper end is the game's own pool size, so a scenario can make the pool smaller
            // to reach its limit sooner, but never larger.
            if (n < 1 || n > TrafficWorld::gameSequencePool) c.bad("1 to 64 sequences");
            c.sim.world.traffic.sequencePool = static_cast<int32_t>(n);
          });
  addVerb("expect-task-sequences", "expect-task-sequences N  (task sequences the game holds now, not yet cleared)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            size_t held = c.sim.world.traffic.sequences.size();
            // The size is cast to signed for the comparison, so a negative N simply never matches
            // instead of wrapping to a huge count.
            if (static_cast<int64_t>(held) != c.number(a[0])) c.fail(std::to_string(held) + " task sequences held");
          });
}

void registerCheckVerbs() {
  addVerb("expect-passengers",
          "expect-passengers N [aboard|out]  (living travellers the player can see, or those in a vehicle or not)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 2);
            if (a.size() > 1 && a[1] != "aboard" && a[1] != "out") c.bad("aboard or out");
            size_t n = 0;
            for (Ped p : pedsWithDecor(c.sim.world, "loot_money")) {
              // Travellers the player cannot see are left out before the seat is looked at, so
              // they count neither as aboard nor as out.
              if (!c.sim.world.entities.find(p)->seen()) continue;
              bool aboard = vehicleOf(c.sim.world, p) != 0;
              // The condition reads as a whole before the question mark: no second argument, or a
              // state that matches it. With three seen travellers of whom two sit in a vehicle,
              // "3", "2 aboard" and "1 out" all hold.
              n += a.size() < 2 || aboard == (a[1] == "aboard") ? 1 : 0;
            }
            if (static_cast<int64_t>(n) != c.number(a[0])) c.fail(std::to_string(n) + " travellers");
          });
  addVerb("expect-raiders", "expect-raiders N  (living raiders the player can see fighting him)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            size_t n = 0;
            for (Ped p : pedsWithDecor(w, "honor_override")) {
              if (!w.entities.find(p)->seen()) continue;
              auto it = w.traffic.orders.find(p);
              // A raider without an entry, or with no task at present, gives null and is not
              // counted.
              const TrafficTask* t = it == w.traffic.orders.end() ? nullptr : it->second.now();
              // Fighting somebody else does not count: the present task must be combat and its
              // target the player.
              n += t && t->kind == TrafficTaskKind::Combat && t->target == w.playerPed ? 1 : 0;
            }
            if (static_cast<int64_t>(n) != c.number(a[0])) c.fail(std::to_string(n) + " raiders fight the player");
          });
  addVerb("expect-task-count", "expect-task-count TASK N  (living peds at that task now)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            // Taken over all peds at the task, not just travellers or raiders, and with no test
            // here of whether the player can see them.
            size_t n = pedsAt(c.sim.world, taskKindArg(c, a[0])).size();
            if (static_cast<int64_t>(n) != c.number(a[1])) c.fail(std::to_string(n) + " peds at " + a[0]);
          });
  addVerb("expect-player-in", "expect-player-in wagon|VEHICLE|none  (the vehicle the player sits in)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            Vehicle in = vehicleOf(c.sim.world, c.sim.world.playerPed);
            // 0 stands for no vehicle on both sides, so none matches a player on foot. A named
            // vehicle must exist, or vehicleArg fails before the comparison.
            Vehicle want = a[0] == "none" ? 0 : vehicleArg(c, a, 0);
            if (in != want)
              c.fail(in ? "the player sits in " + std::to_string(in) : std::string("the player sits in none"));
          });
  addVerb("expect-player-owns",
          "expect-player-owns wagon|VEHICLE|none  (the vehicle the game counts as the player's: LINK_PED_TO_VEHICLE)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            // A link kept apart from sitting in the vehicle, and also from the script ownership
            // that newestWagon goes by, so it can hold while the player is on foot.
            auto it = w.traffic.owned.find(w.playerPed);
            Vehicle owned = it == w.traffic.owned.end() ? 0 : it->second;
            Vehicle want = a[0] == "none" ? 0 : vehicleArg(c, a, 0);
            if (owned != want) c.fail("the player owns " + std::to_string(owned));
          });
  addVerb("expect-speech-request",
          "expect-speech-request LINE CELL1 ... CELL7  (the last request to speak LINE, cells 1 to 7 as the game "
          "read them: voice, variation, parameters, listener, sync and two more; a number, player for the player's "
          "handle, * for any)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 8, 8);
            const World& w = c.sim.world;
            const SpeechLine* last = nullptr;
            for (const SpeechLine& s : w.addon.speech) {
              // Keeps overwriting, so the latest request for the line is the one judged; earlier
              // ones may differ.
              if (s.line == a[0]) last = &s;
            }
            if (!last) c.fail("nobody spoke " + a[0]);
            // Argument i lines up with cell i because argument 0 is the line itself; cell 0 is
            // therefore never compared.
            for (size_t i = 1; i < 8; ++i) {
              if (a[i] == "*") continue;
              // Cells are compared as unsigned 64-bit values, so a wanted -1 becomes
              // 18446744073709551615 and matches a cell with all bits set.
              uint64_t want = a[i] == "player" ? w.playerPed : static_cast<uint64_t>(c.number(a[i]));
              if (last->record[i] != want) {
                c.fail("cell " + std::to_string(i) + " of the request holds " + std::to_string(last->record[i]));
              }
            }
          });
  addVerb("expect-speech-order",
          "expect-speech-order [WHO:]LINE...  (spoken in this order, others between; WHO: player or passenger)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, std::numeric_limits<size_t>::max());
            const World& w = c.sim.world;
            std::vector<Ped> travellers = pedsWithDecor(w, "loot_money");
            // Carried over from one wanted line to the next, so the search only moves forward
            // through the speech record.
            size_t next = 0;
            for (const std::string& want : a) {
              std::string who, line = want;
              size_t colon = want.find(':');
              // Split at the first colon, so a line with a colon of its own needs a WHO or a
              // leading colon in front of it.
              if (colon != std::string::npos) who = want.substr(0, colon), line = want.substr(colon + 1);
              if (!who.empty() && who != "player" && who != "passenger") c.bad("player or passenger: " + who);
              bool found = false;
              // The step past a match still runs before the loop stops, so one spoken line serves
              // only one wanted line. For A, B, A spoken, "A A" passes with the first and third,
              // while "B A A" fails at the last A.
              for (; next < w.addon.speech.size() && !found; ++next) {
                const SpeechLine& s = w.addon.speech[next];
                bool byPlayer = s.ped == w.playerPed;
                found = s.line == line && (who.empty() || (who == "player") == byPlayer);
              }
              if (!found) c.fail(want + " was not spoken in that order");
            }
          });
  addVerb("expect-no-speech", "expect-no-speech LINE  (nobody spoke it)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    // Searches the whole speech record, not just the last frame, so a line spoken long before this
    // check still fails it.
    for (const SpeechLine& s : c.sim.world.addon.speech) {
      if (s.line == a[0]) c.fail(a[0] + " was spoken in frame " + std::to_string(s.frame));
    }
  });
}

}  // namespace

// Puts the five groups together for callers outside the file. A new group takes effect only once
// it is called from here.
void registerTrafficVerbs() {
  registerPlayerDrivingVerbs();
  registerPedVerbs();
  registerWorldVerbs();
  registerSequenceVerbs();
  registerCheckVerbs();
}

}  // namespace sim
