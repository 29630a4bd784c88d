#include "frame/DataFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RecentLog.h"
#include "sim/HeldFiles.h"

namespace fs = std::filesystem;

namespace {

std::string readRaw(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeRaw(const fs::path& p, const std::string& content) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

// Each test works in a folder of its own: ctest may run the tests of this
// file side by side in one working folder.
class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories("Varnet");
    folder = fs::path("dataFileTest") / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  std::string pathOf(const std::string& name) const { return (folder / name).string(); }

  fs::path folder;
};

TEST(SplitStringTest, Pieces) {
  struct Case {
    std::string text;
    char delimiter;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"", '=', {}},
      {"a", '=', {"a"}},
      {"a=1", '=', {"a", "1"}},
      {"a=", '=', {"a"}},
      {"=", '=', {""}},
      {"==", '=', {"", ""}},
      {"=1", '=', {"", "1"}},
      {"a==b", '=', {"a", "", "b"}},
      {"a=1=", '=', {"a", "1"}},
      {"a=b=c", '=', {"a", "b", "c"}},
      {" a = 1", '=', {" a ", " 1"}},
      {"x, y,z", ',', {"x", " y", "z"}},
      {"x,,", ',', {"x", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitString(c.text, c.delimiter), c.pieces) << '"' << c.text << '"';
}

TEST_F(DataFileTest, LoadGrammar) {
  struct Pair {
    std::string key, value;
  };
  struct Case {
    std::string content;
    bool loads;
    int32_t counter;  // lines red, or the line the load stopped at
    std::vector<Pair> pairs;
  };
  const Case cases[] = {
      {"a=1\nb=2\n", true, 3, {{"a", "1"}, {"b", "2"}}},
      {"a=1\nb=2", true, 2, {{"a", "1"}, {"b", "2"}}},
      {"", true, 1, {}},
      {"\n\n", true, 3, {}},
      {"a=1\n\nb=2\n", true, 4, {{"a", "1"}, {"b", "2"}}},
      {"a=1\na=2\n", true, 3, {{"a", "2"}}},
      {" a = 1\n", true, 2, {{" a ", " 1"}, {"a", ""}}},
      {"Key=1\nkey=2\n", true, 3, {{"Key", "1"}, {"key", "2"}}},
      {"=x\n", true, 2, {{"", "x"}}},
      {"a=1=\n", true, 2, {{"a", "1"}}},
      {"list=x, y,z\n", true, 2, {{"list", "x, y,z"}}},
      // Windows' text mode drops the CR of CR LF; the Linux build must too.
      {"a=1\r\nb=2\r\n", true, 3, {{"a", "1"}, {"b", "2"}}},
      {"\r\n", true, 2, {}},
      {"a=1\r\r\n", true, 2, {{"a", "1\r"}}},
      // The pairs before a bad line stay; the counter names the bad line.
      {"a=1\nb=2\nc=\nd=4\n", false, 2, {{"a", "1"}, {"b", "2"}, {"c", ""}, {"d", ""}}},
      {"#comment\n", false, 0, {}},
      {"[section]\na=1\n", false, 0, {{"a", ""}}},
      {"a=b=c\n", false, 0, {}},
      {"=\n", false, 0, {}},
      {"a=1\nnoequals", false, 1, {{"a", "1"}}},
  };
  int index = 0;
  for (const Case& c : cases) {
    std::string path = pathOf("case" + std::to_string(index++) + ".dat");
    writeRaw(path, c.content);
    DictDataFile file(path.c_str());
    SCOPED_TRACE(testing::Message() << '"' << c.content << '"');
    RecentLog recent;
    EXPECT_EQ(file.load(), c.loads);
    std::string expectedLine = c.loads ? "data file '" + path + "' loaded, lines red: " + std::to_string(c.counter)
                                       : "data file '" + path + "' is corruped at line: " + std::to_string(c.counter);
    EXPECT_TRUE(recent.has(expectedLine)) << recent.text();
    for (const Pair& p : c.pairs) EXPECT_STREQ(file.getString(p.key.c_str()), p.value.c_str()) << p.key;
    EXPECT_FALSE(file.isDirty());
  }
}

TEST_F(DataFileTest, LoadLogsEachStepAndTheBadLine) {
  std::string path = pathOf("Lang.dat");
  writeRaw(path, "a=1\nb=2\na=\n");
  DictDataFile file(path.c_str());
  RecentLog recent;
  EXPECT_FALSE(file.load());
  EXPECT_EQ(recent.text(), "loading data file: " + path + "\ndata file found: " + path +
                               "\ncannot parse line: a=, please make sure it is assembled of the correct format "
                               "(<setting_name>=<settings_value>).\ndata file '" +
                               path + "' is corruped at line: 2\n");
}

TEST_F(DataFileTest, MissingFileFailsToLoad) {
  std::string path = pathOf("Missing.dat");
  DictDataFile file(path.c_str());
  RecentLog recent;
  EXPECT_FALSE(file.load());
  EXPECT_EQ(recent.text(),
            "loading data file: " + path + "\nunable to load from data file, please make sure it exists.\n");
}

TEST_F(DataFileTest, UnreadableFileFailsInsteadOfSpinning) {
  // A folder opens for reading on Linux, but no read of it succeeds and none
  // reaches the end of the file.
  std::string path = pathOf("Folder.dat");
  fs::create_directories(path);
  DictDataFile file(path.c_str());
  RecentLog recent;
  EXPECT_FALSE(file.load());
  EXPECT_EQ(recent.text(), "loading data file: " + path + "\ndata file found: " + path + "\ndata file '" + path +
                               "' is corruped at line: 0\n");
}

TEST_F(DataFileTest, NumbersReadTheSameOnBothBuilds) {
  struct IntCase {
    const char* value;
    int32_t expected;
  };
  const IntCase ints[] = {
      {"1", 1},
      {" 1", 1},
      {"\t-5", -5},
      {"+7", 7},
      {"12abc", 12},
      {"007", 7},
      {"0x10", 0},
      {"1.9", 1},
      {"abc", -3},
      {"-", -3},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      // Cut to 32 bits this would read as -1.
      {"4294967295", INT32_MAX},
      {"99999999999999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"-99999999999999999999", INT32_MIN},
  };
  DictDataFile file("unused.dat");
  for (const IntCase& c : ints) {
    file.setString("n", c.value);
    EXPECT_EQ(file.getInt("n", -3), c.expected) << c.value;
  }
  EXPECT_EQ(file.getInt("absent", 42), 42);

  struct FloatCase {
    const char* value;
    float expected;
  };
  const FloatCase floats[] = {
      {"2", 2.0f},
      {"2.5", 2.5f},
      {"1e3", 1000.0f},
      {" -0.25", -0.25f},
      {"1.5x", 1.5f},
      {"abc", -3.0f},
      {"inf", -3.0f},
      {"nan", -3.0f},
      {"1e999", -3.0f},
      {"", -3.0f},
      // As strtof reads them: hexadecimal, and a number too small for a float
      // as 0 rather than as no number.
      {"0x2", 2.0f},
      {"0x1.8p1", 3.0f},
      {"0x", 0.0f},
      {"1e-50", 0.0f},
      {"-1e999", -3.0f},
  };
  for (const FloatCase& c : floats) {
    file.setString("f", c.value);
    EXPECT_FLOAT_EQ(file.getFloat("f", -3.0f), c.expected) << c.value;
  }
  EXPECT_FLOAT_EQ(file.getFloat("absent", 0.5f), 0.5f);
}

TEST_F(DataFileTest, SettingMarksTheFileDirty) {
  struct Step {
    const char* key;
    const char* value;
    bool dirtyAfter;
    const char* readBack;
  };
  // Each case starts from a clean file holding a=1.
  const std::vector<std::vector<Step>> cases = {
      {{"b", "", false, ""}},  {{"b", nullptr, false, ""}}, {{"a", "", true, ""}},
      {{"a", "1", true, "1"}}, {{"a", "2", true, "2"}},     {{"b", "x", true, "x"}},
  };
  for (const auto& steps : cases) {
    std::string path = pathOf("dirty.dat");
    writeRaw(path, "a=1\n");
    DictDataFile file(path.c_str());
    ASSERT_TRUE(file.load());
    for (const Step& s : steps) {
      file.setString(s.key, s.value);
      EXPECT_EQ(file.isDirty(), s.dirtyAfter) << s.key << "=" << (s.value ? s.value : "(null)");
      EXPECT_STREQ(file.getString(s.key), s.readBack);
    }
  }
}

TEST_F(DataFileTest, CleanSaveWritesNothing) {
  std::string path = pathOf("Never.dat");
  DictDataFile file(path.c_str());
  file.setString("pending_payment", "");
  EXPECT_FALSE(file.isDirty());
  RecentLog recent;
  EXPECT_TRUE(file.save(false));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(recent.text(), "");
}

TEST_F(DataFileTest, SaveRoundTrip) {
  std::string path = pathOf("Savegame.dat");
  // A key added by hand survives; the writer orders keys byte-wise.
  writeRaw(path, "zeta=last\npending_payment=0\nAlpha=first\n\xC3\xA9t\xC3\xA9=8bit\na.b=dot\nab=plain\n");
  DictDataFile file(path.c_str());
  ASSERT_TRUE(file.load());
  file.setInt("pending_payment", 25);
  file.setInt("negative", -12);
  EXPECT_TRUE(file.isDirty());
  RecentLog recent;
  EXPECT_TRUE(file.save(false));
  EXPECT_FALSE(file.isDirty());
  EXPECT_EQ(readRaw(path),
            "Alpha=first\na.b=dot\nab=plain\nnegative=-12\npending_payment=25\nzeta=last\n\xC3\xA9t\xC3\xA9=8bit\n");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(recent.text(), "saving " + path + "\nfile saved: " + path + "\n");

  DictDataFile again(path.c_str());
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getInt("pending_payment", 0), 25);
  EXPECT_EQ(again.getInt("negative", 0), -12);
  EXPECT_STREQ(again.getString("zeta"), "last");

  // A forced save writes a clean file too.
  writeRaw(path, "stale=1\n");
  EXPECT_TRUE(again.save(true));
  EXPECT_EQ(readRaw(path).find("stale"), std::string::npos);
}

TEST_F(DataFileTest, FailedSaveKeepsTheOldFileAndTheChanges) {
  const std::string old = "pending_payment=40\n";
  struct Case {
    const char* what;
    bool oldFileStays;
    void (*obstruct)(const std::string& path);
    const char* openLine;  // logged when the file beside it does not open
    bool inPlace;          // the replace was refused and the file did not open either
  };
  const Case cases[] = {
      {"the file beside it cannot be made", true,
       [](const std::string& path) { fs::create_directories(path + ".tmp"); },
       "unable to open file, please make sure it exists.\n", false},
      {"the disk is full", true, [](const std::string& path) { fs::create_symlink("/dev/full", path + ".tmp"); },
       nullptr, false},
      {"the file cannot be replaced", false,
       [](const std::string& path) {
         fs::remove(path);
         fs::create_directories(path + "/inside");
       },
       nullptr, true},
  };
  ASSERT_TRUE(fs::exists("/dev/full"));
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = pathOf("Savegame" + std::to_string(index++) + ".dat");
    writeRaw(path, old);
    DictDataFile file(path.c_str());
    ASSERT_TRUE(file.load());
    file.setInt("pending_payment", 65);
    c.obstruct(path);

    RecentLog recent;
    EXPECT_FALSE(file.save(false));
    EXPECT_TRUE(file.isDirty());
    if (c.oldFileStays) {
      EXPECT_EQ(readRaw(path), old);
    }
    std::string inPlace = c.inPlace ? "BaseDataFile: cannot replace " + path +
                                          " safely, writing it in place\n"
                                          "unable to open file, please make sure it exists.\n"
                                    : "";
    EXPECT_EQ(recent.text(), "saving " + path + "\n" + (c.openLine ? c.openLine : "") + inPlace +
                                 "save failed in file: " + path + "\n");
    if (!c.openLine) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp"))) << "the half-written file is left behind";
    }

    // The changes are still there, so the next save writes them.
    fs::remove_all(path + ".tmp");
    fs::remove_all(path);
    EXPECT_TRUE(file.save(false));
    EXPECT_EQ(readRaw(path), "pending_payment=65\n");
  }
}

