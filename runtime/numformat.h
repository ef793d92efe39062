#pragma once

// Writing numbers as text. Every routine here is independent of the C locale; the decimal
// separator is a parameter (the program reads the user's once at start-up). None of them
// changes the floating-point environment or trips an enabled trap.

#include "runtime/extended.h"

#include <cstddef>
#include <string>

namespace rt {

// General number format with 15 significant digits: the exact value rounded once to 15
// significant digits, halves away from zero; trailing zeros dropped; fixed notation when the
// decimal exponent X (value = 0.d1d2... x 10^X) lies in -3..15, else d1[.d2...]E[-]n.
// Zero (also negative zero) is "0"; infinities "INF", not-a-number "NAN".
// Examples: 1/3 -> 0.333333333333333, 2^60 -> 1.15292150460685E18, 1E-5, 0.0001.
std::string formatGeneral(Extended value, char decimalSeparator = '.');

// The general number format with at most `digits` significant digits (1 to 15; outside that,
// the nearest end): the value rounded once to that many, halves away from zero, trailing zeros
// dropped, and the same notations as formatGeneral. For texts that a person reads or hears
// and that need not carry every digit: formatSignificant(0.0215982721382289L, 3) is "0.0216".
std::string formatSignificant(Extended value, int digits, char decimalSeparator = '.');

// The x literal the graph sends to the engine as "x=<literal>": the general format with '.',
// except that a value the general format would write with a negative exponent
// (0 < |v| < 0.0001) is written in plain decimal notation with the same significant digits.
// The engine reads either form to the same value; the plain one is kept, so that the texts a
// drawing sends (and brisel-cli plot --points prints) stay as they were.
// 1.73472347597681E-18 -> 0.00000000000000000173472347597681
std::string formatXLiteral(Extended value);

// The room writeXLiteral needs: the longest x literal (a sign, "0.", the 4950 zeros in front of
// the smallest subnormal's digits, and 15 digits), and to spare for the blocks of 16 characters
// it copies at once.
inline constexpr std::size_t xLiteralRoom = 1 + 2 + 4950 + 15 + 16;

// Writes formatXLiteral(value), character for character, at out, which has room for
// xLiteralRoom characters, and returns the end of the literal; what lies behind it is
// scratch. The graph's drawing writes every sample's literal over one buffer with it: it builds
// no string of its own, except for the values whose digits need the exact route (zero, the
// special values, magnitudes beyond about 1E-301..1E301, and those a hair from a tie), which
// it copies from formatXLiteral.
char *writeXLiteral(char *out, Extended value);

// The "%-.4f" text of a converter result: the value rounded to 18 significant digits (ties to
// even), then to 4 places (halves away from zero); "-" for a negative value, except that a
// result that rounds to zero is written 0.0000 without sign. A value whose 18-digit rounding
// is 1E18 or more in magnitude is written in the general form with up to 18 digits (2.54E20).
// Infinities are "INF" and not-a-number "NAN", as in the general format.
std::string formatFixed4(Extended value, char decimalSeparator = '.');

} // namespace rt
