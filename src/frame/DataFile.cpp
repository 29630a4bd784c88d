#include "frame/DataFile.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "frame/Logger.h"
#include "frame/Numbers.h"
#include "platform/WinApi.h"

namespace {
// Handed out for every absent or empty list, so asking costs nothing.
const std::vector<const char*> emptyList;

bool writeAndClose(std::FILE* file, const std::string& text) {
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // Buffered bytes reach the disk at the close, so its failure is a failed
  // write too.
  bool closed = std::fclose(file) == 0;
  return written && closed;
}
}  // namespace

std::vector<std::string> splitString(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start < text.size()) {
    size_t at = text.find(delimiter, start);
    if (at == std::string::npos) {
      pieces.emplace_back(text, start);
      break;
    }
    pieces.emplace_back(text, start, at - start);
    start = at + 1;
  }
  return pieces;
}

LineEnd readTextLine(std::FILE* file, std::string& line) {
  line.clear();
  for (;;) {
    int c = std::getc(file);
    if (c == EOF) return std::ferror(file) ? LineEnd::readError : LineEnd::endOfFile;
    if (c == '\n') {
#ifndef _WIN32
      // Windows' text mode turns CR LF into LF; doing the same here makes a
      // file read alike on both. A lone CR before the end of the file stays,
      // as it does there.
      if (!line.empty() && line.back() == '\r') line.pop_back();
#endif
      return LineEnd::lineBreak;
    }
    line.push_back(static_cast<char>(c));
  }
}

bool skipByteOrderMark(std::FILE* file) {
  unsigned char mark[3] = {};
  size_t read = std::fread(mark, 1, 3, file);
  if (read == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) return true;
  if (read >= 2 && ((mark[0] == 0xFF && mark[1] == 0xFE) || (mark[0] == 0xFE && mark[1] == 0xFF))) return false;
  std::clearerr(file);
  std::fseek(file, 0, SEEK_SET);
  return true;
}

bool leadingInt(const char* text, int32_t& value) {
  if (!text) return false;
  char* end = nullptr;
  // `long` is 32 bits on Windows and 64 on Linux; reading 64 and clamping
  // gives both the same number.
  long long read = std::strtoll(text, &end, 10);
  if (end == text) return false;
  if (read > INT32_MAX) read = INT32_MAX;
  if (read < INT32_MIN) read = INT32_MIN;
  value = static_cast<int32_t>(read);
  return true;
}

bool leadingFloat(const char* text, float& value) {
  float read = 0.0f;
  if (!parseLeadingFloat(text, read) || !std::isfinite(read)) return false;
  value = read;
  return true;
}

BaseDataFile::BaseDataFile(const char* filePath) { std::snprintf(path, sizeof path, "%s", filePath ? filePath : ""); }

BaseDataFile::~BaseDataFile() = default;

bool BaseDataFile::isDirty() const { return dirty; }

bool BaseDataFile::load() {
  Logger::log(std::string("loading data file: ") + path);
  std::FILE* file = std::fopen(path, "r");
  if (!file) {
    Logger::log("unable to load from data file, please make sure it exists.");
    return false;
  }
  Logger::log(std::string("data file found: ") + path);
  // A file in another encoding is unreadable as a whole: loaded, it would
  // read as a balance of 0 that the next save writes over the real one.
  bool readable = skipByteOrderMark(file);
  int32_t counter = 0;
  std::string line;
  for (;;) {
    LineEnd end = readable ? readTextLine(file, line) : LineEnd::readError;
    // A read that fails never reaches the end of the file; it ends the load
    // like a bad line.
    if (end == LineEnd::readError || !parseLine(line)) {
      std::fclose(file);
      Logger::log(std::string("data file '") + path + "' is corruped at line: " + std::to_string(counter));
      return false;
    }
    ++counter;
    if (end == LineEnd::endOfFile) break;
  }
  std::fclose(file);
  Logger::log(std::string("data file '") + path + "' loaded, lines red: " + std::to_string(counter));
  return true;
}

