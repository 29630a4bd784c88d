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
