/*
 * Prints the log, the objective texts and then the sections other code has added, in the order
 * they were added, all to stdout.
 */
#include "sim/Report.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "sim/Sim.h"

namespace sim {

namespace {
std::vector<std::function<void(std::FILE*)>>& sections() {
  // Built on first use, so a section may be added even from a static initialiser in another file.
  static std::vector<std::function<void(std::FILE*)>> list;
  return list;
}
}  // namespace

void addReportSection(std::function<void(std::FILE*)> section) { sections().push_back(std::move(section)); }

// The path is relative to the current folder; a log that cannot be opened reads as empty.
std::string readLogFile() {
  std::ifstream in("Varnet/Base.log");  // text mode: CR LF reads as LF on Windows
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void printReport(Sim& sim, int logTail) {
  std::FILE* out = stdout;
  std::string log = readLogFile();
  std::vector<std::string> lines;
  std::stringstream ss(log);
  for (std::string line; std::getline(ss, line);) lines.push_back(line);
  // With 100 lines and a logTail of 20, from is 80; a logTail of 0 or a shorter log starts at 0.
  size_t from = logTail > 0 && lines.size() > static_cast<size_t>(logTail) ? lines.size() - logTail : 0;
  std::fprintf(out, "== Varnet/Base.log%s ==\n", from ? " (last lines)" : "");
  for (size_t i = from; i < lines.size(); ++i) std::fprintf(out, "%s\n", lines[i].c_str());
  std::fprintf(out, "== objective line ==\n");
  for (const std::string& o : sim.world.hud.objectives) std::fprintf(out, "%s\n", o.c_str());
  if (sim.world.hud.printsOfNothing) {
    std::fprintf(out, "printed with nothing cached: %u times\n", sim.world.hud.printsOfNothing);
  }
  if (sim.world.hud.cachedObjective) {
    std::fprintf(out, "cached, never printed: %s\n", sim.world.hud.cachedObjective->c_str());
  }
  for (auto& section : sections()) section(out);
  std::fflush(out);
}

}  // namespace sim
