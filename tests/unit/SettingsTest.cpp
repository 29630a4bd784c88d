/*
 * Checks how loadSettings turns a text file into the shared settings map and how the getters read
 * names out of it. The loading tests write a file into a folder of their own or leave it out, load
 * it over the table of defaults, then compare the map and the logged text. The map is global and
 * outlives a test, so a test loads afresh or clears it before looking. A RecentLog is created just
 * before the load, so that its text holds that load's messages alone.
 */
#include "frame/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "RecentLog.h"
#include "frame/Globals.h"

namespace fs = std::filesystem;

namespace {

const std::map<std::string, std::string> defaults = {
    {"SalaryMultiplier", "1"}, {"ShowNotifications", "1"}, {"DirectPayments", "0"},
    {"AspectRatio", "16:9"},   {"DevTools", "0"},
};

// The tail of the loader's complaint about a line it cannot parse. FileGrammar expects it directly
// after the text of the bad line, so the wording here has to match the loader's letter for letter.
const char* const parseHint =
    ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).";

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories("Varnet");
    // The folder carries the running test's name, which keeps the files of different tests apart.
    // Whatever an earlier run left there is removed before the folder is made again.
    folder = fs::path("settingsTest") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // Binary mode keeps "\r\n" and byte order marks exactly as given on every platform. The stream
  // is closed when the function returns, so the caller can load the complete file at once.
  std::string write(const std::string& name, const std::string& content) {
    std::string path = (folder / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    return path;
  }

  fs::path folder;
};

TEST_F(SettingsTest, FileGrammar) {
  struct Expect {
    const char* name;
    const char* value;
  };
  struct Case {
    std::string content;
    // Names left out of this list are not checked, so a case lists just what it is about.
    std::vector<Expect> values;
    // Lines the log must complain about. An empty list means there must be no such complaint at
    // all.
    std::vector<std::string> badLines;
  };
  // A line splits at '='. "DevTools=1=" still gives "1", but "DevTools=1=2" is refused and the
  // default "0" stays. Leading blanks, letter case and '#' belong to the name, whereas ';', '/',
  // '[' and a backslash at the start make the line a comment. Of two lines for one name the later
  // wins.
  const Case cases[] = {
      {"SalaryMultiplier=2\n",
       {{"SalaryMultiplier", "2"},
        {"ShowNotifications", "1"},
        {"DirectPayments", "0"},
        {"AspectRatio", "16:9"},
        {"DevTools", "0"}},
       {}},
      {";DevTools=1\n/DevTools=1\n[Varnet]\n\\DevTools=1\n\n", {{"DevTools", "0"}}, {}},
      {"DevTools=1 ;comment\n", {{"DevTools", "1 ;comment"}}, {}},
      {"DevTools=\n", {{"DevTools", "0"}}, {"DevTools="}},
      {"DevTools=1=\n", {{"DevTools", "1"}}, {}},
      {"DevTools=1=2\n", {{"DevTools", "0"}}, {"DevTools=1=2"}},
      {"DevTools=1\nDevTools=2\n", {{"DevTools", "2"}}, {}},
      {" DevTools=1\n", {{"DevTools", "0"}, {" DevTools", "1"}}, {}},
      {"devtools=1\n", {{"DevTools", "0"}, {"devtools", "1"}}, {}},
      {"garbage\nDevTools=1", {{"DevTools", "1"}}, {"garbage"}},
      {"#DevTools=1\n", {{"DevTools", "0"}, {"#DevTools", "1"}}, {}},
      {"DevTools=1\r\nDirectPayments=1\r\n", {{"DevTools", "1"}, {"DirectPayments", "1"}}, {}},
      {"Unknown=kept\n", {{"Unknown", "kept"}}, {}},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.content << '"');
    std::string path = write("Settings" + std::to_string(index++) + ".ini", c.content);
    RecentLog recent;
    loadSettings(path.c_str(), defaults);
    for (const Expect& e : c.values) EXPECT_EQ(getSetting(e.name), e.value) << e.name;
    std::string log = recent.text();
    EXPECT_NE(log.find("loading settings file: " + path + "\n"), std::string::npos);
    EXPECT_NE(log.find("settings file loaded\n"), std::string::npos);
    for (const std::string& bad : c.badLines) {
      EXPECT_NE(log.find("cannot parse line: " + bad + parseHint + "\n"), std::string::npos) << bad;
    }
    if (c.badLines.empty()) {
      EXPECT_EQ(log.find("cannot parse line: "), std::string::npos);
    }
  }
}

TEST_F(SettingsTest, MissingFileLeavesTheDefaults) {
  // A name that is not among the defaults, left in the map to show that a failed load still
  // replaces the old content.
  settings["Stale"] = "from before";
  RecentLog recent;
  loadSettings((folder / "Settings.ini").string().c_str(), defaults);
  EXPECT_EQ(recent.text(), "Unable to load from data file, please make sure it exists.\n");
  // The defaults are copied into the map's own type so that whole maps are compared, which also
  // catches a name too many.
  EXPECT_EQ(settings, SettingsMap(defaults.begin(), defaults.end()));
  EXPECT_FLOAT_EQ(getSettingFloat("SalaryMultiplier"), 1.0f);
  EXPECT_EQ(getSetting("Stale"), "");
}

