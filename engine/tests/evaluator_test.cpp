/*
 * Checks the grammar and arithmetic of Evaluate. Tables of texts give the exact bits of the value
 * and the state of the error mark. Fixture tests cover variables, signed powers, very long texts
 * and the nesting limit. The file also defines FailureTest's Raises, which other test files
 * instantiate with their own tables.
 */
#include "engine/tests/enginetest.h"

#include <string>

using namespace parser;
using enginetest::EngineTest;
using enginetest::FailureCase;
using enginetest::failureOf;
using enginetest::FailureTest;
using enginetest::near;
using enginetest::sameBits;

namespace {

// This Case has no tolerance: every expected value here is compared bit for bit.
struct Case
{
    const char *text;
    long double value;
    bool valid;
};

void PrintTo(const Case &c, std::ostream *os)
{
    *os << enginetest::printable(c.text);
}

class EvaluateTest : public EngineTest, public ::testing::WithParamInterface<Case>
{ };

TEST_P(EvaluateTest, GivesValueAndValidity)
{
    const Case &c = GetParam();
    // sameBits also tells -0 from +0, so cases such as "-" and "-0" must give -0.
    EXPECT_TRUE(sameBits(eval(c.text), c.value)) << c.text;
    EXPECT_EQ(valid, c.valid) << c.text;
}

// An empty text, only blanks, or a leading ';' or '#' gives 0 with the mark clear. Reading stops
// at an operand that follows a space ("3 4" gives 3) or a stray ')'. A unary minus binds tighter
// than '^' ("-2^2" gives 4), and '^' groups to the right (2^9 = 512).
INSTANTIATE_TEST_SUITE_P(Grammar, EvaluateTest,
    ::testing::Values(Case {"", 0, true}, Case {" \t ", 0, true}, Case {";note", 0, true},
        Case {"#1", 0, true}, Case {"1+2 ;note", 3, true}, Case {"3 4", 3, true},
        Case {"2(3)", 2, true}, Case {"1+2)", 3, true}, Case {"2x", 0, false},
        Case {"2 x", 2, true}, Case {"-2^2", 4, true}, Case {"2^-2", 0.25L, true},
        Case {"2^3^2", 512, true}, Case {"2*-3", -6, true}, Case {"(-3)", -3, true},
        Case {"--3", -3, true}, Case {"2--3", 5, true}, Case {"-", -0.0L, true},
        Case {"-0", -0.0L, true}, Case {"*2", 0, true}, Case {"1E-5", 1e-5L, true},
        Case {"1e-400", 1e-400L, true}, Case {"(2", 2, false}, Case {"2)", 2, true},
        Case {"1=2", 1, true}, Case {"(1=2)", 1, false}, Case {"1 + 2 * 3 - 4 / 8", 6.5L, true},
        Case {"10 - 2 - 3", 5, true}, Case {"2*3^2", 18, true}, Case {"  ( 1 + 2 ) * 3 ", 9, true},
        Case {"1+\t2", 3, true}, Case {"2E-x", 0, false}));

// Both operands are truncated and the result takes the left operand's sign: "7.9%2.9" is 7%2 = 1,
// and "-7%3" is -1. Only a right operand of exactly 0 sets the mark. "5%0.5" truncates to 0 and
// raises EDivByZero instead (see ArithmeticFailures).
INSTANTIATE_TEST_SUITE_P(Remainder, EvaluateTest,
    ::testing::Values(Case {"7%3", 1, true}, Case {"-7%3", -1, true}, Case {"7%-3", 1, true},
        Case {"7.9%2.9", 1, true}, Case {"-6%3", 0, true}, Case {"5%0", 5, false},
        Case {"5%-0", 5, false}, Case {"-2147483648 % 1", 0, true}));

// The error mark never replaces the value: the slot holds what was computed up to it.
INSTANTIATE_TEST_SUITE_P(ErrorMark, EvaluateTest,
    ::testing::Values(Case {"1/0", 1, false}, Case {"1/0*2", 1, false}, Case {"1/(0", 1, false},
        Case {"1/(4", 0.25L, false}, Case {"1+", 1, false}, Case {"1+ ", 1, true},
        Case {"2*", 2, false}, Case {"2* ", 0, true}, Case {"2^", 1, true}, Case {"1+(2", 3, false},
        Case {"1+(2+3", 6, false}, Case {"(1/0)+5", 1, false}));

// An invalid literal sets the error mark with 0 in its slot, wherever it stands; what came
// before it is applied, nothing after it.
INSTANTIATE_TEST_SUITE_P(InvalidLiteral, EvaluateTest,
    ::testing::Values(Case {"3+2x", 3, false}, Case {"3+2x*5", 3, false},
        Case {"-2x", -0.0L, false}, Case {"2*3,5", 0, false}, Case {"2^1.2.3", 1, false},
        Case {"sqrt(2x)", 0, false}, Case {"(2x)+1", 0, false}, Case {"1E-5X+1", 0, false},
        Case {"2x=3", 0, false}, Case {"1+2x;note", 1, false}));

// Results too small for the extended range become 0 without a failure. A missing exponent ("2^")
// counts as 0, giving 1.
INSTANTIATE_TEST_SUITE_P(Power, EvaluateTest,
    ::testing::Values(Case {"0^0", 1, true}, Case {"0^2", 0, true}, Case {"0^-1", 0, true},
        Case {"(-2)^3", -8, true}, Case {"10^-5000", 0, true}, Case {"(-10)^-5000", -0.0L, true},
        Case {"2^-16000", 0x1p-16000L, true}, Case {"0.5^-3", 8, true},
        Case {"2^64", 18446744073709551616.0L, true}, Case {"(-2)^(-2)", 0.25L, true}));

TEST_F(EngineTest, NegativeBaseWithFractionalExponentKeepsItsSign)
{
    // A negative base gives the power of its magnitude with the sign restored: "(-4)^0.5" gives
    // -2. "2^0.5^2" is 2^0.25.
    EXPECT_TRUE(near(eval("(-8)^(1/3)"), -2, 2));
    EXPECT_TRUE(near(eval("(-4)^0.5"), -2, 2));
    EXPECT_TRUE(near(eval("8^(1/3)"), 2, 2));
    EXPECT_TRUE(near(eval("2^0.5^2"), 1.18920711500272106671749997056047592L, 2));
    EXPECT_TRUE(valid);
}

TEST_F(EngineTest, VariablesPersistAcrossEvaluations)
{
    EXPECT_TRUE(sameBits(eval("a=5"), 5));
    EXPECT_TRUE(sameBits(eval("A*2"), 10));
    EXPECT_TRUE(sameBits(eval("x = 3"), 3));
    // An assignment with an empty right side stores 0.
    EXPECT_TRUE(sameBits(eval("x= "), 0));
    EXPECT_TRUE(sameBits(FindVariable("x").Value, 0));
    EXPECT_TRUE(sameBits(eval("(a=3)*2"), 6));
    EXPECT_TRUE(sameBits(FindVariable("a").Value, 3));
    // The first read of N creates it as 0, so each evaluation adds one to it.
    for (long double expected : {1, 2, 3})
        EXPECT_TRUE(sameBits(eval("n=n+1"), expected));
}

TEST_F(EngineTest, ReadingUnknownVariableCreatesIt)
{
    EXPECT_TRUE(sameBits(eval("2*x"), 0));
    EXPECT_TRUE(valid);
    ASSERT_EQ(VariableCount(), 1u);
    // A name read for the first time is stored upper case; lookups ignore case.
    EXPECT_EQ(FindVariable("X").Name, "X");
    // The right side is evaluated first: B exists before A.
    EXPECT_TRUE(sameBits(eval("a=b=3"), 0));
    ASSERT_EQ(VariableCount(), 3u);
    EXPECT_EQ(&FindVariable("b"), &FindVariable("B"));
    EXPECT_TRUE(sameBits(FindVariable("a").Value, 0));
    EXPECT_EQ(VariableCount(), 3u);
    // PI and E are constants, never assigned.
    eval("PI=3");
    eval("e=3");
    // Neither text adds a variable, so PI and E never enter the table.
    EXPECT_EQ(VariableCount(), 3u);
}

// A table of 200,000 variables, each made by an assignment: every name is found again with
// its own value, and an entry stays where it was made while the table grows.
TEST_F(EngineTest, ManyDistinctVariables)
{
    // The reference is taken while the table is nearly empty; the check at the end shows the entry
    // has not moved after 200,000 more.
    const TVariable &first = FindVariable("v0");
    constexpr int count = 200000;
    for (int i = 0; i < count; ++i)
        eval("v" + std::to_string(i) + "=" + std::to_string(i));
    EXPECT_EQ(VariableCount(), std::size_t(count));
    EXPECT_TRUE(sameBits(eval("V199999"), 199999));
    EXPECT_TRUE(sameBits(eval("v123456 - V99999"), 123456 - 99999));
    EXPECT_EQ(&FindVariable("V0"), &first);
    EXPECT_EQ(first.Name, "V0");
    EXPECT_EQ(VariableCount(), std::size_t(count));
}

TEST_F(EngineTest, AssignmentStandsEvenWhenTheRightSideFails)
{
    // With the mark set, the value computed before it (1) is still stored in Y.
    EXPECT_TRUE(sameBits(eval("y=1/0"), 1));
    EXPECT_FALSE(valid);
    EXPECT_TRUE(sameBits(FindVariable("Y").Value, 1));
    eval("z=2");
    // A thrown failure stops the assignment, so Z keeps 2.
    EXPECT_EQ(failureOf("z=1+sqrt(-1)"), "EInvalidOp");
    EXPECT_TRUE(sameBits(FindVariable("Z").Value, 2));
}

TEST_P(FailureTest, Raises)
{
    // failureOf catches BriselError and returns its class name, or "" when nothing is thrown.
    EXPECT_EQ(failureOf(GetParam().text), GetParam().className) << GetParam().text;
}

// Overflow raises EOverflow, while results that underflow ("1/1e400", "0.5^1e30") raise nothing.
// Remainder operands outside the 32-bit signed range raise EInvalidOp.
INSTANTIATE_TEST_SUITE_P(ArithmeticFailures, FailureTest,
    ::testing::Values(FailureCase {"5%0.5", "EDivByZero"},
        FailureCase {"-2147483648 % -1", "EIntOverflow"}, FailureCase {"3e9 % 2", "EInvalidOp"},
        FailureCase {"2 % 3e9", "EInvalidOp"}, FailureCase {"10^5000", "EOverflow"},
        FailureCase {"(-10)^5001", "EOverflow"}, FailureCase {"1e4000*1e4000", "EOverflow"},
        FailureCase {"1e4932+1e4932", "EOverflow"}, FailureCase {"-1e4932-1e4932", "EOverflow"},
        FailureCase {"1e4000/(1/1e4000)", "EOverflow"}, FailureCase {"1e4933", "EOverflow"},
        FailureCase {"1/1e400", ""}, FailureCase {"1e-4000*1e-4000", ""},
        FailureCase {"0.5^1e30", ""}));

// Texts beyond 254 characters evaluate like short ones, in linear time.
TEST_F(EngineTest, LongTexts)
{
    // 100,000 additions in a row would be too deep if each operator added a nesting level; the sum
    // comes out with the mark clear.
    std::string sum;
    for (int i = 0; i < 100000; ++i)
        sum += "1+";
    sum += "1";
    EXPECT_TRUE(sameBits(eval(sum), 100001));
    EXPECT_TRUE(valid);

    EXPECT_TRUE(sameBits(eval("v=" + std::string(300, ' ') + "5"), 5));
    const std::string name(100000, 'q');
    EXPECT_TRUE(sameBits(eval(name + "=7"), 7));
    EXPECT_TRUE(sameBits(eval("(" + name + ")*2"), 14));

    // Names that overlap each other: every one runs to the same far delimiter.
    std::string nested;
    // 900 stays below MaxNesting; each chain of sin around 0 gives 0, so the 100 chains plus 1
    // make 1.
    for (int i = 0; i < 900; ++i)
        nested += "sin(";
    nested += "0";
    for (int i = 0; i < 900; ++i)
        nested += ")";
    std::string chains;
    for (int i = 0; i < 100; ++i)
        chains += nested + "+";
    chains += "1";
    EXPECT_TRUE(sameBits(eval(chains), 1));
    EXPECT_TRUE(valid);
}

// Builds depth copies of open, then inner, then depth copies of close.
std::string wrapped(
    int depth, const std::string &open, const std::string &inner, const std::string &close)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

// At most MaxNesting constructs are open at once; the next is refused with the error mark.
TEST_F(EngineTest, NestingIsBounded)
{
    // Pins the limit so the depths 1000 and 1001 below test both sides of it.
    ASSERT_EQ(MaxNesting, 1000);
    EXPECT_TRUE(sameBits(eval(wrapped(1000, "(", "7", ")")), 7));
    EXPECT_TRUE(valid);
    // The 1001st '(' is refused before the 7 is read, so its slot gives 0.
    EXPECT_TRUE(sameBits(eval(wrapped(1001, "(", "7", ")")), 0));
    EXPECT_FALSE(valid);

    EXPECT_TRUE(sameBits(eval(wrapped(1000, "abs(", "-7", ")")), 7));
    EXPECT_TRUE(valid);
    EXPECT_TRUE(sameBits(eval(wrapped(1001, "abs(", "-7", ")")), 0));
    EXPECT_FALSE(valid);
    // An argument that is one number alone counts like any other.
    EXPECT_TRUE(sameBits(eval(wrapped(1000, "abs(", "7", ")")), 7));
    EXPECT_TRUE(valid);
    EXPECT_TRUE(sameBits(eval(wrapped(1001, "abs(", "7", ")")), 0));
    EXPECT_FALSE(valid);

    EXPECT_TRUE(sameBits(eval(wrapped(1000, "-(", "7", ")")), 7));
    EXPECT_TRUE(valid);
    EXPECT_TRUE(sameBits(eval(wrapped(1001, "-(", "7", ")")), -0.0L));
    EXPECT_FALSE(valid);

    // Exponents nest to the right: the refused one counts as missing (0), so 3^0 = 1.
    EXPECT_TRUE(sameBits(eval(wrapped(1000, "1^", "3", "")), 1));
    EXPECT_TRUE(valid);
    EXPECT_TRUE(sameBits(eval(wrapped(1001, "1^", "3", "")), 1));
    EXPECT_FALSE(valid);
    // 999 parentheses plus the exponent make 1000 constructs. At 1000 parentheses the exponent is
    // refused and 2^0 gives 1.
    EXPECT_TRUE(sameBits(eval(wrapped(999, "(", "2^3", ")")), 8));
    EXPECT_TRUE(valid);
    EXPECT_TRUE(sameBits(eval(wrapped(1000, "(", "2^3", ")")), 1));
    EXPECT_FALSE(valid);

    // Mixed kinds count together.
    eval(wrapped(500, "(", wrapped(500, "sqrt(", "4", ")"), ")"));
    EXPECT_TRUE(valid);
    eval(wrapped(501, "(", wrapped(500, "sqrt(", "4", ")"), ")"));
    EXPECT_FALSE(valid);

    // Far deeper texts end without exhausting the stack.
    EXPECT_TRUE(sameBits(eval(wrapped(200000, "-(", "7", ")")), -0.0L));
    EXPECT_FALSE(valid);
    eval(wrapped(200000, "1^", "", ""));
    EXPECT_FALSE(valid);
}

} // namespace
