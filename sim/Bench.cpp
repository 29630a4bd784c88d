// The benchmark's report: per module and state the natives, HASH_STRING
// calls, allocations and own time of a pass, and on request the natives of
// an average pass by name and by the plugin object that made them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "sim/Scenario.h"
#include "sim/Sim.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace sim {

namespace {

// Passes under this label are the settling between states and are left out.
constexpr const char* unmeasured = "-";

// Takes a copy so that the sort leaves the caller's passes in the order they ran. An even count
// gives the upper of the two middle values: {1, 2, 3, 4} reads index 2, which is 3. There must be
// at least one value, since an empty vector has no element to return.
template <typename T>
T median(std::vector<T> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The four vectors grow together, one entry per measured pass, so the same index means the same
// pass in each, and none is empty once groupPasses has made the group.
struct Group {
  std::string module, state;
  std::vector<uint32_t> natives, hashes, allocations;
  std::vector<uint64_t> ownNs;
};

// In the order the scenario first reached each state, modules by name.
std::vector<Group> groupPasses(const Sim& sim) {
  std::vector<std::string> stateOrder;
  std::map<std::pair<std::string, std::string>, Group> groups;
  for (const PassStat& p : sim.passStats) {
    // Dropped before a state or a group is recorded, so the settling label cannot reach the later
    // sections either, which walk the groups.
    if (p.state == unmeasured) continue;
    if (std::find(stateOrder.begin(), stateOrder.end(), p.state) == stateOrder.end()) stateOrder.push_back(p.state);
    Group& g = groups[{p.module, p.state}];
    g.module = p.module;
    g.state = p.state;
    g.natives.push_back(p.natives);
    g.hashes.push_back(p.hashes);
    g.allocations.push_back(p.allocations);
    g.ownNs.push_back(p.ownNs);
  }
  std::vector<Group> out;
  std::set<std::string> modules;
  for (const auto& [key, g] : groups) modules.insert(key.first);
  for (const std::string& m : modules) {
    for (const std::string& s : stateOrder) {
      // A module need not have run in every state. find leaves the map alone, where operator[]
      // would add a group without passes, and its minimum and median would read an element that is
      // not there.
      auto it = groups.find({m, s});
      if (it != groups.end()) out.push_back(it->second);
    }
  }
  return out;
}

void printSummary(const std::vector<Group>& groups) {
  const bool counted = allocationCountingAvailable();
  std::printf("\n== cost per pass ==\n");
  std::printf("calls: natives per pass, HASH_STRING included; hash: the HASH_STRING calls among them;\n");
  std::printf("allocs: heap allocations by the plugin's code on its script thread; own us: the plugin's own\n");
  std::printf("time per pass in microseconds, the natives' answers left out (min, median: a busy machine\n");
  std::printf("shows in the median before the min)\n\n");
  std::printf("%-10s %-14s %6s  %-17s %4s  %-18s %7s\n", "module", "state", "passes", "calls min/med/max", "hash",
              "allocs min/med/max", "own us min/med");
  for (const Group& g : groups) {
    char calls[32];
    std::snprintf(calls, sizeof calls, "%u / %u / %u", *std::min_element(g.natives.begin(), g.natives.end()),
                  median(g.natives), *std::max_element(g.natives.begin(), g.natives.end()));
    // Stays in the column when allocations cannot be counted, so that a printed 0 means none were
    // counted and not that nobody looked.
    char allocs[32] = "n/a";
    if (counted) {
      std::snprintf(allocs, sizeof allocs, "%u / %u / %u",
                    *std::min_element(g.allocations.begin(), g.allocations.end()), median(g.allocations),
                    *std::max_element(g.allocations.begin(), g.allocations.end()));
    }
    std::printf("%-10s %-14s %6zu  %-17s %4u  %-18s %5.2f / %.2f\n", g.module.c_str(), g.state.c_str(),
                g.natives.size(), calls, median(g.hashes), allocs,
                static_cast<double>(*std::min_element(g.ownNs.begin(), g.ownNs.end())) / 1000.0,
                static_cast<double>(median(g.ownNs)) / 1000.0);
  }
}

void printNatives(const Sim& sim, const std::vector<Group>& groups) {
  std::printf("\n== natives of an average pass ==\n");
  for (const Group& g : groups) {
    auto it = sim.profiler.calls.find({g.module, g.state});
    if (it == sim.profiler.calls.end()) continue;
    const StateCalls& c = it->second;
    std::printf("\n%s, %s (%llu passes)\n", g.module.c_str(), g.state.c_str(),
                static_cast<unsigned long long>(c.passes));
    std::vector<std::pair<uint64_t, uint64_t>> rows(c.byNative.begin(), c.byNative.end());
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [hash, count] : rows) {
      // The counts cover all passes of the state, so 30 calls in 12 passes print as 2.50. A mean
      // like this need not equal the median in the summary.
      std::printf("  %8.2f  %s\n", static_cast<double>(count) / static_cast<double>(c.passes), nativeName(hash));
    }
  }
}

// ---- which object made a call -------------------------------------------

bool isCallMachinery(const std::string& name) {
  return name.rfind("native::", 0) == 0 || name.rfind("std::", 0) == 0 || name.rfind("__", 0) == 0 || name == "??";
}

#if defined(__linux__)

// "bool (anonymous namespace)::guarded<F>(F&&)" -> "guarded",
// "JobsManager::execute()" -> "JobsManager::execute".
std::string plainName(const std::string& signature) {
  // The noise has to go first, because the scan below ends at the first open parenthesis and
  // "(anonymous namespace)" starts with one. "bool (anonymous namespace)::guarded<F>(F&&)" becomes
  // "bool guarded<F>(F&&)", the scan copies "bool guarded", and the cut at the last space leaves
  // "guarded".
  std::string s = signature;
  for (const char* noise : {"(anonymous namespace)::", "ExtraWork::"}) {
    for (size_t at; (at = s.find(noise)) != std::string::npos;) s.erase(at, std::string(noise).size());
  }
  std::string out;
  int depth = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char ch = s[i];
    // Tested ahead of the parenthesis check, which would otherwise end the name at "operator".
    // Adding 9 here and 1 in the loop header steps over the ten characters.
    if (depth == 0 && s.compare(i, 10, "operator()") == 0) {
      out += "operator()";
      i += 9;
      continue;
    }
    // Raising the depth before the copy and lowering it after keeps both angle brackets, and what
    // stands between them, out of the name.
    if (ch == '<') ++depth;
    if (depth == 0 && ch == '(') break;
    if (depth == 0) out += ch;
    if (ch == '>' && depth > 0) --depth;
  }
  // A return type before the name.
  size_t space = out.rfind(' ');
  if (space != std::string::npos) out = out.substr(space + 1);
  return out;
}

