#include "runtime/numformat.h"

#include "runtime/errors.h"
#include "runtime/numread.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <limits>

namespace {

struct FormatCase
{
    Extended value;
    const char *text;
};

void PrintTo(const FormatCase &c, std::ostream *os)
{
    *os << c.text;
}

// ---- General number format -------------------------------------------------------------

class GeneralFormat : public testing::TestWithParam<FormatCase>
{ };

TEST_P(GeneralFormat, WritesFifteenDigits)
{
    EXPECT_EQ(rt::formatGeneral(GetParam().value), GetParam().text);
}

const FormatCase generalCases[] = {
    {3, "3"},
    {-3, "-3"},
    {0.0L, "0"},
    {-0.0L, "0"},
    {0.1, "0.1"}, // the double 0.1
    {0.1L, "0.1"},
    {1.0L / 3, "0.333333333333333"},
    {-2.0L / 3, "-0.666666666666667"},
    {0x1p60L, "1.15292150460685E18"},
    {1e15L, "1E15"},
    {999999999999999.0L, "999999999999999"},
    {1e14L, "100000000000000"},
    {1234.5L, "1234.5"},
    {0.00123L, "0.00123"},
    {0.0001L, "0.0001"},
    {0.00015L, "0.00015"},
    {0.000099999L, "9.9999E-5"},
    {1e-5L, "1E-5"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 100000, "1E-5"},
    {123456789012345678.0L, "1.23456789012346E17"},
    {1e20L, "1E20"},
    {-1e20L, "-1E20"},
    {1.73472347597681e-18L, "1.73472347597681E-18"},
    // Exact ties at the 16th digit go away from zero.
    {100000000000000.5L, "100000000000001"},
    {-100000000000000.5L, "-100000000000001"},
    {100000000000001.5L, "100000000000002"},
    {0.5L, "0.5"},
    // Just below a tie stays down; the tie itself is only exact in extended.
    {std::nextafter(100000000000000.5L, 0.0L), "100000000000000"},
    // Rounding up carries into a new exponent, which may leave fixed notation.
    {999999999999999.5L, "1E15"},
    {999999999999999.4L, "999999999999999"},
    {9.9999999999999996e-5L, "0.0001"},
    {9.999999999999995e-5L, "9.99999999999999E-5"}, // a hair below the tie in extended
    {DBL_MAX, "1.79769313486232E308"},
    {DBL_MIN, "2.2250738585072E-308"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
    {LDBL_MAX, "1.18973149535723E4932"},
    {-LDBL_MAX, "-1.18973149535723E4932"},
    {std::numeric_limits<Extended>::denorm_min(), "3.64519953188247E-4951"},
    {std::numeric_limits<Extended>::infinity(), "INF"},
    {-std::numeric_limits<Extended>::infinity(), "INF"},
    {std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
    {-std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
};
INSTANTIATE_TEST_SUITE_P(Values, GeneralFormat, testing::ValuesIn(generalCases));

TEST(GeneralFormatSeparator, UsesTheGivenSeparatorOnly)
{
    EXPECT_EQ(rt::formatGeneral(1234.5L, ','), "1234,5");
    EXPECT_EQ(rt::formatGeneral(0.00015L, ','), "0,00015");
    EXPECT_EQ(rt::formatGeneral(0x1p60L, ','), "1,15292150460685E18");
    EXPECT_EQ(rt::formatGeneral(1e20L, ','), "1E20");
}

// Fewer digits, for what a person hears: rounded once, halves away from zero, in the general
// format's notations.
TEST(SignificantFormat, RoundsToTheDigitsAsked)
{
    const struct
    {
        Extended value;
        int digits;
        const char *text;
    } cases[] = {
        {0.0215982721382289L, 3, "0.0216"},
        {0.000466449092104496L, 3, "0.000466"},
        {1.4142135623730950488L, 6, "1.41421"},
        {-2, 6, "-2"},
        {0.0L, 3, "0"},
        {9.9996L, 4, "10"}, // the carry gives a new exponent
        {0.125L, 2, "0.13"}, // an exact half goes away from zero
        {-0.125L, 2, "-0.13"},
        {123456, 3, "123000"},
        {1.23456e20L, 3, "1.23E20"},
        {0.0000123456L, 3, "1.23E-5"},
        {1.0L / 3, 40, "0.333333333333333"}, // at most 15
        {1.0L / 3, 0, "0.3"}, // at least 1
        {std::numeric_limits<Extended>::infinity(), 3, "INF"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(rt::formatSignificant(c.value, c.digits), c.text) << c.text;
    EXPECT_EQ(rt::formatSignificant(1.41421356L, 3, ','), "1,41");
}

// The caller's rounding mode must not leak into the text, and must be back afterwards.
TEST(GeneralFormatEnvironment, IgnoresRoundingMode)
{
    std::fesetround(FE_UPWARD);
    EXPECT_EQ(rt::formatGeneral(1.0L / 3), "0.333333333333333");
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(FE_TONEAREST);
}

// A caller may run with overflow, invalid-operation and division-by-zero traps on; extreme
// and special values must go through every routine without setting one off.
TEST(FormatUnderTraps, ExtremeValuesRaiseNothing)
{
    feenableexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO);
    const Extended values[] = {LDBL_MAX, -LDBL_MAX, std::numeric_limits<Extended>::denorm_min(),
        std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN(),
        999999999999999.5L};
    for (const Extended v : values) {
        rt::formatGeneral(v);
        rt::formatXLiteral(v);
        rt::formatFixed4(v);
    }
    EXPECT_FALSE(rt::tryStrToFloat("1e99999"));
    EXPECT_EQ(rt::tryStrToFloat("1e-99999"), 0.0L);
    EXPECT_THROW(rt::roundToInt32(std::numeric_limits<Extended>::quiet_NaN()), EInvalidOp);
    EXPECT_THROW(rt::truncToInt32(-LDBL_MAX), EInvalidOp);
    fedisableexcept(FE_ALL_EXCEPT);
}

// ---- x literal ----------------------------------------------------------------------------

class XLiteral : public testing::TestWithParam<FormatCase>
{ };

TEST_P(XLiteral, ReadsBackWithoutSignedExponent)
{
    EXPECT_EQ(rt::formatXLiteral(GetParam().value), GetParam().text);
}

const FormatCase xLiteralCases[] = {
    {-10, "-10"},
    {-9.9L, "-9.9"},
    {0, "0"},
    {-0.0L, "0"},
    {0.0001L, "0.0001"},
    {1.73472347597681e-18L, "0.00000000000000000173472347597681"},
    {-1e-5L, "-0.00001"},
    {1.5e-7L, "0.00000015"},
    {1e15L, "1E15"},
    {1e20L, "1E20"},
    {123456.789L, "123456.789"},
};
INSTANTIATE_TEST_SUITE_P(Values, XLiteral, testing::ValuesIn(xLiteralCases));

// ---- Fixed four places ---------------------------------------------------------------------

class Fixed4Format : public testing::TestWithParam<FormatCase>
{ };

TEST_P(Fixed4Format, WritesFourPlaces)
{
    EXPECT_EQ(rt::formatFixed4(GetParam().value), GetParam().text);
}

const FormatCase fixed4Cases[] = {
    {0, "0.0000"},
    {-0.0L, "0.0000"},
    {1, "1.0000"},
    {100, "100.0000"},
    {39.370078740157480316L, "39.3701"},
    {0.00055L, "0.0006"},
    {6.21388181196793637e-6L, "0.0000"},
    {0.00005L, "0.0001"}, // a hair below 5E-5 in extended, but its 18 digits tie
    {0.000049999L, "0.0000"},
    {-0.00004L, "0.0000"}, // a negative result that rounds to zero has no sign
    {-0.00006L, "-0.0001"},
    {-12.5L, "-12.5000"},
    {1000635.37906137184115L, "1000635.3791"},
    {0.99995L, "1.0000"},
    {9.99995L, "10.0000"},
    {2.54e20L, "2.54E20"},
    {-2.54e20L, "-2.54E20"},
    {1e18L, "1E18"},
    {999999999999999999.0L, "999999999999999999.0000"},
    // The 18-digit rounding ties to even before the four places are written.
    {123456789012345678.5L, "123456789012345678.0000"},
    {123456789012345677.5L, "123456789012345678.0000"},
    {999999999999999999.5L, "1E18"},
    {1.5e300L, "1.5E300"},
};
INSTANTIATE_TEST_SUITE_P(Values, Fixed4Format, testing::ValuesIn(fixed4Cases));

} // namespace
