/*
 * Runs a scenario file line by line: a line is split into words, the first picks a verb from the
 * table and the rest become its arguments. Verbs act through ScenarioContext, which loads the
 * plugins once, when frames are first asked of it, and then drives the game frame by frame. A
 * failed expectation or a bad line leaves the loop as an exception and becomes return code 1 or 2.
 * The process works in a new folder during the run and goes back to the old one at the end.
 */
#include "sim/Scenario.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "sim/HeldFiles.h"
#include "sim/Report.h"
#include "sim/Sim.h"

namespace fs = std::filesystem;

namespace sim {

namespace {

struct VerbEntry {
  std::string usage;
  Verb run;
};

std::map<std::string, VerbEntry>& verbs() {
  static std::map<std::string, VerbEntry> table;
  return table;
}

// Splits a line into words; "double quotes" hold blanks, \" and \\ escape.
std::vector<std::string> tokenize(const std::string& line, int lineNo) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    // A # starts a comment only where a word would begin; a#b stays one word.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          // An escaped n or r becomes a line feed or carriage return; another escaped character
          // stands for itself.
          word += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
        } else if (c == '"') {
          // The closing quote ends the word at once, so "a"b gives two words, a and b.
          closed = true;
          break;
        } else {
          word += c;
        }
      }
      if (!closed) throw BadScenario("line " + std::to_string(lineNo) + ": unclosed quote");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
    }
    words.push_back(word);
  }
  return words;
}

fs::path makeWorkFolder(uint32_t salt) {
  std::mt19937 gen(static_cast<uint32_t>(std::random_device{}()) ^ salt);
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path p = fs::temp_directory_path() / ("varnet-sim-" + std::to_string(gen()));
    std::error_code ec;
    // create_directory returns false for a folder that already exists, so only a newly made one is
    // taken.
    if (fs::create_directory(p, ec)) return p;
  }
  throw BadScenario("cannot make a working folder");
}

}  // namespace

void addVerb(const std::string& name, const std::string& usage, Verb verb) { verbs()[name] = {usage, std::move(verb)}; }

ScenarioContext::ScenarioContext(Sim& s, const ScenarioOptions& o) : sim(s), options(o) {}

void ScenarioContext::loadPlugin(const std::string& name) {
  if (loaded) bad("plugins are loaded before the first frame runs");
  pendingPlugins.push_back(name);
}

void ScenarioContext::ensureLoaded() {
  if (loaded) return;
  // Set before the loading starts, so loadPlugin refuses further names from here on, even when a
  // load fails.
  loaded = true;
  if (pendingPlugins.empty()) pendingPlugins.push_back("Varnet");
  for (const std::string& name : pendingPlugins) {
#ifdef _WIN32
    fs::path path = options.pluginDir / (name + ".asi");
#else
    fs::path path = options.pluginDir / (name + ".so");
#endif
    std::string error;
    if (!sim.loadModule(path.string(), error)) bad("cannot load " + path.string() + ": " + error);
  }
}

// Runs whole frames only: at 16 ms a frame, 100 ms takes seven frames and ends at 112.
void ScenarioContext::runFor(uint32_t ms) {
  ensureLoaded();
  // The unsigned difference taken from this start stays right when the timer wraps: from
  // 4294967290 to 10 it is 16 ms.
  uint32_t start = sim.world.clocks.gameTimer;
  while (sim.world.clocks.gameTimer - start < ms) sim.runFrame();
}

bool ScenarioContext::runUntil(uint32_t ms, const std::function<bool()>& done) {
  ensureLoaded();
  uint32_t start = sim.world.clocks.gameTimer;
  // The condition is tested before the first frame and again after the last, so one that already
  // holds costs no frame and one met in the last frame still counts.
  while (!done()) {
    if (sim.world.clocks.gameTimer - start >= ms) return false;
    sim.runFrame();
  }
  return true;
}

int64_t ScenarioContext::number(const std::string& text) const {
  char* end = nullptr;
  // Base 0 also takes hex with 0x and octal with a leading 0, so 0x10 is 16 and 010 is 8.
  long long v = std::strtoll(text.c_str(), &end, 0);
  if (text.empty() || *end != '\0') bad("not a number: " + text);
  return v;
}

