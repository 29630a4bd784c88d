// Verbs for the wagon job: the wagon's driver and what befalls him, the
// roads the raiders come by, how fast drivers go, and the checks of the
// wagon, its load and its driver.
#include <cmath>
#include <cstdlib>

#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// Reads three words in a row from index `at` without testing the size, so the verb's need() has to
// come first. road-between has seven words: points at 0 and 3, and the step at 6.
Vector3 point(const ScenarioContext& c, const std::vector<std::string>& a, size_t at) {
  return Vector3(real(c, a[at]), real(c, a[at + 1]), real(c, a[at + 2]));
}

// Handle 0 stands for no wagon. That is reported here as a failed expectation, not a malformed
// line, so the checks below can look the handle up directly.
Vehicle wagon(const ScenarioContext& c) {
  Vehicle v = jobWagon(c.sim.world);
  if (v == 0) c.fail("no wagon carries a load");
  return v;
}

// Asks the world afresh on each call. A verb that changes who sits on the wagon should keep the
// handle if it needs the same ped afterwards.
Ped driver(const ScenarioContext& c) {
  Ped p = wagonDriver(c.sim.world);
  if (p == 0) c.fail("no wagon driver");
  return p;
}

// A hash as a number, or a name the game hashes.
Hash hashArg(const ScenarioContext& c, const std::string& word) {
  char* end = nullptr;
  // Base 0 lets the prefix choose the radix: "0x10" reads as 16, "16" as 16 and "010" as octal 8.
  unsigned long long v = std::strtoull(word.c_str(), &end, 0);
  // The number counts only if it uses up the whole word, so "12abc" is hashed as a name. An empty
  // word also leaves `end` on the terminator, hence the first test. Narrowing keeps the low bits,
  // so "-1" gives a Hash with all bits set.
  if (!word.empty() && *end == '\0') return static_cast<Hash>(v);
  (void)c;
  return gameHash(word);
}

// The match is exact: "Yes" or "1" is a malformed line, not a no.
bool yesNo(const ScenarioContext& c, const std::string& word) {
  if (word != "yes" && word != "no") c.bad("yes or no: " + word);
  return word == "yes";
}

// The words handed to a verb start after its name, so a[0] is the first argument.
void registerDriverVerbs() {
  addVerb("kill-driver", "kill-driver  (the wagon's driver is shot dead by the player and falls off the wagon)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            World& w = c.sim.world;
            // Fetched once, so the shot and the fall hit the same ped, whatever the shot changes
            // about who counts as the driver.
            Ped p = driver(c);
            damageEntity(w, p, w.playerPed, true);
            unseatPed(w, p);
          });
  addVerb("driver-off-wagon", "driver-off-wagon  (the wagon's driver is thrown off his seat and stands beside it)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 0, 0);
            // Being seated in any vehicle passes this test, not just on the job's wagon.
            if (vehicleOf(c.sim.world, driver(c)) == 0) c.fail("the driver sits in no vehicle");
            unseatPed(c.sim.world, driver(c));
          });
  addVerb("driving-speed", "driving-speed MPS  (every driver drives this fast; 0: as he was told)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            c.sim.world.wagons.drivingSpeed = real(c, a[0]);
          });
  addVerb("road-between", "road-between X Y Z X Y Z STEP  (road nodes every STEP metres on the straight line)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 7, 7);
            Vector3 from = point(c, a, 0), to = point(c, a, 3);
            float step = real(c, a[6]);
            Vector3 d = to - from;
            // The squares are summed in double so that long distances lose no precision before the
            // node count is worked out.
            double length = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                      static_cast<double>(d.z) * d.z);
            // Written as a negation so that a NaN step is refused along with zero and negative
            // ones. The second test bounds the loop below to about 100000 nodes.
            if (!(step > 0.0f) || length / step > 100000.0) c.bad("a step that makes a road of nodes");
            // Degrees with 0 along +Y, growing towards -X: a road along (0, 10) heads 0, along
            // (-10, 0) it heads 90 and along (10, 0) it heads -90. All nodes of the road share it.
            float heading = static_cast<float>(std::atan2(-d.x, d.y) * 57.29577951308232);
            // The start always gets a node, the end only when STEP divides the length: 10 metres
            // by 4 gives nodes at 0, 4 and 8, by 5 at 0, 5 and 10.
            for (double at = 0.0; at <= length; at += step) {
              // Two equal points make a road of length 0; the test avoids 0/0 and leaves one node
              // at the start.
              float t = length > 0.0 ? static_cast<float>(at / length) : 0.0f;
              c.sim.world.entities.roadNodes.push_back({from + d * t, heading});
            }
          });
}

