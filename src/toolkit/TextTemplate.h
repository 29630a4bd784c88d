#pragma once
// Texts of the language file with blanks to fill. A template is data, never a
// printf format: only "%s" is a placeholder, any other "%" shows as it is.
#include <cstddef>
#include <initializer_list>

// Writes `pattern` into `out` (room for `size` bytes with the terminator),
// each "%s" replaced by the next of `values`, a null value by nothing; a
// placeholder past the last value is copied as written (a hand-edited text
// may hold more than the caller fills). The result is cut to fit and always
// terminated. Returns its length.
size_t fillTemplate(char* out, size_t size, const char* pattern, const char* const* values, size_t count);

inline size_t fillTemplate(char* out, size_t size, const char* pattern, std::initializer_list<const char*> values) {
  return fillTemplate(out, size, pattern, values.begin(), values.size());
}

template <size_t N>
size_t fillTemplate(char (&out)[N], const char* pattern, std::initializer_list<const char*> values) {
  return fillTemplate(out, N, pattern, values);
}
