#include "engine/tests/enginetest.h"

#include <string>

using namespace parser;
using enginetest::sameBits;

namespace {

struct ScanCase
{
    const char *text;
    TTokenKind kind;
    std::size_t pos; // ExprPos after the scan
    const char *name; // LastName, for names
};

void PrintTo(const ScanCase &c, std::ostream *os)
{
    *os << enginetest::printable(c.text);
}

class ScanTest : public ::testing::TestWithParam<ScanCase>
{ };

TEST_P(ScanTest, ClassifiesTokenWithoutConsumingIt)
{
    const ScanCase &c = GetParam();
    StartScan(c.text);
    EXPECT_EQ(Scan(), c.kind);
    EXPECT_EQ(ExprPos(), c.pos);
    if (c.name) {
        EXPECT_EQ(LastName(), c.name);
    }
}

INSTANTIATE_TEST_SUITE_P(Tokens, ScanTest,
    ::testing::Values(ScanCase {"", tkOther, 1, nullptr}, ScanCase {" \t ", tkOther, 4, nullptr},
        ScanCase {"   3", tkNumber, 4, nullptr}, ScanCase {".5", tkNumber, 1, nullptr},
        ScanCase {"Pi", tkFunction, 1, "PI"}, ScanCase {"PI2", tkVariable, 1, "PI2"},
        ScanCase {"e", tkFunction, 1, "E"}, ScanCase {"E1", tkVariable, 1, "E1"},
        ScanCase {"EXP", tkVariable, 1, "EXP"}, ScanCase {"exp(2)", tkFunction, 1, "EXP(2"},
        ScanCase {"sin(x)+1", tkFunction, 1, "SIN(X"}, ScanCase {"sin (x)", tkVariable, 1, "SIN"},
        ScanCase {"x1.5", tkVariable, 1, "X1.5"}, ScanCase {"ab\tc", tkVariable, 1, "AB"},
        ScanCase {"#", tkOther, 1, nullptr}, ScanCase {"\\", tkOther, 1, nullptr},
        ScanCase {"\xED\x95\x9C", tkOther, 1, nullptr}, ScanCase {";rest", tkSemicolon, 1, nullptr},
        ScanCase {"(", tkOperator, 1, nullptr}, ScanCase {" ^", tkOperator, 2, nullptr}));

TEST(Scanner, NameEndStandsBehindTheName)
{
    StartScan("  abc*2");
    ASSERT_EQ(Scan(), tkVariable);
    EXPECT_EQ(ExprPos(), 3u);
    EXPECT_EQ(NameEnd(), 6u);
    StartScan("log(2.5)");
    ASSERT_EQ(Scan(), tkFunction);
    EXPECT_EQ(NameEnd(), 8u);
    EXPECT_EQ(LastName(), "LOG(2.5");
}

// A trailing 0xFF is left for the next token, unless it is the whole name.
TEST(Scanner, ReadNameLeavesTrailingFFBehind)
{
    const std::string text = "ab\xFF+\xFF x\xFF\xFF";
    StartScan(text);
    std::size_t pos = 1;
    EXPECT_EQ(ReadName(pos), "AB");
    EXPECT_EQ(pos, 3u);
    pos = 5;
    EXPECT_EQ(ReadName(pos), "\xFF");
    EXPECT_EQ(pos, 6u);
    EXPECT_EQ(ReadName(pos), "X\xFF");
    EXPECT_EQ(pos, 9u);
    // "E" followed by 0xFF is the constant E, the 0xFF being another token.
    StartScan("e\xFF");
    EXPECT_EQ(Scan(), tkFunction);
    EXPECT_EQ(NameEnd(), 2u);
}

TEST(Scanner, ReadRunStopsAtRunStopCharsOnly)
{
    StartScan("sin(x)");
    EXPECT_EQ(ReadRun(), "SIN");
    EXPECT_EQ(ExprPos(), 4u);
    StartScan("ab\tc;d");
    EXPECT_EQ(ReadRun(), "AB\tC");
    EXPECT_EQ(ExprPos(), 5u);
    StartScan("+");
    EXPECT_EQ(ReadRun(), "");
    EXPECT_EQ(ExprPos(), 1u);
}

struct NumberCase
{
    std::string text;
    long double value;
    std::size_t pos; // ExprPos behind the run
};

void PrintTo(const NumberCase &c, std::ostream *os)
{
    *os << enginetest::printable(c.text);
}

class ReadNumberTest : public ::testing::TestWithParam<NumberCase>
{ };

TEST_P(ReadNumberTest, ReadsTheRunAsOneLiteral)
{
    const NumberCase &c = GetParam();
    StartScan(c.text);
    EXPECT_TRUE(sameBits(ReadNumber(), c.value)) << c.text;
    EXPECT_EQ(ExprPos(), c.pos) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Literals, ReadNumberTest,
    ::testing::Values(NumberCase {".5", 0.5L, 3}, NumberCase {"5.", 5, 3},
        NumberCase {"2e3", 2000, 4}, NumberCase {"2E3*4", 2000, 4}, NumberCase {"1E", 0, 3},
        NumberCase {"1E-5", 0, 3}, NumberCase {"2x", 0, 3}, NumberCase {"1.2.3", 0, 6},
        NumberCase {"3,5", 0, 4}, NumberCase {"2\t+3", 0, 3}, NumberCase {"1$", 0, 3},
        NumberCase {".", 0, 2}, NumberCase {"007", 7, 4},
        // Correctly rounded to the nearest extended, whatever the path the digits take.
        NumberCase {"0.1", 0.1L, 4},
        NumberCase {"123456789012345678901234567890", 123456789012345678901234567890.0L, 31},
        NumberCase {"18446744073709551617", 18446744073709551617.0L, 21},
        NumberCase {"1e400", 1e400L, 6}, NumberCase {"1.5e0", 1.5L, 6},
        NumberCase {"0.000000000000000000000000000001", 1e-30L, 33},
        NumberCase {"1" + std::string(30, '0') + "e4900", 1e4930L, 37},
        // Below the range: subnormal, then 0, silently.
        NumberCase {"0." + std::string(4949, '0') + "1", 1e-4950L, 4953},
        NumberCase {"0." + std::string(6000, '0') + "1", 0, 6004}));

TEST(Scanner, PiLiteralIsCorrectlyRounded)
{
    StartScan("3.14159265358979323846264338327950288");
    EXPECT_TRUE(sameBits(ReadNumber(), 3.14159265358979323846264338327950288L));
}

TEST(Scanner, LiteralBeyondTheRangeOverflows)
{
    for (const char *text : {"1e4933", "2e99999999999999999999", "99999999999e4922"}) {
        StartScan(text);
        EXPECT_THROW(ReadNumber(), EOverflow) << text;
    }
    StartScan("0e99999999999999999999");
    EXPECT_TRUE(sameBits(ReadNumber(), 0));
}

TEST(Scanner, SetErrorMarksKindAndKeepsPosition)
{
    StartScan("  7");
    TTokenKind kind = Scan();
    SetError(kind);
    EXPECT_EQ(kind, tkError);
    EXPECT_EQ(ExprPos(), 3u);
}

} // namespace
