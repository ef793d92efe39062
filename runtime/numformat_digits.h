#pragma once

// The digit generation behind the general number format, split into a quick route and an exact
// route so that tests can hold one against the other. Not part of the public interface.

#include "runtime/extended.h"

#include <string_view>

namespace rt::detail {

// A finite non-zero magnitude rounded once to 15 significant digits, halves away from zero:
// 0.d1d2...dn x 10^exponent with d1 not zero and trailing zeros dropped (1 <= n <= 15).
struct GeneralDigits
{
    // The digits, then room to 32: a writer may copy 16 bytes from any of the first 16 places.
    char digits[32] = {};
    int count = 0;
    int exponent = 0;

    std::string_view text() const { return {digits, static_cast<std::size_t>(count)}; }
};

// Exact route for every finite magnitude > 0: the C library's exact conversion, under a
// floating-point environment of its own (the caller's is restored).
GeneralDigits generalDigitsExact(Extended magnitude);

// Quick route in integer arithmetic: it neither reads nor touches the floating-point
// environment. Returns false, leaving `out` alone, when it cannot vouch for the result: the
// magnitude lies outside about 1E-301..1E301 (or is not a normal number), or its scaled value
// lies within a hair of a half-way point between two 15-digit neighbours.
bool generalDigitsFast(Extended magnitude, GeneralDigits &out);

// The quick route when it vouches for the result, else the exact one.
inline GeneralDigits generalDigits(Extended magnitude)
{
    GeneralDigits d;
    if (!generalDigitsFast(magnitude, d))
        d = generalDigitsExact(magnitude);
    return d;
}

} // namespace rt::detail
