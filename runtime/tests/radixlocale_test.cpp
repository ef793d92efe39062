// The routines under a C library locale whose radix character is a comma. The locale is made
// once per build tree by the comma_locale test fixture (runtime/tests/CMakeLists.txt), in the
// folder BRISEL_TEST_LOCALES.

#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

// Qt sets the C locale from the environment, so a decimal comma may be the C library's radix
// character; it must never leak into the texts.
TEST(GeneralFormatEnvironment, IgnoresTheLocalesRadixCharacter)
{
    setenv("LOCPATH", BRISEL_TEST_LOCALES, 1);
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "no de_DE.UTF-8 under " BRISEL_TEST_LOCALES " (ctest's comma_locale fixture makes it)";
    ASSERT_STREQ(localeconv()->decimal_point, ",");

    EXPECT_EQ(rt::formatGeneral(1234.5L), "1234.5");
    EXPECT_EQ(rt::formatXLiteral(1.73472347597681e-18L), "0.00000000000000000173472347597681");
    EXPECT_EQ(rt::formatFixed4(39.37007874L), "39.3701");
    EXPECT_EQ(rt::tryStrToFloat("1.5"), 1.5L);
    EXPECT_FALSE(rt::tryStrToFloat("1,5"));
    std::setlocale(LC_NUMERIC, previous.c_str());
    unsetenv("LOCPATH");
}

} // namespace