// The plugin functions at each return address, innermost (inlined) first;
// empty for an address outside the plugin modules.
std::map<uintptr_t, std::vector<std::string>> symbolize(const Sim& sim, const std::set<uintptr_t>& addresses) {
  std::map<uintptr_t, std::vector<std::string>> out;
  std::map<std::string, std::vector<std::pair<uintptr_t, uintptr_t>>> byModule;  // path -> (address, offset)
  for (uintptr_t a : addresses) {
    // Makes an entry even when nothing below resolves the address, so a later lookup finds an
    // empty list of names.
    out[a];
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(a), &info) || !info.dli_fname) continue;
    const std::string file = std::filesystem::path(info.dli_fname).filename().string();
    for (const LoadedModule& m : sim.modules()) {
      if (std::filesystem::path(m.path).filename().string() != file) continue;
      // A return address points past its call.
      byModule[m.path].push_back({a, a - 1 - reinterpret_cast<uintptr_t>(info.dli_fbase)});
    }
  }
  for (const auto& [path, list] : byModule) {
    // Batches keep the command line to a bounded length: 801 addresses take three runs, of 400,
    // 400 and 1.
    for (size_t from = 0; from < list.size(); from += 400) {
      const size_t to = std::min(list.size(), from + 400);
      std::string command = "addr2line -a -f -C -i -e '" + path + "'";
      char hex[32];
      for (size_t i = from; i < to; ++i) {
        std::snprintf(hex, sizeof hex, " 0x%llx", static_cast<unsigned long long>(list[i].second));
        command += hex;
      }
      std::FILE* pipe = popen(command.c_str(), "r");
      if (!pipe) continue;
      size_t index = from;
      // With -a each address is echoed on a line starting with "0x", and that line moves index to
      // the next entry of the batch. The first one must not move it, because index already stands
      // on the first entry; this flag tells the two cases apart.
      bool started = false;
      int field = 0;
      char line[4096];
      while (std::fgets(line, sizeof line, pipe)) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        if (text.rfind("0x", 0) == 0) {
          if (started) ++index;
          started = true;
          field = 0;
          continue;
        }
        if (!started || index >= to) continue;
        // After the address come pairs of lines, function and then source position, one pair per
        // inlined frame. Even fields are the functions, so three inlined frames give six lines and
        // three names.
        if (field++ % 2 == 0) out[list[index].first].push_back(plainName(text));
      }
      pclose(pipe);
    }
  }
  return out;
}

