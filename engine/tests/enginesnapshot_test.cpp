#include "engine/enginesnapshot.h"
#include "engine/expr.h"
#include "engine/tests/enginetest.h"

using enginetest::EngineTest;

namespace {

using EngineSnapshotTest = EngineTest;

// Evaluations between the snapshot and its restoring leave no trace: assigned and new
// variables, and the random numbers drawn, are as before.
TEST_F(EngineSnapshotTest, RestoreUndoesEvaluations)
{
    TExprCalc calc;
    calc.SetExpr("x=7");
    calc.SetExpr("a=2");
    calc.SetExpr("random(100)");
    const double nextRandom = [&] {
        const parser::EngineSnapshot peek;
        calc.SetExpr("random(100)");
        const double value = calc.Answer();
        peek.restore();
        return value;
    }();

    {
        const parser::EngineStateKeeper keeper;
        calc.SetExpr("x=-3");
        calc.SetExpr("b=5");
        calc.SetExpr("c+d+e+f+g+h+i+j+k"); // nine new variables: the index grows
        calc.SetExpr("random(100)");
    }
    EXPECT_EQ(parser::VariableCount(), 2u);
    calc.SetExpr("x");
    EXPECT_EQ(calc.Answer(), 7);
    calc.SetExpr("a");
    EXPECT_EQ(calc.Answer(), 2);
    calc.SetExpr("b");
    EXPECT_EQ(calc.Answer(), 0);
    calc.SetExpr("random(100)");
    EXPECT_EQ(calc.Answer(), nextRandom);
}

TEST_F(EngineSnapshotTest, RestoreAfterAnError)
{
    TExprCalc calc;
    calc.SetExpr("x=1");
    try {
        const parser::EngineStateKeeper keeper;
        calc.SetExpr("x=2");
        calc.SetExpr("sqrt(-1)");
    } catch (const BriselError &) { }
    calc.SetExpr("x");
    EXPECT_EQ(calc.Answer(), 1);
}

} // namespace
