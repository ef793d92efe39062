/*
 * Tests reading floating-point and integer values from text, trimming, folding text onto one line,
 * and converting to 32-bit integers. Most groups are table-driven: a case array goes through
 * INSTANTIATE_TEST_SUITE_P, and one TEST_P checks each entry. For floats, the optional-returning
 * tryStrToFloat and the throwing strToFloat must agree. Results are compared bit for bit, so a
 * negative zero counts as different from zero. Error tests compare the exception's whole message
 * text.
 */
#include "runtime/numread.h"

#include "runtime/errors.h"
#include "testing/extendedbits.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

// Reading is exact: values are compared by their bits (sign of zero included).
using testsupport::sameBits;

// ---- Number reading -------------------------------------------------------------------

struct FloatCase
{
    // value is compared only when isNumber holds; refused texts carry 0.
    const char *text;
    bool isNumber;
    Extended value;
};

// Lets gtest print the case as quoted text, so blanks at either end show in a failure's name.
void PrintTo(const FloatCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class FloatReading : public testing::TestWithParam<FloatCase>
{ };

TEST_P(FloatReading, ReadsOrRefuses)
{
    const FloatCase &c = GetParam();
    const std::optional<Extended> value = rt::tryStrToFloat(c.text);
    // ASSERT rather than EXPECT, so an empty optional is never dereferenced below.
    ASSERT_EQ(value.has_value(), c.isNumber);
    if (c.isNumber) {
        // Bit comparison is what makes "-0" and "-1e-5000" prove a negative zero rather than
        // merely equal 0.
        EXPECT_TRUE(sameBits(*value, c.value)) << *value;
        // The throwing form must yield the very same bits as the optional form.
        EXPECT_TRUE(sameBits(rt::strToFloat(c.text), c.value));
    } else {
        // A text refused by tryStrToFloat must make strToFloat throw EConvertError, not return a
        // value.
        EXPECT_THROW(rt::strToFloat(c.text), EConvertError);
    }
}

// Spaces around a number are accepted, but a tab or line break at either end is refused. Overflow
// refuses the text, while underflow rounds to a signed zero or to the nearest subnormal. Words,
// hex and digit grouping are refused.
const FloatCase floatCases[] = {
    {" 12.5 ", true, 12.5L},
    {"1e3", true, 1000},
    {"1E+3", true, 1000},
    {"25e-1", true, 2.5L},
    {"-2", true, -2},
    {"+.5", true, 0.5L},
    {"5.", true, 5},
    {"-0", true, -0.0L},
    {"007", true, 7},
    {".", true, 0}, // the separator alone is a number: zero
    {"-.e5", true, -0.0L},
    {"0.1", true, 0.1L}, // correctly rounded to extended, not via double
    {"3.14159265358979323846264338327950288", true, 3.14159265358979323846264338327950288L},
    {"1.18973149535723176502e4932", true, std::numeric_limits<Extended>::max()},
    {"1e-4950", true, 1e-4950L}, // subnormal
    {"2e-4951", true, 0x1p-16445L}, // nearer the smallest subnormal than zero
    {"1.5e-4951", true, 0},
    {"1e-5000", true, 0},
    {"-1e-5000", true, -0.0L},
    {"1E5000", false, 0},
    {"-1.2e4933", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"1,5", false, 0},
    {"1 000", false, 0},
    {"12.5x", false, 0},
    {"abc", false, 0},
    {"1\t", false, 0},
    {"\t1", false, 0},
    {"1e", false, 0},
    {"1e+", false, 0},
    {"e5", false, 0},
    {"+", false, 0},
    {"--1", false, 0},
    {"+-1", false, 0},
    {"1.2.3", false, 0},
    {"1e5.5", false, 0},
    {"inf", false, 0},
    {"nan", false, 0},
    {"0x10", false, 0},
    {"1\n", false, 0},
};
INSTANTIATE_TEST_SUITE_P(Texts, FloatReading, testing::ValuesIn(floatCases));

TEST(FloatReadingSeparator, TakesTheGivenSeparatorInsteadOfThePoint)
{
    // With ',' given, the point stops being a separator, so "1.5" is refused.
    EXPECT_EQ(rt::tryStrToFloat("1,5", ','), 1.5L);
    EXPECT_EQ(rt::tryStrToFloat("-1,5e2", ','), -150);
    EXPECT_FALSE(rt::tryStrToFloat("1.5", ','));
}

TEST(FloatReadingError, NamesTheUntrimmedText)
{
    // The message quotes the text as passed in, surrounding blanks kept, even though the number
    // itself was read trimmed.
    try {
        rt::strToFloat(" 12x ");
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "' 12x ' is not a valid floating point value");
    }
}

