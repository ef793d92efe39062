#pragma once

// Extended values compared by their bits: the 10 bytes of the x87 format (sign, exponent and
// significand), so 0 and -0 differ and every NaN of one pattern equals itself. Use it where a
// result must be exact; compare by units in the last place where it need not be.

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

// The value in hexadecimal and decimal, e.g. "0x8p-3 (1)", for failure messages.
std::string describeExtended(long double value);

// Succeeds when actual has the 10 bytes of expected; the failure message shows both values.
::testing::AssertionResult sameBits(long double actual, long double expected);

} // namespace testsupport
