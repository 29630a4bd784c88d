/*
 * Copies the pattern in one pass, so a "%s" inside an inserted value is never expanded.
 */
#include "toolkit/TextTemplate.h"

size_t fillTemplate(char* out, size_t size, const char* pattern, const char* const* values, size_t count) {
  if (!out || size == 0) return 0;
  size_t length = 0;
  auto put = [&](char c) {
    // Keeps one byte for the terminator: size 4 turns "abcdef" into "abc" and returns 3.
    if (length + 1 < size) out[length++] = c;
  };
  size_t next = 0;
  for (const char* p = pattern ? pattern : ""; *p; ++p) {
    if (p[0] == '%' && p[1] == 's' && next < count) {
      const char* value = values[next++];
      for (const char* v = value ? value : ""; *v; ++v) put(*v);
      ++p;
    } else {
      put(*p);
    }
  }
  out[length] = '\0';
  return length;
}