TEST_F(DataFileTest, Lists) {
  DictDataFile file("unused.dat");
  file.setString("models", "x, y,z");
  const std::vector<const char*>& list = file.getList("models");
  ASSERT_EQ(list.size(), 3u);
  EXPECT_STREQ(list[0], "x");
  EXPECT_STREQ(list[1], " y");
  EXPECT_STREQ(list[2], "z");
  // Built once: the same list comes back, also after the value changed.
  file.setString("models", "other");
  EXPECT_EQ(&file.getList("models"), &list);
  EXPECT_STREQ(file.getList("models")[0], "x");

  file.setString("single", "one");
  ASSERT_EQ(file.getList("single").size(), 1u);
  EXPECT_STREQ(file.getList("single")[0], "one");

  // Absent keys share one empty list, and nothing is cached for them.
  const std::vector<const char*>& none = file.getList("absent");
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(&file.getList("other absent"), &none);
  DictDataFile another("unused2.dat");
  EXPECT_EQ(&another.getList("absent"), &none);
  file.setString("absent", "now,here");
  EXPECT_EQ(file.getList("absent").size(), 2u);
}

TEST_F(DataFileTest, PathKeepsAtMost254Bytes) {
  std::string longPath(300, 'p');
  DictDataFile file(longPath.c_str());
  EXPECT_EQ(std::string(file.getPath()), std::string(254, 'p'));
  DictDataFile none(nullptr);
  EXPECT_STREQ(none.getPath(), "");
}

}  // namespace

