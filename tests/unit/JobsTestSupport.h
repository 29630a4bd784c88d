#pragma once
// Helpers of the job template, loader and factory tests: a data folder of
// the test's own, what the plugin logged, and code run as the plugin runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "frame/Logger.h"
#include "platform/Natives.h"
#include "sim/Sim.h"

namespace jobsTest {

namespace fs = std::filesystem;

// A data folder for one test, made the plugin's data folder while it lives.
// ctest may run tests side by side in one working folder, so each gets its
// own.
class DataFolder {
 public:
  DataFolder() {
    fs::create_directories("Varnet");  // the log's folder
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root = fs::path("jobsTest") / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(root);
    fs::create_directories(root / "Varnet" / "JobConfigs");
    folderText = (root / "Varnet").string();
    dataFolder = folderText.c_str();
  }
  ~DataFolder() {
    dataFolder = "Varnet";
    delete generalMeta;
    generalMeta = nullptr;
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  fs::path configs() const { return root / "Varnet" / "JobConfigs"; }
  std::string configPath(const std::string& entry) const { return folderText + "/JobConfigs/" + entry; }

  void writeConfig(const std::string& entry, const std::string& content) const {
    std::ofstream out(configs() / entry, std::ios::binary | std::ios::trunc);
    out << content;
  }
  // Loads a GeneralMeta.dat of these lines as the global tuning file.
  void useGeneralMeta(const std::string& content) {
    std::ofstream(root / "Varnet" / "GeneralMeta.dat", std::ios::binary | std::ios::trunc) << content;
    loadGeneralMeta();
  }
  // Loads the folder's GeneralMeta.dat as it stands.
  void loadGeneralMeta() {
    delete generalMeta;
    generalMeta = new DictDataFile((folderText + "/GeneralMeta.dat").c_str());
    ASSERT_TRUE(generalMeta->load());
  }

  fs::path root;
  std::string folderText;
};

// The lines the plugin logs from now on, read from the on-screen log, which
// a test process has to itself (the log file is shared).
class LogCapture {
 public:
  LogCapture() { mark(); }
  void mark() {
    static int next = 0;
    marker = "-- test mark " + std::to_string(++next) + " --";
    Logger::log(marker);
  }
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < debugConsole.size(); ++i) {
      if (marker == debugConsole.at(i).text) {
        std::reverse(out.begin(), out.end());
        return out;
      }
      out.push_back(debugConsole.at(i).text);
    }
    ADD_FAILURE() << "more lines logged than the on-screen log keeps";
    return out;
  }
  bool has(const std::string& text) const {
    auto all = lines();
    return std::any_of(all.begin(), all.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  size_t count(const std::string& text) const {
    auto all = lines();
    return static_cast<size_t>(
        std::count_if(all.begin(), all.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
  }

 private:
  std::string marker;
};

// Runs `body` on a script thread of the stand-in, where the plugin's code
// may wait.
inline void runAsScript(std::function<void()> body) {
  static std::function<void()> pending;
  pending = std::move(body);
  sim::Sim& s = sim::Sim::get();
  s.registerScript(nullptr, [] { pending(); });
  sim::Script* script = s.scripts().back();
  for (int frame = 0; frame < 100000 && !script->finished; ++frame) s.runFrame();
  ASSERT_TRUE(script->finished);
}

// The arguments of the latest call of a native, as the journal writes them.
template <typename N>
std::string lastCallArgs(N native) {
  (void)native;
  const auto& journal = sim::Sim::get().journal;
  for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
    if (it->hash == N::hash) return it->args;
  }
  return "(not called)";
}

}  // namespace jobsTest
