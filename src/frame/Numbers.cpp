#include "frame/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c) { return isDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

// Whether a number that from_chars found out of a float's range is too large
// rather than too small. Out of range means beyond 3.4e38 or below 7e-46, so
// the place of its first significant digit, moved by its exponent, tells
// them apart without reading the whole number.
bool isTooLarge(const char* p, const char* end, bool hex) {
  const int digitBits = hex ? 4 : 1;
  long long place = 0;  // in digits, or in bits for hexadecimal
  bool seenPoint = false;
  bool significant = false;
  for (; p < end; ++p) {
    if (*p == '.') {
      seenPoint = true;
      continue;
    }
    bool digit = hex ? isHexDigit(*p) : isDigit(*p);
    if (!digit) break;
    bool zero = hex ? hexValue(*p) == 0 : *p == '0';
    if (!significant && !zero) significant = true;
    if (!seenPoint && significant) place += digitBits;
    if (seenPoint && !significant) place -= digitBits;
  }
  long long exponent = 0;
  if (p < end && ((*p | 0x20) == (hex ? 'p' : 'e'))) {
    ++p;
    bool negative = p < end && *p == '-';
    if (p < end && (*p == '+' || *p == '-')) ++p;
    // Held far beyond any float exponent so that it cannot overflow.
    for (; p < end && isDigit(*p); ++p) {
      if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
    }
    if (negative) exponent = -exponent;
  }
  // In bits for hexadecimal: the exponent counts powers of 2 there.
  return place + exponent > 0;
}

}  // namespace

bool parseLeadingFloat(const char* text, float& value) {
  if (!text) return false;
  const char* p = text;
  // The "C" locale's white space.
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  // from_chars takes no '+', and never consults the locale, which strtof
  // does: a game that sets a locale with a decimal comma must not change
  // what "1.5" means.
  if (*p == '+' || *p == '-') return false;
  const char* end = p + std::strlen(p);
  // A hexadecimal number needs a digit after its "0x"; "0x" alone, as
  // strtof reads it, is the number 0 followed by other text.
  bool hex = p[0] == '0' && (p[1] | 0x20) == 'x' && (isHexDigit(p[2]) || (p[2] == '.' && isHexDigit(p[3])));
  const char* digits = hex ? p + 2 : p;
  float read = 0.0f;
  auto result = std::from_chars(digits, end, read, hex ? std::chars_format::hex : std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // strtof gives infinity for a number too large and 0 for one too small
    // for any float; from_chars gives neither.
    read = isTooLarge(digits, end, hex) ? HUGE_VALF : 0.0f;
  } else if (result.ec != std::errc()) {
    return false;
  }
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