namespace {

// Notepad saves UTF-8 with a byte-order mark: the pending pay on the first
// line must still read, and only a mark at the very start is passed over.
TEST_F(DataFileTest, ByteOrderMarkBeforeTheFirstKeyIsPassedOver) {
  std::string path = pathOf("Savegame.dat");
  writeRaw(path, "\xEF\xBB\xBFpending_payment=40\nother=\xEF\xBB\xBFx\n");
  DictDataFile file(path.c_str());
  ASSERT_TRUE(file.load());
  EXPECT_EQ(file.getInt("pending_payment", 0), 40);
  EXPECT_STREQ(file.getString("other"), "\xEF\xBB\xBFx");

  // Two bytes of a mark are ordinary text, and a file of three bytes or
  // fewer is read from its start.
  writeRaw(path, "\xEF\xBBk=v\n");
  DictDataFile partial(path.c_str());
  ASSERT_TRUE(partial.load());
  EXPECT_STREQ(partial.getString("\xEF\xBBk"), "v");
  writeRaw(path, "k=v");
  DictDataFile tiny(path.c_str());
  ASSERT_TRUE(tiny.load());
  EXPECT_STREQ(tiny.getString("k"), "v");
}

}  // namespace

namespace {

// Another program holding the save file open on Windows (a backup or sync
// tool, an editor) lets it be written but not replaced. The save goes in
// place then and says so; the stand-in refuses the replace as Windows does.
TEST_F(DataFileTest, RefusedReplaceWritesInPlace) {
  std::string path = pathOf("Savegame.dat");
  writeRaw(path, "pending_payment=40\n");
  DictDataFile file(path.c_str());
  ASSERT_TRUE(file.load());
  ASSERT_TRUE(sim::holdFile(path));
  file.setInt("pending_payment", 65);
  RecentLog recent;
  EXPECT_TRUE(file.save(false));
  EXPECT_FALSE(file.isDirty());
  EXPECT_EQ(readRaw(path), "pending_payment=65\n");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_EQ(recent.text(), "saving " + path + "\nBaseDataFile: cannot replace " + path +
                               " safely, writing it in place\nfile saved: " + path + "\n");

  // Let go, the file is replaced again.
  sim::releaseFile(path);
  file.setInt("pending_payment", 70);
  RecentLog after;
  EXPECT_TRUE(file.save(false));
  EXPECT_EQ(readRaw(path), "pending_payment=70\n");
  EXPECT_EQ(after.text(), "saving " + path + "\nfile saved: " + path + "\n");
}

// What the loader accepts, the save writes back in a form it accepts.
TEST_F(DataFileTest, EmptyValueSurvivesASave) {
  std::string path = pathOf("Savegame.dat");
  writeRaw(path, "note==\npending_payment=40\n==\n");
  DictDataFile file(path.c_str());
  ASSERT_TRUE(file.load());
  EXPECT_STREQ(file.getString("note"), "");
  file.setInt("pending_payment", 65);
  ASSERT_TRUE(file.save(false));
  EXPECT_EQ(readRaw(path), "==\nnote==\npending_payment=65\n");

  DictDataFile again(path.c_str());
  ASSERT_TRUE(again.load());
  EXPECT_EQ(again.getInt("pending_payment", 0), 65);
  EXPECT_STREQ(again.getString("note"), "");
  again.setInt("pending_payment", 1);
  ASSERT_TRUE(again.save(false));
  EXPECT_EQ(readRaw(path), "==\nnote==\npending_payment=1\n");
}

// A text editor's "Unicode" is UTF-16. Read byte by byte, such a file without
// a final line break loaded as one line without a balance, and the next save
// wrote 0 over the real one: the load fails instead, as for any file that
// cannot be read, and the file stays as it is.
TEST_F(DataFileTest, Utf16FileFailsToLoad) {
  auto utf16 = [](const std::string& text, bool little) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char ch : text) {
      out += little ? ch : '\0';
      out += little ? '\0' : ch;
    }
    return out;
  };
  const std::string contents[] = {
      utf16("pending_payment=40", true),
      utf16("pending_payment=40", false),
      utf16("pending_payment=40\r\n", true),
      utf16("a=1\r\npending_payment=40", true),
      "\xFF\xFE",  // the mark alone
  };
  int index = 0;
  for (const std::string& content : contents) {
    SCOPED_TRACE(index);
    std::string path = pathOf("Savegame" + std::to_string(index++) + ".dat");
    writeRaw(path, content);
    DictDataFile file(path.c_str());
    RecentLog recent;
    EXPECT_FALSE(file.load());
    EXPECT_EQ(recent.text(), "loading data file: " + path + "\ndata file found: " + path + "\ndata file '" + path +
                                 "' is corruped at line: 0\n");
    EXPECT_EQ(readRaw(path), content);
  }

  // One byte of a mark is ordinary text.
  std::string path = pathOf("Single.dat");
  writeRaw(path, "\xFFk=v\n");
  DictDataFile single(path.c_str());
  ASSERT_TRUE(single.load());
  EXPECT_STREQ(single.getString("\xFFk"), "v");
}

}  // namespace