bool BaseDataFile::save(bool force) {
  if (!dirty && !force) return true;
  Logger::log(std::string("saving ") + path);
  if (!writeContents()) {
    Logger::log(std::string("save failed in file: ") + path);
    return false;
  }
  dirty = false;
  Logger::log(std::string("file saved: ") + path);
  return true;
}

bool BaseDataFile::replaceContents(const std::string& text) {
  std::string temporary = std::string(path) + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "w");
  if (!file) {
    Logger::log("unable to open file, please make sure it exists.");
    return false;
  }
  bool written = writeAndClose(file, text);
  if (written && platform::replaceFile(temporary.c_str(), path)) return true;
  std::remove(temporary.c_str());
  if (!written) return false;
  // On Windows another program that holds the file open (an editor, a backup
  // or sync tool) may allow writing it but not replacing it; refusing to save
  // at all would keep every later change of the session off the disk.
  Logger::log(std::string("BaseDataFile: cannot replace ") + path + " safely, writing it in place");
  file = std::fopen(path, "w");
  if (!file) {
    Logger::log("unable to open file, please make sure it exists.");
    return false;
  }
  return writeAndClose(file, text);
}

DictDataFile::DictDataFile(const char* filePath) : BaseDataFile(filePath) { changed(); }

void DictDataFile::changed() {
  static uint64_t lastRevision = 0;
  revisionNow = ++lastRevision;
}

bool DictDataFile::parseLine(const std::string& line) {
  if (line.empty()) return true;
  std::vector<std::string> pieces = splitString(line, '=');
  if (pieces.size() != 2) {
    Logger::log("cannot parse line: " + line +
                ", please make sure it is assembled of the correct format (<setting_name>=<settings_value>).");
    return false;
  }
  values.insert_or_assign(std::move(pieces[0]), std::move(pieces[1]));
  changed();
  return true;
}

bool DictDataFile::writeContents() {
  std::string text;
  for (const auto& [key, value] : values) {
    text += key;
    text += '=';
    // "key=" alone does not load; "key==" loads as the empty value it came from.
    text += value.empty() ? "=" : value;
    text += '\n';
  }
  return replaceContents(text);
}

const char* DictDataFile::getString(const char* key) const {
  if (!key) return "";
  auto it = values.find(std::string_view(key));
  return it == values.end() ? "" : it->second.c_str();
}

int32_t DictDataFile::getInt(const char* key, int32_t defaultValue) const {
  int32_t value = defaultValue;
  return leadingInt(getString(key), value) ? value : defaultValue;
}

float DictDataFile::getFloat(const char* key, float defaultValue) const {
  float value = defaultValue;
  return leadingFloat(getString(key), value) ? value : defaultValue;
}

const std::vector<const char*>& DictDataFile::getList(const char* key) {
  if (!key) return emptyList;
  auto cached = listCache.find(std::string_view(key));
  if (cached != listCache.end()) return cached->second.items;
  const char* value = getString(key);
  if (*value == '\0') return emptyList;
  CachedList& list = listCache[key];
  list.texts = splitString(value, ',');
  // The texts are complete before any pointer is taken, and never change.
  list.items.reserve(list.texts.size());
  for (const std::string& text : list.texts) list.items.push_back(text.c_str());
  return list.items;
}

void DictDataFile::setString(const char* key, const char* value) {
  if (!key) return;
  auto it = values.find(std::string_view(key));
  if (!value || *value == '\0') {
    if (it == values.end()) return;
    values.erase(it);
    dirty = true;
    changed();
    return;
  }
  if (it == values.end()) {
    values.emplace(key, value);
  } else {
    it->second = value;
  }
  dirty = true;
  changed();
}

void DictDataFile::setInt(const char* key, int32_t value) { setString(key, std::to_string(value).c_str()); }
