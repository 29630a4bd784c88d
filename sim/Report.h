#pragma once
#include <cstdio>
#include <functional>
#include <string>

namespace sim {
class Sim;
// What the player saw and the plugin logged; `logTail` > 0 prints only the
// last lines of the log.
void printReport(Sim& sim, int logTail);
// A domain adds what a player would see of it.
void addReportSection(std::function<void(std::FILE*)> section);
std::string readLogFile();
}  // namespace sim