TEST_F(SettingsTest, UnreadableFileLeavesTheDefaults) {
  // A folder opens for reading on Linux, but every read fails without ever
  // reaching the end of the file.
  std::string path = (folder / "Settings.ini").string();
  fs::create_directories(path);
  RecentLog recent;
  loadSettings(path.c_str(), defaults);
  EXPECT_EQ(settings, SettingsMap(defaults.begin(), defaults.end()));
  // The number counts the lines read before the failure, and here not even one was.
  EXPECT_EQ(recent.text(),
            "loading settings file: " + path + "\nsettings file '" + path + "' could not be read past line: 0\n");
}

TEST_F(SettingsTest, Getters) {
  struct Case {
    const char* value;  // null: the name is absent
    bool asBool;
    float asFloat;
  };
  // The bool follows the leading whole number: 0 and -1 are false, other numbers true, so "1.5" is
  // true and "0.5" false. Text after the number is ignored by both getters. For the float, "inf"
  // and the overflowing "1e999" give 0, while the tiny "1e-40" is kept.
  const Case cases[] = {
      {nullptr, false, 0.0f},
      {"", false, 0.0f},
      {"0", false, 0.0f},
      {"00", false, 0.0f},
      {"-1", false, -1.0f},
      {"1", true, 1.0f},
      {"2", true, 2.0f},
      {"-2", true, -2.0f},
      {" 1", true, 1.0f},
      {"1 ;comment", true, 1.0f},
      {"1.5", true, 1.5f},
      {"0.5", false, 0.5f},
      {"abc", false, 0.0f},
      {"16:9", true, 16.0f},
      // A 32-bit cut of this would read as -1, and so as false.
      {"4294967295", true, 4294967295.0f},
      {"-4294967295", true, -4294967295.0f},
      {"inf", false, 0.0f},
      {"1e999", true, 0.0f},
      // The float as strtof reads it; the bool reads decimal only.
      {"0x2", false, 2.0f},
      {"1e-50", true, 0.0f},
      {"1e-40", true, 1e-40f},
  };
  // A reader kept across the changes picks up each new value.
  SettingBool kept("Name");
  for (const Case& c : cases) {
    settings.clear();
    if (c.value) settings["Name"] = c.value;
    EXPECT_EQ(getSettingBool("Name"), c.asBool) << (c.value ? c.value : "(absent)");
    EXPECT_EQ(kept.get(), c.asBool) << (c.value ? c.value : "(absent)");
    EXPECT_FLOAT_EQ(getSettingFloat("Name"), c.asFloat) << (c.value ? c.value : "(absent)");
    EXPECT_EQ(getSetting("Name"), c.value ? c.value : "");
  }
  // And back again, in place, to the name's absence.
  for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
    // The map is not cleared on this walk, so the reader has to notice a value overwritten in
    // place. The null entry is the first in the table and comes last here, which makes the erase
    // the final change.
    if (c->value) {
      settings["Name"] = c->value;
    } else {
      settings.erase("Name");
    }
    EXPECT_EQ(kept.get(), c->asBool) << (c->value ? c->value : "(absent)");
  }
  // A null name is answered like an absent one.
  EXPECT_FALSE(getSettingBool(nullptr));
  EXPECT_EQ(getSetting(nullptr), "");
}

}  // namespace

namespace {

TEST_F(SettingsTest, ByteOrderMarkBeforeTheFirstSettingIsPassedOver) {
  std::string path = write("Settings.ini", "\xEF\xBB\xBFSalaryMultiplier=2\nDevTools=1\n");
  loadSettings(path.c_str(), defaults);
  EXPECT_FLOAT_EQ(getSettingFloat("SalaryMultiplier"), 2.0f);
  EXPECT_TRUE(getSettingBool("DevTools"));
  // The mark must not end up as part of the first name either.
  EXPECT_EQ(getSetting("\xEF\xBB\xBFSalaryMultiplier"), "");
}

}  // namespace

namespace {

// Saved as a text editor's "Unicode" (UTF-16), the file cannot be read: the
// defaults stand, and the log says so instead of storing names made of the
// halves of its characters.
TEST_F(SettingsTest, Utf16FileLeavesTheDefaults) {
  for (const char* mark : {"\xFF\xFE", "\xFE\xFF"}) {
    std::string content = mark;
    for (char ch : std::string("DevTools=1\r\nSalaryMultiplier=2")) {
      // Each character becomes two bytes in the order the mark announces: after FF FE the 'D' is
      // written as 44 00, after FE FF as 00 44.
      content += mark[0] == '\xFF' ? ch : '\0';
      content += mark[0] == '\xFF' ? '\0' : ch;
    }
    std::string path = write("Settings.ini", content);
    RecentLog recent;
    loadSettings(path.c_str(), defaults);
    EXPECT_EQ(settings, SettingsMap(defaults.begin(), defaults.end()));
    EXPECT_EQ(recent.text(),
              "loading settings file: " + path + "\nsettings file '" + path + "' could not be read past line: 0\n");
  }
}

}  // namespace
