// Verbs for the jobs the plugin keeps in the towns, as its log tells them,
// and for the game's mission flag, which another script's mission sets too.
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/Report.h"
#include "sim/Scenario.h"
#include "sim/Sim.h"
#include "sim/verbs/VerbArgs.h"

namespace sim {

namespace {

// One job as the log tells it. The type stays empty when the log line has no readable one.
struct LoggedJob {
  int32_t id = 0;
  uint32_t area = 0;
  std::string type;
};

// The number that follows `label` in `line`, read as a 32-bit pattern.
bool numberAfter(const std::string& line, const std::string& label, int64_t& value) {
  // The first occurrence of the label decides. Reading stops at the first character that is no
  // digit, so "job id: 42 of" gives 42; a label without a number after it returns false, with
  // value set to 0.
  size_t at = line.find(label);
  if (at == std::string::npos) return false;
  const char* start = line.c_str() + at + label.size();
  char* end = nullptr;
  value = std::strtoll(start, &end, 10);
  return end != start;
}

// The jobs the log shows in the map now: generated and not cleared since,
// in ascending id order.
std::map<int32_t, LoggedJob> loggedJobs() {
  static const std::string generated = "JobsManager: job generated in area: ";
  static const std::string cleared = "JobsManager: clearing finished / expired job: ";
  // Replays the log from top to bottom, so a later line overrides an earlier one. The map's order
  // by id is what the INDEX arguments of the verbs count on.
  std::map<int32_t, LoggedJob> jobs;
  // The log is read anew on each call, so the verbs see what was written up to then.
  std::istringstream log(readLogFile());
  for (std::string line; std::getline(log, line);) {
    int64_t value = 0;
    if (line.find(generated) != std::string::npos) {
      LoggedJob job;
      int64_t area = 0;
      // A line lacking either number is skipped whole, so no job gets in with a made-up id or
      // area.
      if (!numberAfter(line, generated, area) || !numberAfter(line, " job id: ", value)) continue;
      // The cast keeps the bit pattern, so an area logged as a signed -1 equals one given as
      // 4294967295.
      job.area = static_cast<uint32_t>(area);
      job.id = static_cast<int32_t>(value);
      size_t typeAt = line.find(" of type: ");
      // When " of type: " is missing, typeAt is npos and this search finds nothing either, so the
      // test below covers both cases.
      size_t typeEnd = line.find(" (", typeAt);
      if (typeAt != std::string::npos && typeEnd != std::string::npos) {
        // 10 is the length of " of type: ", with both of its spaces. From " of type: hunt (x)"
        // this takes "hunt"; a change to the label in the log needs the number changed too.
        job.type = line.substr(typeAt + 10, typeEnd - typeAt - 10);
      }
      // A job generated again under the same id replaces the earlier one.
      jobs[job.id] = job;
    } else if (numberAfter(line, cleared, value)) {
      // Erasing an id that is not in the map does nothing, so a clearing line without its
      // generating line does no harm.
      jobs.erase(static_cast<int32_t>(value));
    }
  }
  return jobs;
}

// A town by its zone's name on the map, or an area id.
uint32_t townArg(const ScenarioContext& c, const std::string& word) {
  // The zone's name is tried first, and its hash serves as the area id. Other words must be
  // numbers.
  if (const ZoneShape* z = c.sim.world.zones.findZone(word)) return z->hash;
  return static_cast<uint32_t>(c.number(word));
}

// Keeps the ascending id order of loggedJobs, so position 0 is the lowest id. A town without jobs
// gives an empty list.
std::vector<LoggedJob> townJobs(const ScenarioContext& c, const std::string& town) {
  uint32_t area = townArg(c, town);
  std::vector<LoggedJob> found;
  for (const auto& [id, job] : loggedJobs()) {
    if (job.area == area) found.push_back(job);
  }
  return found;
}

std::string describe(const std::vector<LoggedJob>& jobs) {
  std::string out;
  for (const LoggedJob& j : jobs) out += " " + j.type + " (id " + std::to_string(j.id) + ")";
  return out.empty() ? " none" : out;
}

// A word of an event: a number, or a name hashed as the game hashes it.
uint32_t eventWord(const std::string& text) {
  // A number keeps its low 32 bits, so -1 gives 0xFFFFFFFF. A text not read to its end as a number
  // is hashed whole.
  char* end = nullptr;
  long long v = std::strtoll(text.c_str(), &end, 0);
  if (!text.empty() && *end == '\0') return static_cast<uint32_t>(v);
  return gameHash(text);
}

}  // namespace

void registerManagerVerbs() {
  addVerb("another-mission",
          "another-mission on|off  (another script's mission sets the game's one mission flag, which takes the "
          "board blips and the inspect prompt away; off: it clears the flag, as any script's clear does)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 1, 1);
            if (a[0] != "on" && a[0] != "off") c.bad("on or off expected");
            c.sim.world.player.missionActive = a[0] == "on";
          });
  addVerb("expect-mission-flag", "expect-mission-flag 0|1  (the game's mission flag)", [](ScenarioContext& c, auto& a) {
    need(c, a, 1, 1);
    bool wanted = c.number(a[0]) != 0;
    if (c.sim.world.player.missionActive != wanted) {
      // This point is reached on a mismatch, so the actual state is the opposite of the wanted
      // one.
      c.fail(std::string("the mission flag is ") + (wanted ? "off" : "on"));
    }
  });
  addVerb("expect-town-jobs", "expect-town-jobs TOWN N  (the log shows N jobs kept in TOWN, each of another type)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 2, 2);
            std::vector<LoggedJob> jobs = townJobs(c, a[0]);
            // The set folds equal types into one. Three jobs of which two share a type give 3 jobs
            // but 2 types, so the check fails even when N is 3.
            std::set<std::string> types;
            for (const LoggedJob& j : jobs) types.insert(j.type);
            if (static_cast<int64_t>(jobs.size()) != c.number(a[1]) || types.size() != jobs.size()) {
              c.fail(a[0] + " keeps" + describe(jobs));
            }
          });
  addVerb(
      "expect-town-job-type",
      "expect-town-job-type TOWN INDEX TYPE  (the INDEX-th job kept in TOWN, lowest id 0, has that type)",
      [](ScenarioContext& c, auto& a) {
        need(c, a, 3, 3);
        std::vector<LoggedJob> jobs = townJobs(c, a[0]);
        int64_t index = c.number(a[1]);
        // The range tests come first, so jobs[] is not touched with a bad index. A missing job
        // fails in the same way as a wrong type.
        if (index < 0 || index >= static_cast<int64_t>(jobs.size()) || jobs[static_cast<size_t>(index)].type != a[2]) {
          c.fail(a[0] + " keeps" + describe(jobs));
        }
      });
  addVerb("post-job-event",
          "post-job-event NAME TOWN INDEX WORD...  (another script's event for the INDEX-th job kept in TOWN, "
          "lowest id 0, as the log shows; then the WORDs)",
          [](ScenarioContext& c, auto& a) {
            need(c, a, 3);
            std::vector<LoggedJob> jobs = townJobs(c, a[1]);
            int64_t index = c.number(a[2]);
            if (index < 0 || index >= static_cast<int64_t>(jobs.size())) {
              // Here a missing job is reported as a bad argument, because the event cannot be
              // built without its id.
              c.bad(a[1] + " has no job " + a[2] + "; it keeps" + describe(jobs));
            }
            // The job's id goes in front of the given words, so the WORDs from the command line
            // follow it in their order.
            std::vector<uint32_t> words{static_cast<uint32_t>(jobs[static_cast<size_t>(index)].id)};
            for (size_t i = 3; i < a.size(); ++i) words.push_back(eventWord(a[i]));
            GameEvent e = otherScriptEvent(a[0], words);
            // This is the sender by which expect-event and its kin tell a scenario's events from
            // the plugin's posts.
            e.sender = "scenario";
            e.frame = c.sim.world.clocks.frame;
            c.sim.world.events.names.emplace(gameHash(a[0]), a[0]);
            c.sim.world.events.deliver(std::move(e));
          });
}

}  // namespace sim
