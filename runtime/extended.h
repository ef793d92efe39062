#pragma once

// Extended is the x87 80-bit format: 64-bit significand, 15-bit exponent, rounding to nearest.
#include <limits>

using Extended = long double;

static_assert(std::numeric_limits<Extended>::digits == 64,
    "Extended must be the x87 80-bit format with a 64-bit significand");
static_assert(
    std::numeric_limits<Extended>::max_exponent == 16384, "Extended must have a 15-bit exponent");
