// The scanner as evaluations show it: which token a text begins with, where names and runs end,
// and what a numeric literal reads as.

#include "engine/tests/enginetest.h"

#include <cmath>
#include <string>

using namespace parser;
using enginetest::EngineTest;
using enginetest::FailureCase;
using enginetest::FailureTest;
using enginetest::sameBits;

namespace {

constexpr long double Pi = 3.14159265358979323846264338327950288L;

// A text evaluated after setup (evaluated first, when not empty), and its outcome.
struct ScanCase
{
    const char *setup;
    std::string text;
    long double value;
    bool valid;
};

void PrintTo(const ScanCase &c, std::ostream *os)
{
    *os << enginetest::printable(c.text);
}

class ScanTest : public EngineTest, public ::testing::WithParamInterface<ScanCase>
{ };

TEST_P(ScanTest, Evaluates)
{
    const ScanCase &c = GetParam();
    if (*c.setup != '\0') {
        eval(c.setup);
        ASSERT_TRUE(valid) << c.setup;
    }
    EXPECT_TRUE(sameBits(eval(c.text), c.value)) << c.text;
    EXPECT_EQ(valid, c.valid) << c.text;
}

// What the first token is: nothing to evaluate at the end of the text, at ';' or at another
// character; blanks before a token are skipped.
INSTANTIATE_TEST_SUITE_P(Tokens, ScanTest,
    ::testing::Values(ScanCase {"", "", 0, true}, ScanCase {"", " \t ", 0, true},
        ScanCase {"", "   3", 3, true}, ScanCase {"", ".5", 0.5L, true},
        ScanCase {"", ";rest", 0, true}, ScanCase {"", "#1", 0, true},
        ScanCase {"", "\\1", 0, true},
        ScanCase {"",
            "\xED\x95\x9C"
            "1",
            0, true},
        ScanCase {"", "(", 0, false}, ScanCase {"", " ^0", 1, true}, // 0^0 after no operand
        ScanCase {"", "Pi", Pi, true}, ScanCase {"", "e", std::exp(1.0L), true}));

// Where a name ends: at a delimiter (tab included, '(' and '.' not), with a trailing 0xFF left
// for the next token. A name that takes a '(' is a call; PI and E are constants; any other
// name is a variable.
INSTANTIATE_TEST_SUITE_P(Names, ScanTest,
    ::testing::Values(ScanCase {"PI2=5", "pi2", 5, true}, ScanCase {"E1=4", "e1", 4, true},
        ScanCase {"EXP=3", "exp", 3, true}, ScanCase {"EXP=3", "exp(2)", std::exp(2.0L), true},
        ScanCase {"x=3", "x(2)", 0, false}, ScanCase {"x1.5=2", "X1.5", 2, true},
        ScanCase {"sin=7", "sin (1)", 7, true}, ScanCase {"ab=4", "ab\tc", 4, true},
        ScanCase {"ab=4", "ab\t=1", 1, true}, ScanCase {"ab=2", "ab\xFF*3", 2, true},
        ScanCase {"ab=2", "ab\xFF=3", 2, true}, ScanCase {"", "pi *2", 2 * Pi, true},
        // A constant's name ends at the tab or 0xFF, but its run goes on: no built-in is named
        // "PI\t" or "E\xFF".
        ScanCase {"", "pi\t*2", 0, false}, ScanCase {"", "e\xFF", 0, false}));

// A literal is the whole run from its first digit or point up to a run stop (a tab does not
// stop it): digits [. digits] [E [sign] digits]. A sign right after the E of such a mantissa
// belongs to the literal when a digit follows it, and the literal goes on to the end of the
// run behind it. A run of any other shape reads as 0 and sets the error mark, which ends the
// evaluation there.
INSTANTIATE_TEST_SUITE_P(Literals, ScanTest,
    ::testing::Values(ScanCase {"", "5.", 5, true}, ScanCase {"", "2e3", 2000, true},
        ScanCase {"", "2E3*4", 8000, true}, ScanCase {"", "1E", 0, false},
        ScanCase {"", "2x", 0, false}, ScanCase {"", "2x+1", 0, false},
        ScanCase {"", "1.2.3", 0, false}, ScanCase {"", "1.2.3*2+1", 0, false},
        ScanCase {"", "3,5", 0, false}, ScanCase {"", "2\t+3", 0, false},
        ScanCase {"", "2e1;9", 20, true}, ScanCase {"", "2e1\\9", 20, true},
        ScanCase {"", "1$", 0, false}, ScanCase {"", ".", 0, true}, ScanCase {"", "007", 7, true},
        ScanCase {"", "0.1", 0.1L, true}, ScanCase {"", "1.5e0", 1.5L, true},
        ScanCase {"", "1e400", 1e400L, true}, ScanCase {"", "0e99999999999999999999", 0, true},
        ScanCase {"", "3.14159265358979323846264338327950288", Pi, true},
        ScanCase {"", "1234567890123456789.5", 1234567890123456789.5L, true},
        ScanCase {"", "123456789012345678901234567890", 123456789012345678901234567890.0L, true},
        ScanCase {"", "18446744073709551617", 18446744073709551617.0L, true},
        ScanCase {"", "0.000000000000000000000000000001", 1e-30L, true},
        ScanCase {"", "1" + std::string(30, '0') + "e4900", 1e4930L, true},
        // Below the range: subnormal, then 0, silently.
        ScanCase {"", "0." + std::string(4949, '0') + "1", 1e-4950L, true},
        ScanCase {"", "0." + std::string(6000, '0') + "1", 0, true}));

// The sign of an exponent: taken right after the E of a mantissa when a digit follows it;
// otherwise it ends the run as ever, behind an E without digits (invalid).
INSTANTIATE_TEST_SUITE_P(SignedExponents, ScanTest,
    ::testing::Values(ScanCase {"", "1E-5", 1e-5L, true}, ScanCase {"", "2.5E-6", 2.5e-6L, true},
        ScanCase {"", "1e+3", 1000, true}, ScanCase {"", ".5e-1", 0.05L, true},
        ScanCase {"", "5.E-3", 0.005L, true}, ScanCase {"", "6.9E-16*1E16", 6.9L, true},
        ScanCase {"", "1E-5*2", 2e-5L, true}, ScanCase {"", "1E5-3", 99997, true},
        ScanCase {"", "1e-400", 1e-400L, true},
        ScanCase {"", "1E-" + std::string(30, '9'), 0, true},
        ScanCase {"", "0." + std::string(40, '0') + "1E+4970", 1e4929L, true},
        ScanCase {"", "1E-5X", 0, false}, ScanCase {"", "1E-5.5", 0, false},
        ScanCase {"", "1E+5E-3", 0, false}, ScanCase {"x=4", "2E-x", 0, false},
        ScanCase {"", "1E-", 0, false}, ScanCase {"", "1E--5", 0, false},
        ScanCase {"", "1E -5", 0, false}, ScanCase {"", "1.2.3E-5", 0, false},
        ScanCase {"", "1x2E-5", 0, false}, ScanCase {"", "1E5E-3", 0, false}));

INSTANTIATE_TEST_SUITE_P(LiteralsBeyondTheRange, FailureTest,
    ::testing::Values(FailureCase {"1e4933", "EOverflow"},
        FailureCase {"2e99999999999999999999", "EOverflow"},
        FailureCase {"99999999999e4922", "EOverflow"}, FailureCase {"sqr(1e4933)", "EOverflow"},
        FailureCase {"1e+4933", "EOverflow"}));

// Only the last 0xFF of a name is left behind: x followed by two is the name X and 0xFF.
TEST_F(EngineTest, NameKeepsAllButItsLastFF)
{
    FindVariable("X\xFF").Value = 7;
    EXPECT_TRUE(sameBits(eval("x\xFF\xFF"), 7));
    EXPECT_TRUE(valid);
}

} // namespace
