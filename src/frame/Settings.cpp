#include "frame/Settings.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"

namespace {

void parseSettingLine(const std::string& line) {
  // Only the first character marks a comment or a section header.
  if (line.empty() || line[0] == '/' || line[0] == ';' || line[0] == '[' || line[0] == '\\') return;
  std::vector<std::string> pieces = splitString(line, '=');
  if (pieces.size() != 2) {
    Logger::log("cannot parse line: " + line +
                ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).");
    return;
  }
  settings.insert_or_assign(std::move(pieces[0]), std::move(pieces[1]));
}

// The stored value, or null; looked up without building a string, as the
// main loop asks every pass.
const std::string* findSetting(const char* name) {
  if (!name) return nullptr;
  auto it = settings.find(std::string_view(name));
  return it == settings.end() ? nullptr : &it->second;
}

}  // namespace

void loadSettings(const char* path, const std::map<std::string, std::string>& defaults) {
  settings = SettingsMap(defaults.begin(), defaults.end());
  std::FILE* file = path ? std::fopen(path, "r") : nullptr;
  if (!file) {
    Logger::log("Unable to load from data file, please make sure it exists.");
    return;
  }
  Logger::log(std::string("loading settings file: ") + path);
  bool readable = skipByteOrderMark(file);
  std::string line;
  int32_t lines = 0;
  for (;;) {
    LineEnd end = readable ? readTextLine(file, line) : LineEnd::readError;
    if (end == LineEnd::readError) {
      // What was read before the failure stands; a failed read never reaches
      // the end of the file, so it must end the reading.
      std::fclose(file);
      Logger::log(std::string("settings file '") + path + "' could not be read past line: " + std::to_string(lines));
      return;
    }
    parseSettingLine(line);
    ++lines;
    if (end == LineEnd::endOfFile) break;
  }
  std::fclose(file);
  Logger::log("settings file loaded");
}

std::string getSetting(const char* name) {
  const std::string* value = findSetting(name);
  return value ? *value : std::string();
}

namespace {

bool readsTrue(const std::string* value) {
  int32_t number = 0;
  if (!value || !leadingInt(value->c_str(), number)) return false;
  return number != 0 && number != -1;
}

}  // namespace

bool getSettingBool(const char* name) { return readsTrue(findSetting(name)); }

bool SettingBool::get() {
  const std::string* now = findSetting(name);
  if (parsed && present == (now != nullptr) && (!now || *now == text)) return value;
  parsed = true;
  present = now != nullptr;
  text = now ? *now : std::string();
  value = readsTrue(now);
  return value;
}

float getSettingFloat(const char* name) {
  const std::string* value = findSetting(name);
  float number = 0.0f;
  if (!value || !leadingFloat(value->c_str(), number)) return 0.0f;
  return number;
}
