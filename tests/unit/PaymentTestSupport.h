#pragma once
// Helpers of the payment tests: a save file, texts and settings of the
// test's own, and what the account announced and paid.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/DataFile.h"
#include "frame/Globals.h"
#include "sim/Sim.h"

namespace paymentTest {

namespace fs = std::filesystem;

inline sim::Sim& game() { return sim::Sim::get(); }
inline sim::World& world() { return game().world; }

inline constexpr const char* otherScript = "other script";

// Another script's event, seen by the readers of the coming pass.
inline void otherScriptPosts(const std::string& name, const std::vector<uint32_t>& words) {
  sim::GameEvent e = sim::otherScriptEvent(name, words);
  e.sender = otherScript;
  world().events.deliver(e);
}

// The words after word 0 of each script event of that name posted by the
// plugin's code since `from` (an index into the record of posts).
inline std::vector<std::vector<int32_t>> postsOf(const char* name, size_t from) {
  std::vector<std::vector<int32_t>> out;
  const auto& posted = world().events.posted;
  for (size_t i = from; i < posted.size(); ++i) {
    const sim::GameEvent& e = posted[i];
    if (e.queue != 1 || e.word(0) != sim::gameHash(name) || e.sender == otherScript) continue;
    std::vector<int32_t> words;
    for (size_t w = 1; w < static_cast<size_t>(e.count); ++w) words.push_back(static_cast<int32_t>(e.word(w)));
    out.push_back(words);
  }
  return out;
}

// A save file, texts, tuning values and settings for one test; the globals
// are put back when it ends.
class PaymentFiles {
 public:
  explicit PaymentFiles(const std::string& savegameLines) {
    fs::create_directories("Varnet");
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::path("paymentTest") / (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    savegamePath = (folder / "Savegame.dat").string();
    std::ofstream(savegamePath, std::ios::binary) << savegameLines;
    savegame = new DictDataFile(savegamePath.c_str());
    EXPECT_TRUE(savegame->load());
    lang = new DictDataFile((folder / "Lang.dat").string().c_str());
    lang->setString("toasts.generic.title", "Varnet");
    lang->setString("toasts.payment_added.body", "$%s added");
    lang->setString("prompts.receive_payment", "Receive payment");
    generalMeta = new DictDataFile((folder / "GeneralMeta.dat").string().c_str());
    generalMeta->setString("payments.prompt_input", "INPUT_CONTEXT_Y");
    generalMeta->setString("toasts.job_started.icon.dict", "ITEMTYPE_TEXTURES");
    generalMeta->setString("toasts.job_started.icon.texture", "ITEMTYPE_CASH");
    settings = {{"SalaryMultiplier", "1"}, {"ShowNotifications", "1"}, {"DirectPayments", "0"}};
    world().events.clear();
    world().entities.cashCents = 0;
    world().ui.toasts.clear();
    world().ui.cashNotices.clear();
  }
  ~PaymentFiles() {
    delete savegame;
    delete lang;
    delete generalMeta;
    savegame = lang = generalMeta = nullptr;
    settings.clear();
  }
  PaymentFiles(const PaymentFiles&) = delete;
  PaymentFiles& operator=(const PaymentFiles&) = delete;

  // The save file as it is on disk.
  std::string savedText() const {
    std::ifstream in(savegamePath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path folder;
  std::string savegamePath;
};

}  // namespace paymentTest
