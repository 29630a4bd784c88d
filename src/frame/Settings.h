#pragma once
// The user's switches from Settings.ini, laid over the defaults of start-up.
#include <map>
#include <string>

// Replaces the settings by `defaults`, then reads the file over them. A file
// that is missing leaves the defaults.
void loadSettings(const char* path, const std::map<std::string, std::string>& defaults);
// The value's text; empty when the name is absent.
std::string getSetting(const char* name);
// False when absent or empty, and for the numbers 0 and -1.
bool getSettingBool(const char* name);
// 0.0 when absent, empty or not a number.
float getSettingFloat(const char* name);

// A setting read as getSettingBool reads it, for a reader that asks in every
// pass: the text is parsed again only when it differs from the text parsed
// last.
class SettingBool {
 public:
  explicit SettingBool(const char* name) : name(name) {}
  bool get();

 private:
  const char* name;
  bool parsed = false;  // whether `text` and `value` hold a reading
  bool present = false;
  std::string text;
  bool value = false;
};