// In these checks a word that makes no sense goes to bad(), while a world that differs from the
// expectation goes to fail() with what was found.
void registerWagonCheckVerbs() {
  addVerb("expect-wagon", "expect-wagon MODEL PROPSET  (the job's wagon: its model and load, each a hash or a name)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            const World& w = c.sim.world;
            Vehicle v = wagon(c);
            // Relies on the job's wagon being a known entity and, for the next line, a key of the
            // cargo map.
            Hash model = w.entities.find(v)->model;
            Hash propset = w.wagons.cargo.at(v);
            if (model != hashArg(c, a[0])) c.fail("the wagon's model is " + hashName(w, model));
            if (propset != hashArg(c, a[1])) c.fail("the wagon's load is " + hashName(w, propset));
          });
  addVerb("expect-wagon-at", "expect-wagon-at X Y Z RADIUS  (the job's wagon stands within RADIUS of the point)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 4, 4);
            const SimEntity* e = c.sim.world.entities.find(wagon(c));
            Vector3 d = e->position - point(c, a, 0);
            double distance = std::sqrt(static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y +
                                        static_cast<double>(d.z) * d.z);
            // The distance includes height, and the edge counts as inside: an offset of (3, 4, 0)
            // is 5 away and passes with RADIUS 5.
            if (distance > real(c, a[3])) c.fail("the wagon is " + std::to_string(distance) + " away");
          });
  addVerb("expect-wagon-owner",
          "expect-wagon-owner player|driver|none  (the job's wagon's exclusive driver, the one ped who may take its "
          "seat -1: LINK_VEHICLE_TO_PED)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            Ped owner = findVehicleState(w, wagon(c))->exclusiveDriver;
            // The driver is looked up only for the word "driver", so "player" and "none" also work
            // on a wagon without one.
            Ped want = a[0] == "player" ? w.playerPed : a[0] == "driver" ? driver(c) : 0;
            // Has to come before the comparison: an unknown word has become 0 above and would
            // otherwise pass as "none".
            if (a[0] != "player" && a[0] != "driver" && a[0] != "none") c.bad("player, driver or none");
            if (owner != want) c.fail("the wagon's exclusive driver is " + std::to_string(owner));
          });
  addVerb("expect-wagon-drivable",
          "expect-wagon-drivable yes|no  (IS_VEHICLE_DRIVABLE of the job's wagon: not wrecked, not made undrivable)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            bool drivable = vehicleDrivable(c.sim.world, wagon(c));
            if (drivable != yesNo(c, a[0])) c.fail(drivable ? "the wagon can be driven" : "the wagon cannot be driven");
          });
  addVerb("expect-driver-looking",
          "expect-driver-looking player|none  (what the wagon's driver keeps looking at: TASK_TURN_TO_FACE_PED until "
          "SET_PED_OPTION_D)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // Checked first because the comparison below treats each word other than "player" as
            // "none".
            if (a[0] != "player" && a[0] != "none") c.bad("player or none");
            const World& w = c.sim.world;
            auto it = w.wagons.lookingAt.find(driver(c));
            // A driver without an entry looks at nothing, which is the 0 that "none" expects.
            Entity at = it == w.wagons.lookingAt.end() ? 0 : it->second.target;
            if (at != (a[0] == "player" ? w.playerPed : 0)) c.fail("the driver looks at " + std::to_string(at));
          });
  addVerb("expect-wagon-halted", "expect-wagon-halted yes|no", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    bool halted = c.sim.world.wagons.halted.count(wagon(c)) != 0;
    if (halted != yesNo(c, a[0])) c.fail(halted ? "the wagon is halted" : "the wagon is not halted");
  });
  addVerb("expect-driver-seat", "expect-driver-seat SEAT|none  (where the wagon's driver sits on the wagon)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            const World& w = c.sim.world;
            Ped p = driver(c);
            auto it = w.traffic.seated.find(p);
            // A driver seated in some other vehicle counts as off the wagon.
            bool onWagon = it != w.traffic.seated.end() && it->second.vehicle == jobWagon(w);
            std::string now = onWagon ? "seat " + std::to_string(it->second.seat) : std::string("off the wagon");
            // With "none" the check fails if he is on the wagon; otherwise it fails if he is off
            // it or in another seat. The !onWagon test comes before the seat is read, since `it`
            // may be the end iterator.
            if (a[0] == "none" ? onWagon : !onWagon || it->second.seat != c.number(a[0]))
              c.fail("the driver sits " + now);
          });
  addVerb("expect-driver-driving", "expect-driver-driving yes|no  (the driver follows a drive order now)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            bool driving = isDriving(c.sim.world, driver(c));
            if (driving != yesNo(c, a[0])) c.fail(driving ? "the driver drives" : "the driver does not drive");
          });
  addVerb("expect-driver-name", "expect-driver-name TEXT  (the name the game shows for the wagon's driver)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            // Needs a display name already stored for this driver; the text must then match
            // exactly.
            const std::string& name = c.sim.world.wagons.displayNames.at(driver(c));
            if (name != a[0]) c.fail("the driver is called \"" + name + "\"");
          });
  addVerb("expect-driver-speech", "expect-driver-speech LINE N  (times the wagon's driver spoke the line)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            Ped p = driver(c);
            int64_t n = 0;
            // Only lines spoken by the present driver's handle count. N is compared exactly, so 0
            // checks that he never said the line.
            for (const SpeechLine& s : c.sim.world.addon.speech) n += s.ped == p && s.line == a[0] ? 1 : 0;
            if (n != c.number(a[1])) c.fail("the driver said it " + std::to_string(n) + " times");
          });
}

}  // namespace

// The two functions called here are local to this file, so the wagon verbs become known only
// through this call.
void registerWagonVerbs() {
  registerDriverVerbs();
  registerWagonCheckVerbs();
}

}  // namespace sim
