/*
 * Turns the command line into one ScenarioOptions and hands it to runScenario, whose result
 * becomes simMain's own. The arguments are read once, left to right, so a repeated option keeps
 * its last value. --verbs and --fixed-args print their list and return 0 as soon as they are
 * reached, without looking at what follows. An argument that matches nothing, or a line that names
 * no scenario, prints the usage text and returns 2.
 */
#include "sim/SimApi.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "sim/FixedArgs.h"
#include "sim/Scenario.h"

namespace {
void usage() {
  std::printf(
      "usage: varnet-sim --scenario FILE [--seed N] [--stats] [--bench [--bench-natives] [--bench-objects]]\n"
      "                  [--plugins DIR] [--keep]\n"
      "       varnet-sim --verbs   (lists the scenario commands)\n"
      "       varnet-sim --fixed-args   (lists the fixed arguments every native call is held to)\n"
      "  runs FILE in a fresh game folder; exit 0 when every expectation held,\n"
      "  1 when one failed, 2 for a malformed scenario or a time-out\n"
      "  --bench prints the cost per pass of each state (see sim/README.md)\n");
}
}  // namespace

SIM_API int simMain(int argc, char** argv) {
  sim::ScenarioOptions options;
  // The default plugin folder is the one argv[0] lies in, made absolute; --plugins replaces it.
  options.pluginDir = std::filesystem::absolute(argv[0]).parent_path();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // An option that needs a value matches only when another argument follows, so a trailing
    // "--seed" falls through to the usage text.
    bool hasValue = i + 1 < argc;
    if (a == "--scenario" && hasValue) {
      options.scenario = std::filesystem::absolute(argv[++i]);
    } else if (a == "--seed" && hasValue) {
      options.seed = static_cast<uint32_t>(std::strtoul(argv[++i], nullptr, 10));
      options.seedGiven = true;
    } else if (a == "--stats") {
      options.stats = true;
    } else if (a == "--bench") {
      options.bench = true;
    } else if (a == "--bench-natives") {
      // Either detail flag switches the bench on too, so --bench need not be given with it.
      options.bench = options.benchNatives = true;
    } else if (a == "--bench-objects") {
      options.bench = options.benchObjects = true;
    } else if (a == "--plugins" && hasValue) {
      options.pluginDir = std::filesystem::absolute(argv[++i]);
    } else if (a == "--verbs") {
      sim::printVerbs();
      return 0;
    } else if (a == "--fixed-args") {
      sim::printFixedArgTable(stdout);
      return 0;
    } else if (a == "--keep") {
      options.keepFolder = true;
    } else {
      usage();
      return 2;
    }
  }
  if (options.scenario.empty()) {
    usage();
    return 2;
  }
  return sim::runScenario(options);
}
