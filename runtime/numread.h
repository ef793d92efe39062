#pragma once

// Reading numbers from text, trimming, single-line texts, and integer conversions of reals.
// Every routine here is independent of the C locale.

#include "runtime/extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// Removes every character of code 32 and below from both ends.
std::string trim(std::string_view text);

// The text on one line, as a single-line field takes a pasted one: each line break (CR LF, a
// lone CR, a lone LF) and each TAB becomes one space, so that the text can neither end a line
// of a file nor cut it into fields. Other characters stay.
std::string onOneLine(std::string_view text);

// Whether c is one of the decimal digits '0' to '9'.
constexpr bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The value of a decimal number in strtold's syntax, read in the "C" locale whatever the
// process's LC_NUMERIC: correctly rounded to the nearest extended; 0 or a subnormal below the
// range; nullopt beyond it. The floating-point environment (rounding mode, flags, traps) is
// left as it was, and no trap fires meanwhile. number must hold nothing but the number.
std::optional<Extended> decimalToExtended(const std::string &number);

// Number reading: spaces*, [+|-], digits [sep digits] (at least one digit or the separator),
// [(E|e) [+|-] digits], spaces*, nothing else. Only the space (32) counts as blank; a tab
// makes the text no number. A value beyond the extended range is no number; one below it
// reads as 0 (or a subnormal). Correctly rounded to the nearest extended. A mantissa made of
// the separator alone ("." or "-.") reads as zero. Infinities, NaNs and hex forms are no
// numbers. The floating-point environment (rounding mode, flags, traps) is left as it was.
std::optional<Extended> tryStrToFloat(std::string_view text, char decimalSeparator = '.');
// As tryStrToFloat; throws EConvertError ("'%s' is not a valid floating point value").
Extended strToFloat(std::string_view text, char decimalSeparator = '.');

// Integer reading: spaces*, then [+|-] decimal digits, or [+|-] '$' hex digits; nothing after
// (trailing spaces included). Must fit in 32 bits signed (hex: the 32-bit pattern, so
// $FFFFFFFF is -1, and a sign applies to that pattern: -$10 is -16). Only the space counts as
// a leading blank; "0x" is not a hex prefix. Throws EConvertError
// ("'%s' is not a valid integer value").
std::int32_t strToInt(std::string_view text);

// Rounds to the nearest integer, halves to even. Throws EInvalidOp when the result lies
// outside the signed 32-bit range, or for NaN and infinities.
std::int32_t roundToInt32(Extended value);

// Truncates toward zero. Throws EInvalidOp when the result lies outside the signed 32-bit
// range, or for NaN and infinities.
std::int32_t truncToInt32(Extended value);

} // namespace rt
