#pragma once
// Numbers read from and written to texts the same way on every platform and
// in every locale the game process may have set: the "C" locale's forms.
#include <cstdint>
#include <string>

// The leading number of `text` as strtof reads it in the "C" locale, whatever
// locale the process has set: leading blanks, an optional sign, then a decimal
// or "0x" hexadecimal number with its fraction and exponent, or inf or nan.
// A number too large for a float gives infinity and one too small 0, as
// strtof gives them. False when there is no number.
bool parseLeadingFloat(const char* text, float& value);

// A number in fixed notation with six decimals, as "%f" writes it in the "C"
// locale.
std::string formatFixed(double value);

// A 32-bit id or hash written as the signed decimal the log and the data files use.
std::string signedText(uint32_t value);