// Reading must neither trip an overflow trap the program enabled nor leave flags behind.
TEST(FloatReadingEnvironment, LeavesTheFloatingPointStateAlone)
{
    // Flags are cleared first so the check below sees only what these two reads raised; an
    // overflowing text must come back empty without leaving the overflow flag set.
    std::feclearexcept(FE_ALL_EXCEPT);
    EXPECT_FALSE(rt::tryStrToFloat("1e6000"));
    EXPECT_EQ(rt::tryStrToFloat("0.1"), 0.1L);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

// ---- Integer reading --------------------------------------------------------------------

struct IntCase
{
    const char *text;
    bool isInteger;
    std::int32_t value;
};

void PrintTo(const IntCase &c, std::ostream *os)
{
    *os << '"' << c.text << '"';
}

class IntReading : public testing::TestWithParam<IntCase>
{ };

TEST_P(IntReading, ReadsOrRefuses)
{
    const IntCase &c = GetParam();
    // value is checked only for accepted texts; refused ones must throw EConvertError.
    if (c.isInteger)
        EXPECT_EQ(rt::strToInt(c.text), c.value);
    else
        EXPECT_THROW(rt::strToInt(c.text), EConvertError);
}

// "$" introduces hex digits, which may fill all 32 bits and wrap as two's complement ("$FFFFFFFF"
// gives -1). Decimal text must fit the signed range. A leading blank is accepted but a trailing
// one is not. Extra leading zeros never count toward the limit.
const IntCase intCases[] = {
    {"65280", true, 65280},
    {"16777215", true, 16777215},
    {"  42", true, 42},
    {"+7", true, 7},
    {"-1", true, -1},
    {"0007", true, 7},
    {"2147483647", true, 2147483647},
    {"-2147483648", true, -2147483647 - 1},
    {"$10", true, 16},
    {"-$10", true, -16},
    {"$ff", true, 255},
    {"$FFFFFFFF", true, -1},
    {"$80000000", true, -2147483647 - 1},
    {"$000000000001", true, 1},
    {"2147483648", false, 0},
    {"-2147483649", false, 0},
    {"99999999999999999999", false, 0},
    {"$100000000", false, 0},
    {"", false, 0},
    {" ", false, 0},
    {"-", false, 0},
    {"$", false, 0},
    {"-$", false, 0},
    {"12 ", false, 0},
    {"\t12", false, 0},
    {"1.0", false, 0},
    {"1e3", false, 0},
    {"$1G", false, 0},
    {"0x10", false, 0},
    {"- 5", false, 0},
    {"$-5", false, 0},
};
INSTANTIATE_TEST_SUITE_P(Texts, IntReading, testing::ValuesIn(intCases));

TEST(IntReadingError, NamesTheText)
{
    try {
        rt::strToInt("12 ");
        FAIL() << "no exception";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'12 ' is not a valid integer value");
    }
}

// ---- Trimming -------------------------------------------------------------------------------

TEST(Trim, RemovesControlCharactersAndBlanksAtBothEndsOnly)
{
    // Bytes up to and including blank are stripped from both ends only; 0x7F and bytes from 0x80
    // stay, and so does anything inside.
    EXPECT_EQ(rt::trim("  1+2 \t\r\n"), "1+2");
    EXPECT_EQ(rt::trim(std::string_view("\0\x01 a b\x1f", 7)), "a b");
    EXPECT_EQ(rt::trim(" \t "), "");
    EXPECT_EQ(rt::trim(""), "");
    EXPECT_EQ(rt::trim("\x7f"), "\x7f");
    EXPECT_EQ(rt::trim(" 주석 "), "주석"); // UTF-8 bytes at or above 0x80 stay
}

TEST(OnOneLine, LineBreaksAndTabsBecomeOneSpaceEach)
{
    // Each CR, LF and tab becomes its own space, so "\r\n" gives two spaces. Other control bytes
    // such as NUL, 0x1F and vertical tab pass through.
    const std::pair<std::string, std::string> cases[]
        = {{"x\t255\r\nsin(x)", "x 255 sin(x)"}, {"a\rb\nc", "a b c"}, {"a\n\rb", "a  b"},
            {"\r\n\r\n", "  "}, {"\r", " "}, {"주석\t1", "주석 1"},
            {std::string("a\0\x1f\vb", 5), std::string("a\0\x1f\vb", 5)}, {"", ""}};
    for (const auto &[text, line] : cases)
        EXPECT_EQ(rt::onOneLine(text), line) << text;
}

// ---- Conversions to 32-bit integers --------------------------------------------------------

struct RoundCase
{
    Extended value;
    bool valid;
    std::int32_t result;
};

void PrintTo(const RoundCase &c, std::ostream *os)
{
    *os << static_cast<double>(c.value);
}

class RoundToInt : public testing::TestWithParam<RoundCase>
{ };

TEST_P(RoundToInt, HalvesGoToEven)
{
    const RoundCase &c = GetParam();
    if (c.valid)
        EXPECT_EQ(rt::roundToInt32(c.value), c.result);
    else
        EXPECT_THROW(rt::roundToInt32(c.value), EInvalidOp);
}

// Halves go to even: 102.5 gives 102 and -103.5 gives -104. At the edges, 2147483647.5 would round
// to 2^31 and is refused, while -2147483648.5 rounds to even -2^31, which fits.
const RoundCase roundCases[] = {
    {225.5L, true, 226},
    {102.5L, true, 102},
    {-102.5L, true, -102},
    {-103.5L, true, -104},
    {0.5L, true, 0},
    {-0.5L, true, 0},
    {1.5L, true, 2},
    {std::nextafter(2.5L, 0.0L), true, 2},
    {std::nextafter(2.5L, 3.0L), true, 3},
    {2.5L, true, 2},
    {-2.6L, true, -3},
    {0x1.fffffffffffffffep-2L, true, 0}, // just below one half
    {2147483647.4L, true, 2147483647},
    {2147483647.5L, false, 0},
    {2147483646.5L, true, 2147483646},
    {-2147483648.5L, true, -2147483647 - 1},
    {-2147483648.6L, false, 0},
    {1e300L, false, 0},
    {std::numeric_limits<Extended>::infinity(), false, 0},
    {-std::numeric_limits<Extended>::infinity(), false, 0},
    {std::numeric_limits<Extended>::quiet_NaN(), false, 0},
};
INSTANTIATE_TEST_SUITE_P(Values, RoundToInt, testing::ValuesIn(roundCases));

class TruncToInt : public testing::TestWithParam<RoundCase>
{ };

TEST_P(TruncToInt, DropsTheFraction)
{
    const RoundCase &c = GetParam();
    if (c.valid)
        EXPECT_EQ(rt::truncToInt32(c.value), c.result);
    else
        EXPECT_THROW(rt::truncToInt32(c.value), EInvalidOp);
}

// Truncation is toward zero, so -2147483648.9 gives -2^31 and fits, while 2147483648.0 and
// -2147483649.0 are one step outside the range and are refused.
const RoundCase truncCases[] = {
    {2.9L, true, 2},
    {-2.9L, true, -2},
    {-0.5L, true, 0},
    {2147483647.9L, true, 2147483647},
    {2147483648.0L, false, 0},
    {-2147483648.9L, true, -2147483647 - 1},
    {-2147483649.0L, false, 0},
    {std::numeric_limits<Extended>::infinity(), false, 0},
    {std::numeric_limits<Extended>::quiet_NaN(), false, 0},
};
INSTANTIATE_TEST_SUITE_P(Values, TruncToInt, testing::ValuesIn(truncCases));

} // namespace