uint32_t ScenarioContext::durationMs(const std::string& text) const {
  // Read as the "C" locale writes it, whatever locale the scenario set.
  double v = 0;
  auto read = std::from_chars(text.data(), text.data() + text.size(), v);
  if (read.ec != std::errc()) bad("not a duration: " + text);
  // from_chars stops at the first character it cannot use and the rest is the unit: 1.5s leaves s,
  // whose factor 1000 gives 1500.
  std::string unit(read.ptr, text.data() + text.size());
  double factor = unit.empty() || unit == "ms" ? 1
                  : unit == "s"                ? 1000
                  : unit == "m"                ? 60000
                  : unit == "h"                ? 3600000
                                               : -1;
  if (text.empty() || factor < 0 || v < 0) bad("not a duration: " + text);
  return static_cast<uint32_t>(v * factor);
}

fs::path ScenarioContext::inWork(const std::string& relative) const {
  fs::path p(relative);
  // Two dots are refused anywhere in the text, so a name such as a..b is turned down too.
  if (p.is_absolute() || relative.find("..") != std::string::npos)
    bad("a path inside the game folder is needed: " + relative);
  return work / p;
}

namespace {
void registerAllVerbs() {
  if (!verbs().empty()) return;
  registerCoreVerbs();
  registerFileVerbs();
  registerEntityVerbs();
  registerEventVerbs();
  registerUiVerbs();
  registerZoneVerbs();
  registerClockVerbs();
  registerBoardVerbs();
  registerPlayerVerbs();
  registerManagerVerbs();
  registerWildlifeVerbs();
  registerPaymentVerbs();
  registerAddonVerbs();
  registerPosterVerbs();
  registerTrafficVerbs();
  registerWagonVerbs();
}
}  // namespace

void printVerbs() {
  registerAllVerbs();
  for (const auto& [name, entry] : verbs()) std::printf("%s\n", entry.usage.c_str());
}

int runScenario(const ScenarioOptions& options) {
  registerAllVerbs();
  Sim& sim = Sim::get();
  std::ifstream in(options.scenario);
  if (!in) {
    std::fprintf(stdout, "cannot read scenario %s\n", options.scenario.string().c_str());
    return 2;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    // On Linux getline leaves the CR of a CR LF line end, which would otherwise stick to the last
    // word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }

  ScenarioContext ctx(sim, options);
  if (options.benchObjects) sim.profiler.recordStacks();
  sim.world.entities.random.seed(options.seed);
  ctx.origin = fs::current_path();
  ctx.work = makeWorkFolder(options.seed);
  fs::current_path(ctx.work);
  std::fprintf(stdout, "scenario %s in %s\n", options.scenario.string().c_str(), ctx.work.string().c_str());

  int code = 0;
  int lineNo = 0;
  try {
    for (const std::string& line : lines) {
      ++lineNo;
      std::vector<std::string> words = tokenize(line, lineNo);
      if (words.empty()) continue;
      auto it = verbs().find(words[0]);
      if (it == verbs().end()) throw BadScenario("unknown command '" + words[0] + "'");
      std::vector<std::string> args(words.begin() + 1, words.end());
      it->second.run(ctx, args);
    }
  } catch (const ExpectationFailed& e) {
    std::fprintf(stdout, "\nEXPECTATION FAILED at %s:%d: %s\n  %s\n\n", options.scenario.string().c_str(), lineNo,
                 lines[lineNo - 1].c_str(), e.what());
    printReport(sim, 25);
    code = 1;
  } catch (const BadScenario& e) {
    std::fprintf(stdout, "\nBAD SCENARIO at %s:%d: %s\n", options.scenario.string().c_str(), lineNo, e.what());
    if (lineNo > 0 && lineNo <= static_cast<int>(lines.size())) {
      std::fprintf(stdout, "  %s\n", lines[lineNo - 1].c_str());
      auto it = verbs().find(tokenize(lines[lineNo - 1], lineNo).at(0));
      if (it != verbs().end()) std::fprintf(stdout, "  usage: %s\n", it->second.usage.c_str());
    }
    code = 2;
  }
  if (code == 0) {
    if (!options.bench) printReport(sim, 0);
    std::fprintf(stdout, "\nscenario held: %s\n", options.scenario.string().c_str());
  }
  // Done while the working folder is still current, so files a plugin writes by relative path on
  // unloading land there.
  sim.unloadModules();
  if (options.stats) printStats(sim);
  if (options.bench && code == 0) printBench(sim, options);
  // The folder must be left before it is removed, since Windows does not delete the current folder
  // of a process.
  fs::current_path(ctx.origin);
  // A file held open could not be removed on Windows.
  releaseAllFiles();
  if (!options.keepFolder) {
    // With an error code, a failed removal does not throw and the scenario's own return code
    // stands.
    std::error_code ec;
    fs::remove_all(ctx.work, ec);
  }
  std::fflush(stdout);
  return code;
}

}  // namespace sim
