#pragma once
// Numbers read from and written to texts the same way on every platform and
// in every locale the game process may have set: the "C" locale's forms.
#include <cstdint>
#include <string>

// The leading decimal number of `text` as strtof reads it in the "C" locale
// (leading blanks, an optional sign, digits, a fraction, an exponent, inf and
// nan); false when there is none.
bool parseLeadingFloat(const char* text, float& value);

// A number in fixed notation with six decimals, as "%f" writes it in the "C"
// locale.
std::string formatFixed(double value);

// A 32-bit id or hash written as the signed decimal the log and the data files use.
std::string signedText(uint32_t value);
