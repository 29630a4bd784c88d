#include "frame/Numbers.h"

#include <charconv>
#include <cstring>

bool parseLeadingFloat(const char* text, float& value) {
  if (!text) return false;
  const char* p = text;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // from_chars takes no '+' and never consults the locale.
  if (*p == '+' || *p == '-') return false;
  float read = 0.0f;
  auto result = std::from_chars(p, p + std::strlen(p), read, std::chars_format::general);
  // A number too large for a float reads as no number, as an infinite one does for the callers.
  if (result.ec != std::errc()) return false;
  value = negative ? -read : read;
  return true;
}

std::string formatFixed(double value) {
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (result.ec != std::errc()) return "0.000000";
  return std::string(buffer, result.ptr);
}

std::string signedText(uint32_t value) { return std::to_string(static_cast<int32_t>(value)); }
