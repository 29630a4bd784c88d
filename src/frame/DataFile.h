#pragma once
// Key=value text files: the plugin's texts, tuning values, save state and job
// configurations.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The pieces of `text` between delimiters. An empty text gives no piece and a
// delimiter at the very end gives no empty piece after it.
std::vector<std::string> splitString(const std::string& text, char delimiter);

// How reading one line ended.
enum class LineEnd { lineBreak, endOfFile, readError };
// Reads the next line of a file opened in text mode into `line`, without its
// line break. A read error is reported as such, never as a line.
LineEnd readTextLine(std::FILE* file, std::string& line);
// Passes over a UTF-8 byte-order mark at the start of a file just opened:
// editors such as Notepad write one, and it would otherwise become part of
// the first key. False when the file starts with a UTF-16 byte-order mark
// (a text editor's "Unicode"): read byte by byte its text holds no key, and
// taken as one line it would load as a file without any value.
bool skipByteOrderMark(std::FILE* file);

// The leading decimal number of `text` as strtol reads it (white space, sign,
// digits, the rest ignored), clamped to 32 bits; false when there is none.
bool leadingInt(const char* text, int32_t& value);
// The leading number as strtof reads it; false when there is none or it is
// not finite.
bool leadingFloat(const char* text, float& value);

class BaseDataFile {
 public:
  explicit BaseDataFile(const char* path);
  virtual ~BaseDataFile();
  virtual bool load();
  virtual bool save(bool force);
  virtual bool isDirty() const;

  const char* getPath() const { return path; }

 protected:
  // Accepts one line of the file.
  virtual bool parseLine(const std::string& line) = 0;
  // Writes the whole file.
  virtual bool writeContents() = 0;

  // Replaces the file by `text` so that a failure at any point leaves the old
  // file whole: the text goes to a file beside it, which then takes its place.
  // Where the system refuses that replace, the text is written in place.
  bool replaceContents(const std::string& text);

  char path[255];
  bool dirty = false;
};

class DictDataFile : public BaseDataFile {
 public:
  explicit DictDataFile(const char* path);

  // The value's text, or an empty text when the key is absent; valid until
  // the key is next set or erased.
  const char* getString(const char* key) const;
  int32_t getInt(const char* key, int32_t defaultValue) const;
  float getFloat(const char* key, float defaultValue) const;
  // The value's items between ","; built once per key and kept for the
  // file's life, so a later change of the value does not show here.
  const std::vector<const char*>& getList(const char* key);

  // An empty value erases the key.
  void setString(const char* key, const char* value);
  void setInt(const char* key, int32_t value);

  // Changes whenever a value is read from the file, set or erased, and is
  // never the same for two files of one run, so a reader that keeps what it
  // parsed knows when to parse again.
  uint64_t revision() const { return revisionNow; }

 protected:
  bool parseLine(const std::string& line) override;
  bool writeContents() override;

 private:
  struct CachedList {
    std::vector<std::string> texts;
    std::vector<const char*> items;
  };

  void changed();

  std::map<std::string, std::string, std::less<>> values;
  std::map<std::string, CachedList, std::less<>> listCache;
  uint64_t revisionNow = 0;
};
