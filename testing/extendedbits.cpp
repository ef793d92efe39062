#include "testing/extendedbits.h"

#include <cstdio>
#include <cstring>
#include <limits>

namespace testsupport {

static_assert(std::numeric_limits<long double>::digits == 64, "long double is the x87 format");

std::string describeExtended(long double value)
{
    char text[80];
    std::snprintf(text, sizeof text, "%La (%.21Lg)", value, value);
    return text;
}

::testing::AssertionResult sameBits(long double actual, long double expected)
{
    // Only the first 10 of the type's 16 bytes are the value; the rest is padding.
    if (std::memcmp(&actual, &expected, 10) == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << describeExtended(actual) << " is not " << describeExtended(expected);
}

} // namespace testsupport
