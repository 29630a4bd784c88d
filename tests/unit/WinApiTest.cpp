/*
 * Runs the platform's directory search from first entry to close over a small tree built on disk,
 * and compares what comes back with fixed lists. The fixture deletes and rebuilds a tree named
 * after the running test, so leftovers of an earlier run cannot show up as extra entries. Order
 * counts in the comparisons, and so does the directory flag except where only names are collected.
 */
#include "platform/WinApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Listed {
  std::string name;
  bool isDirectory;
  bool operator==(const Listed&) const = default;
};

// Everything a listing gives, in its order; empty when it does not start.
std::vector<Listed> list(const std::string& pattern) {
  std::vector<Listed> out;
  platform::FindData data{};
  platform::FindHandle h = platform::findFirstFile(pattern.c_str(), data);
  if (!h) return out;
  // The first call has already filled data, so the entry is stored before the next one is asked
  // for.
  do {
    out.push_back({data.fileName, data.isDirectory});
  } while (platform::findNextFile(h, data));
  platform::findClose(h);
  return out;
}

// The directory listing behaves as FindFirstFileA does with its pattern.
class FindFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path("winApiTest") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(root);
    fs::create_directories(root / "Folder" / "Sub");
    for (const char* name : {"b.dat", "A.dat", "_x.dat", "a.txt", "-first", "Taxi.DAT"}) {
      std::ofstream(root / "Folder" / name) << "k=v\n";
    }
  }
  // Plain concatenation keeps the separator the test chose, and an empty rest names the folder
  // itself.
  std::string at(const std::string& rest) const { return (root / "Folder").string() + rest; }
  fs::path root;
};

TEST_F(FindFileTest, StarListsEverythingInWindowsOrder) {
  // Letters sort as capitals: '_' (0x5F) follows 'T' (0x54), so _x.dat comes last, where lower
  // case would put it before a.txt. The dot entries lead, although '-' is below '.'.
  const std::vector<Listed> expected = {
      {".", true},      {"..", true},  {"-first", false},   {"A.dat", false},  {"a.txt", false},
      {"b.dat", false}, {"Sub", true}, {"Taxi.DAT", false}, {"_x.dat", false},
  };
  EXPECT_EQ(list(at("/*")), expected);
  EXPECT_EQ(list(at("\\*")), expected);
  // The pattern *.* must also give names without a dot, such as Sub and -first.
  EXPECT_EQ(list(at("/*.*")), expected);
}

TEST_F(FindFileTest, PatternsSelectNames) {
  struct Case {
    std::string pattern;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"/*.dat", {"A.dat", "b.dat", "Taxi.DAT", "_x.dat"}},
      {"/?.dat", {"A.dat", "b.dat"}},
      {"/taxi.dat", {"Taxi.DAT"}},
      {"/Sub", {"Sub"}},
      {"/none*", {}},
      // A pattern that ends in its separator names no file.
      {"/", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const Listed& l : list(at(c.pattern))) names.push_back(l.name);
    EXPECT_EQ(names, c.names) << c.pattern;
  }
  // The folder itself, named without a pattern, is one entry of its parent.
  EXPECT_EQ(list(at("")), (std::vector<Listed>{{"Folder", true}}));
}

TEST_F(FindFileTest, MissingFolderDoesNotStart) {
  platform::FindData data{};
  EXPECT_EQ(platform::findFirstFile((root / "Missing" / "*").string().c_str(), data), nullptr);
  EXPECT_EQ(platform::findFirstFile(nullptr, data), nullptr);
  EXPECT_FALSE(platform::findNextFile(nullptr, data));
  platform::findClose(nullptr);
}

}  // namespace