#else

// Without addr2line no address gets a name, and attribute() then puts every call under "start-up".
std::map<uintptr_t, std::vector<std::string>> symbolize(const Sim&, const std::set<uintptr_t>& addresses) {
  std::map<uintptr_t, std::vector<std::string>> out;
  for (uintptr_t a : addresses) out[a];
  return out;
}

#endif

struct Attribution {
  std::string object;
  std::string via;
};

// The object is the function the pass calls directly (the main loop's step
// for a call of the loop itself, "start-up" before the loop); `via` the
// functions between it and the native, the last three of them.
Attribution attribute(const std::vector<std::string>& names) {
  // Names run from the native outwards. For {"native::call", "helper", "JobsManager::execute",
  // "runPass", "runMainLoop"} the pass is at index 3, the first name inside it that is not
  // machinery is at 2, so the object is "JobsManager" and via is "helper".
  auto innermost = [&](std::initializer_list<const char*> wanted) -> int {
    for (size_t i = 0; i < names.size(); ++i) {
      for (const char* w : wanted) {
        if (names[i] == w) return static_cast<int>(i);
      }
    }
    return -1;
  };
  Attribution a;
  int objectAt = -1;
  // The first function inside `outer` that is not the call machinery; the
  // outer function's own name when the native is called right there.
  auto inside = [&](int outer, std::initializer_list<const char*> skipped) {
    for (int i = outer - 1; i >= 0; --i) {
      const std::string& n = names[static_cast<size_t>(i)];
      bool skip = isCallMachinery(n);
      for (const char* s : skipped) skip = skip || n == s;
      if (!skip) {
        objectAt = i;
        return;
      }
    }
    // Reached when only machinery or skipped names lie inside. objectAt stays -1, which leaves via
    // empty for such a call.
    a.object = names[static_cast<size_t>(outer)];
  };
  int pass = innermost({"runPass"});
  if (pass >= 0) {
    inside(pass, {"runPass"});
  } else {
    int loop = innermost({"runMainLoop", "mainLoop"});
    if (loop < 0) {
      a.object = "start-up";
    } else {
      // The loop's own steps sit in lambdas and a guard.
      inside(loop, {"runMainLoop", "mainLoop", "guarded"});
      // Replaces the function name that inside() stored when the native is called from the loop
      // itself.
      if (objectAt < 0) a.object = "main loop";
    }
  }
  if (objectAt >= 0) {
    a.object = names[static_cast<size_t>(objectAt)];
    const std::string suffix = "::execute";
    if (a.object.size() > suffix.size() && a.object.ends_with(suffix)) a.object.resize(a.object.size() - suffix.size());
  }
  std::vector<std::string> path;
  // Before the loop the whole stack is the path.
  const int from = objectAt >= 0 ? objectAt : a.object == "start-up" ? static_cast<int>(names.size()) : 0;
  // Walks inwards from the object, so the path reads from outer to inner. Only repeats next to
  // each other are merged; a function that comes back later is listed again.
  for (int i = from - 1; i >= 0; --i) {
    const std::string& n = names[static_cast<size_t>(i)];
    if (isCallMachinery(n)) continue;
    if (path.empty() || path.back() != n) path.push_back(n);
  }
  if (path.size() > 3) path.erase(path.begin(), path.end() - 3);
  for (const std::string& n : path) a.via += (a.via.empty() ? "" : " > ") + n;
  return a;
}

