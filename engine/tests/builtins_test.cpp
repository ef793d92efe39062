/*
 * Checks the engine's built-in functions and constants through Evaluate, mostly as tables of
 * cases. Each case gives a text, the value it should yield, whether the error mark stays clear,
 * and a tolerance in ulps. The EngineTest fixture resets the engine around every test, so the
 * random sequence always starts from the same seed. The file also adds its own failure table to
 * the shared FailureTest.
 */
#include "engine/tests/enginetest.h"

using namespace parser;
using enginetest::EngineTest;
using enginetest::FailureCase;
using enginetest::FailureTest;
using enginetest::near;
using enginetest::sameBits;

namespace {

// Written with more digits than an extended value holds, so the literal rounds to the nearest
// extended value and "pi" can be compared bit for bit.
constexpr long double Pi = 3.14159265358979323846264338327950288L;

struct Case
{
    const char *text;
    long double value;
    bool valid;
    // With 0, sameBits is used, which also tells -0 from +0; the case "arccos(-1)" depends on
    // this.
    int ulps; // 0: exact bits
};

// gtest calls this to name a parameter in its output; printable keeps the first 40 characters and
// turns the rest into '_'.
void PrintTo(const Case &c, std::ostream *os)
{
    *os << enginetest::printable(c.text);
}

class BuiltinTest : public EngineTest, public ::testing::WithParamInterface<Case>
{ };

TEST_P(BuiltinTest, Evaluates)
{
    const Case &c = GetParam();
    // eval clears valid first, so the check below sees only what Evaluate wrote.
    const long double value = eval(c.text);
    if (c.ulps == 0) {
        EXPECT_TRUE(sameBits(value, c.value)) << c.text;
    } else {
        EXPECT_TRUE(near(value, c.value, c.ulps)) << c.text;
    }
    EXPECT_EQ(valid, c.valid) << c.text;
}

// Inverse trigonometric results are in degrees (arcsin(0.5) is 30) and rad converts degrees to
// radians. round sends halves to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
INSTANTIATE_TEST_SUITE_P(Functions, BuiltinTest,
    ::testing::Values(Case {"sin(rad(30))", 0.5L, true, 2}, Case {"2*sin(rad(30))", 1, true, 2},
        Case {"arcsin(0.5)", 30, true, 4}, Case {"arccos(0.5)", 60, true, 4},
        Case {"arctan(1)", 45, true, 2}, Case {"arccos(-0.5)", -60, true, 4},
        Case {"arccos(-1)", -0.0L, true, 0}, Case {"ABS(-2.5)", 2.5L, true, 0},
        Case {"cos(0)", 1, true, 0}, Case {"exp(0)", 1, true, 0}, Case {"log(100)", 2, true, 1},
        Case {"log2(8)", 3, true, 1}, Case {"ln(1)", 0, true, 0}, Case {"sqr(-3)", 9, true, 0},
        Case {"sqrt(2.25)", 1.5L, true, 0}, Case {"sqrt(-0)", -0.0L, true, 0},
        Case {"trunc(-2.7)", -2, true, 0}, Case {"trunc(2.7)", 2, true, 0},
        Case {"round(2.5)", 2, true, 0}, Case {"round(3.5)", 4, true, 0},
        Case {"round(-2.5)", -2, true, 0}, Case {"round(-2147483648.5)", -2147483648.0L, true, 0},
        Case {"exp(-1e5)", 0, true, 0}, Case {"rad(180)", Pi, true, 1},
        // Beyond 2^63 the sine and cosine give 0.
        Case {"sin(1e19)", 0, true, 0}, Case {"cos(-1e19)", 0, true, 0},
        Case {"tan(0)", 0, true, 0}, Case {"tan(1)", std::tan(1.0L), true, 2}));

// Constant names ignore case. "PI(2)" still gives Pi with the mark clear, and "PI=3" assigns
// nothing.
INSTANTIATE_TEST_SUITE_P(Constants, BuiltinTest,
    ::testing::Values(Case {"pi", Pi, true, 0}, Case {"Pi", Pi, true, 0}, Case {"PI", Pi, true, 0},
        Case {"e", 2.71828182845904523536028747135266250L, true, 1}, Case {"PI(2)", Pi, true, 0},
        Case {"PI=3", Pi, true, 0}, Case {"2*e", 2 * std::exp(1.0L), true, 1}));

// Domain errors keep the argument in the slot; unknown names and missing parentheses keep the
// slot (0 when fresh) or apply the function to what the argument left.
INSTANTIATE_TEST_SUITE_P(ErrorMark, BuiltinTest,
    ::testing::Values(Case {"arccos(0)", 0, false, 0}, Case {"arccos(1)", 1, false, 0},
        Case {"arcsin(1)", 1, false, 0}, Case {"arcsin(-1)", -1, false, 0},
        Case {"cotan(0)", 0, false, 0}, Case {"ln(0)", 0, false, 0}, Case {"ln(-5)", -5, false, 0},
        Case {"log(-1)", -1, false, 0}, Case {"log2(0)", 0, false, 0},
        Case {"log10(100)", 0, false, 0}, Case {"sinh(1)", 0, false, 0},
        Case {"foo(1)", 0, false, 0}, Case {"x(2)", 0, false, 0}, Case {"3+zz(1)", 3, false, 0},
        Case {"sin(1", std::sin(1.0L), false, 1}, Case {"sin(1/0)", std::sin(1.0L), false, 1},
        Case {"abs(2 3)", 2, false, 0}, Case {"sin (1)", 0, true, 0}));

// Each random(100) moves the seed one step through a fixed sequence that starts again after
// ResetEngine.
TEST_F(EngineTest, RandomFollowsTheFixedSequence)
{
    // Failed candidates ("SIN", "SQR", "RANDOM", "ROUND") must not advance the seed.
    EXPECT_TRUE(sameBits(eval("sqrt(4)+round(2.5)+rad(0)"), 4));
    for (long double expected : {0, 3, 86, 20, 27})
        EXPECT_TRUE(sameBits(eval("random(100)"), expected));
    EXPECT_TRUE(sameBits(eval("random(0)"), 0));
    ResetEngine();
    // The value 0 is the first number of the sequence, and RANDOM(100) then gives the second (3).
    // So 100.9 draws like 100, and the name ignores case.
    EXPECT_TRUE(sameBits(eval("random(100.9)"), 0));
    EXPECT_TRUE(sameBits(eval("RANDOM(100)"), 3));
    // A negative n reads the product's upper half as signed.
    ResetEngine();
    EXPECT_TRUE(sameBits(eval("random(-1)"), 0));
    EXPECT_TRUE(sameBits(eval("random(-1)"), 134775813));
}

TEST_F(EngineTest, ArgumentIsAFullStatement)
{
    EXPECT_TRUE(near(eval("sin(x=1)"), std::sin(1.0L), 1));
    EXPECT_TRUE(sameBits(FindVariable("X").Value, 1));
    // With a space before '(', the name is read as the variable SQRT, whose value is 0. The rest
    // of the text is not read, so X is not assigned and the mark stays clear.
    EXPECT_TRUE(sameBits(eval("sqrt (x=4)"), 0)); // the variable SQRT
    EXPECT_TRUE(valid);
}

// When ')' is missing or misplaced, the function is still applied to what the argument gave, and
// the mark is set: "sqr(3 4)" gives 9 and "sqr(2" gives 4.
TEST_F(EngineTest, ArgumentThatBeginsWithAnOperand)
{
    eval("x=3");
    struct ArgumentCase
    {
        const char *text;
        long double value;
        bool valid;
    };
    // A lone operand, one with more behind it, and one whose ')' is missing or misplaced.
    for (const ArgumentCase &c :
        {ArgumentCase {"sqr( 3 )", 9, true}, ArgumentCase {"sqr( x )", 9, true},
            ArgumentCase {"sqr(2 + 1)", 9, true}, ArgumentCase {"sqr(x * 2)", 36, true},
            ArgumentCase {"sqr(2^3)", 64, true}, ArgumentCase {"sqr(3 4)", 9, false},
            ArgumentCase {"sqr(x", 9, false}, ArgumentCase {"sqr(2", 4, false}}) {
        EXPECT_TRUE(sameBits(eval(c.text), c.value)) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
}

// trunc, round and random take only arguments in the 32-bit signed range: "trunc(2147483647.9)"
// passes, "trunc(3e9)" raises EInvalidOp. An empty class name means no failure.
INSTANTIATE_TEST_SUITE_P(BuiltinFailures, FailureTest,
    ::testing::Values(FailureCase {"arccos(-2)", "EInvalidOp"},
        FailureCase {"sqrt(-1)", "EInvalidOp"}, FailureCase {"trunc(3e9)", "EInvalidOp"},
        FailureCase {"trunc(-2147483649)", "EInvalidOp"},
        FailureCase {"round(2147483647.5)", "EInvalidOp"},
        FailureCase {"random(2147483648)", "EInvalidOp"}, FailureCase {"exp(1e5)", "EOverflow"},
        FailureCase {"sqr(1e3000)", "EOverflow"}, FailureCase {"arccos(-1e3000)", "EOverflow"},
        FailureCase {"cotan(1/1e4940)", "EOverflow"}, FailureCase {"trunc(2147483647.9)", ""},
        FailureCase {"round(-2147483648.5)", ""}));

} // namespace
