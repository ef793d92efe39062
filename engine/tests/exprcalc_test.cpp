/*
 * Tests TExprCalc, the component that takes an expression text, evaluates it at once and exposes
 * Valid, a double Answer and ExtendedAnswer. The tests fix how the extended result rounds to
 * double: to nearest, ties to even, and below the range silently to a subnormal or zero. A result
 * beyond the double range makes SetExpr throw EOverflow, yet the text is still stored and Answer
 * is 0. Failures thrown inside evaluation leave Valid true, and every instance shares one set of
 * variables and one random sequence.
 */
#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "engine/tests/enginetest.h"

#include <cfloat>
#include <cmath>
#include <cstring>

using enginetest::EngineTest;

namespace {

// Compares bit patterns, so -0.0 and 0 differ; the tests check the sign of zero as well.
bool sameDouble(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

using ExprCalcTest = EngineTest;

TEST_F(ExprCalcTest, NewComponentIsEmptyValidZero)
{
    const TExprCalc calc;
    EXPECT_EQ(assignedExpr(calc), "");
    EXPECT_TRUE(calc.Valid());
    EXPECT_TRUE(sameDouble(calc.Answer(), 0));
}

TEST_F(ExprCalcTest, AssigningEvaluates)
{
    TExprCalc calc;
    calc.SetExpr("1+1");
    EXPECT_EQ(assignedExpr(calc), "1+1");
    EXPECT_TRUE(calc.Valid());
    EXPECT_TRUE(sameDouble(calc.Answer(), 2));
    calc.SetExpr("1/0");
    EXPECT_FALSE(calc.Valid());
    // Division by zero sets the error mark without throwing; the answer is then 1, not 0.
    EXPECT_TRUE(sameDouble(calc.Answer(), 1));
    calc.SetExpr("-");
    // A minus with no operand yields negative zero, which a plain == would not tell apart from 0.
    EXPECT_TRUE(sameDouble(calc.Answer(), -0.0));
    // Below the double range the answer fades to 0 without a word; the extended answer keeps it.
    calc.SetExpr("1e-400");
    EXPECT_TRUE(sameDouble(calc.Answer(), 0));
    EXPECT_TRUE(calc.Valid());
    EXPECT_EQ(calc.ExtendedAnswer(), 1e-400L);
}

TEST_F(ExprCalcTest, RoundsToNearestDouble)
{
    TExprCalc calc;
    calc.SetExpr("0.1");
    EXPECT_TRUE(sameDouble(calc.Answer(), 0.1));
    calc.SetExpr("1+2^-53"); // a tie, to the even neighbour
    EXPECT_TRUE(sameDouble(calc.Answer(), 1));
    // 2^-63 lifts the value just past the tie, so it rounds up to the next double.
    calc.SetExpr("1+2^-53+2^-63");
    EXPECT_TRUE(sameDouble(calc.Answer(), 1 + DBL_EPSILON));
    // Below the double range: subnormal or 0, silently.
    calc.SetExpr("1/1e400");
    EXPECT_TRUE(calc.Valid());
    EXPECT_TRUE(sameDouble(calc.Answer(), 0));
    calc.SetExpr("2^-1074");
    EXPECT_TRUE(sameDouble(calc.Answer(), std::ldexp(1.0, -1074)));
    // 2^-1075 is half the smallest subnormal, a tie that rounds to even zero and keeps the minus
    // sign.
    calc.SetExpr("-(2^-1075)");
    EXPECT_TRUE(sameDouble(calc.Answer(), -0.0));
    calc.SetExpr("1.7976931348623157e308");
    EXPECT_TRUE(sameDouble(calc.Answer(), DBL_MAX));
}

TEST_F(ExprCalcTest, ConversionOverflowLeavesAnswerZero)
{
    TExprCalc calc;
    calc.SetExpr("5");
    // e^710 exceeds DBL_MAX. SetExpr throws, but the text is stored, Valid is true and Answer
    // becomes 0, not the earlier 5.
    EXPECT_THROW(calc.SetExpr("exp(710)"), EOverflow);
    EXPECT_EQ(assignedExpr(calc), "exp(710)");
    EXPECT_TRUE(calc.Valid());
    EXPECT_TRUE(sameDouble(calc.Answer(), 0));

    // The error mark and the overflow combine: SetExpr still throws, and Valid is false.
    EXPECT_THROW(calc.SetExpr("1e400/0"), EOverflow);
    EXPECT_FALSE(calc.Valid());
    EXPECT_TRUE(sameDouble(calc.Answer(), 0));

    EXPECT_THROW(calc.SetExpr("-2^1024"), EOverflow);
    // Just above the largest double is beyond it, though it would round down to it.
    EXPECT_THROW(calc.SetExpr("1.7976931348623158e308"), EOverflow);
}

TEST_F(ExprCalcTest, FailureInsideTheEvaluationKeepsValidTrue)
{
    TExprCalc calc;
    calc.SetExpr("1/0");
    ASSERT_FALSE(calc.Valid());
    // The exception resets Valid to true even after an earlier invalid result.
    EXPECT_THROW(calc.SetExpr("sqrt(-1)"), EInvalidOp);
    EXPECT_TRUE(calc.Valid());
    EXPECT_TRUE(sameDouble(calc.Answer(), 0));
    EXPECT_THROW(calc.SetExpr("5%0.5"), EDivByZero);
    EXPECT_THROW(calc.SetExpr("-2147483648%-1"), EIntOverflow);
}

TEST_F(ExprCalcTest, InstancesShareVariablesAndEvaluateEveryTime)
{
    TExprCalc sheet;
    TExprCalc graph;
    sheet.SetExpr("x=3");
    // graph reads x, which sheet assigned; the instances share variables.
    graph.SetExpr("x*2");
    EXPECT_TRUE(sameDouble(graph.Answer(), 6));
    for (double expected : {1.0, 2.0, 3.0}) {
        // a starts at 0 as a new variable, so the answers are 1, 2, 3.
        sheet.SetExpr("a=a+1");
        EXPECT_TRUE(sameDouble(sheet.Answer(), expected));
    }
    // Assigning the same text evaluates it again, giving 4.
    sheet.SetExpr(assignedExpr(sheet)); // the text may come from the component itself
    EXPECT_TRUE(sameDouble(sheet.Answer(), 4));
    graph.SetExpr("random(100)");
    sheet.SetExpr("random(100)");
    // Both calls draw from one shared random sequence, so sheet gets the draw after graph's; 3
    // depends on the random state at the start of the test.
    EXPECT_TRUE(sameDouble(sheet.Answer(), 3));
}

} // namespace