// Addresses of all states are gathered into one set first, so each is looked up once however many
// stacks share it.
void printObjects(const Sim& sim, const std::vector<Group>& groups) {
  std::set<uintptr_t> addresses;
  for (const auto& [key, c] : sim.profiler.calls) {
    for (const auto& [call, count] : c.byStack) addresses.insert(call.second.begin(), call.second.end());
  }
  const auto symbols = symbolize(sim, addresses);

  std::printf("\n== natives of an average pass by object ==\n");
  std::printf("object: the function a pass calls (runPass's steps, or the main loop's own); via: the functions\n");
  std::printf("between it and the native, the last three\n");
  for (const Group& g : groups) {
    auto it = sim.profiler.calls.find({g.module, g.state});
    if (it == sim.profiler.calls.end()) continue;
    const StateCalls& c = it->second;
    // object -> (native, via) -> calls
    std::map<std::string, std::map<std::pair<std::string, std::string>, uint64_t>> rows;
    std::map<std::string, uint64_t> totals;
    for (const auto& [call, count] : c.byStack) {
      std::vector<std::string> names;
      for (uintptr_t a : call.second) {
        auto s = symbols.find(a);
        if (s == symbols.end()) continue;
        names.insert(names.end(), s->second.begin(), s->second.end());
      }
      Attribution a = attribute(names);
      // Different stacks can end in the same object, native and via, for instance two call sites
      // within one function, so the counts are added up and not assigned.
      rows[a.object][{nativeName(call.first), a.via}] += count;
      totals[a.object] += count;
    }
    std::printf("\n%s, %s (%llu passes)\n", g.module.c_str(), g.state.c_str(),
                static_cast<unsigned long long>(c.passes));
    std::vector<std::pair<std::string, uint64_t>> order(totals.begin(), totals.end());
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    const double passes = static_cast<double>(c.passes);
    for (const auto& [object, total] : order) {
      std::printf("  %8.2f  %s\n", static_cast<double>(total) / passes, object.c_str());
      std::vector<std::pair<std::pair<std::string, std::string>, uint64_t>> lines(rows[object].begin(),
                                                                                  rows[object].end());
      std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
      for (const auto& [what, count] : lines) {
        std::printf("  %8.2f      %-28s %s\n", static_cast<double>(count) / passes, what.first.c_str(),
                    what.second.c_str());
      }
    }
  }
}

}  // namespace

// The groups decide what is printed: the natives and objects of a module and state appear only if
// that pair has a measured pass. The summary needs nothing but the passes, the other two sections
// also need the profiler's counts.
void printBench(const Sim& sim, const ScenarioOptions& options) {
  const std::vector<Group> groups = groupPasses(sim);
  if (groups.empty()) {
    std::printf("\nno measured passes (every pass was under the label \"-\")\n");
    return;
  }
  printSummary(groups);
  if (options.benchObjects) std::printf("(the times include the recording of every call's stack)\n");
  if (options.benchNatives) printNatives(sim, groups);
  if (options.benchObjects) printObjects(sim, groups);
  // Standard output is usually fully buffered when it goes to a pipe or a file, so the report is
  // pushed out here and does not wait for the process to end.
  std::fflush(stdout);
}

}  // namespace sim
