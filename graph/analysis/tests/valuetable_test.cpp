/*
 * Checks how value tables are built and written out. `tabulate` fills a table in one call and
 * `Tabulation` fills the same table a row at a time under a deadline. Either way the tests require
 * the rows' x to be multiples of the step, each cell to hold a value or an error message, the
 * engine's variables to be left as they were, and the limits on steps and row counts to hold.
 * tableAsTsv, tableAsCsv and cellText turn a table into clipboard or file text.
 */
#include "graph/analysis/valuetable.h"
#include "graph/analysis/valuetabletext.h"

#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "runtime/numformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Builds a table with a fresh calculator, for tests that only look at the result.
ValueTable table(
    const std::vector<std::string> &functions, Extended xMin, Extended xMax, Extended step)
{
    TExprCalc calc;
    return tabulate(functions, xMin, xMax, step, calc);
}

// The rows' x as the general number format writes them.
std::vector<std::string> xTexts(const ValueTable &t)
{
    std::vector<std::string> texts;
    for (const Extended x : t.xs)
        texts.push_back(rt::formatGeneral(x));
    return texts;
}

// One parameter set: a range, a step and the x texts expected for its rows.
struct RowsCase
{
    Extended xMin;
    Extended xMax;
    Extended step;
    std::vector<std::string> xs;
};

// Lets gtest name a failing case by its range and step instead of dumping raw bytes.
void PrintTo(const RowsCase &c, std::ostream *os)
{
    *os << rt::formatGeneral(c.xMin) << " to " << rt::formatGeneral(c.xMax) << " by "
        << rt::formatGeneral(c.step);
}

class TableRows : public testing::TestWithParam<RowsCase>
{ };

TEST_P(TableRows, AreMultiplesOfTheStepUpToTheMaximum)
{
    const RowsCase &c = GetParam();
    const ValueTable t = table({"x"}, c.xMin, c.xMax, c.step);
    EXPECT_EQ(xTexts(t), c.xs);
    // A row at zero must be a plain zero, never a negative zero, even when it is reached from the
    // negative side, as in -0.3 by 0.1.
    for (const Extended x : t.xs)
        EXPECT_FALSE(x == 0 && std::signbit(x));
}

// In the 0 to 1 by 0.3 case the rows stop at 0.9 because 1.2 passes the maximum. When the minimum
// is above the maximum, as in 2 to 1, there are no rows at all.
INSTANTIATE_TEST_SUITE_P(Cases, TableRows,
    testing::Values(RowsCase {-2, 2, 1, {"-2", "-1", "0", "1", "2"}},
        RowsCase {-0.3L, 0.3L, 0.1L, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
        RowsCase {0, 1, 0.3L, {"0", "0.3", "0.6", "0.9"}}, // 1 is no multiple
        RowsCase {1e20L, 3e20L, 1e20L, {"1E20", "2E20", "3E20"}}, RowsCase {5, 5, 1, {"5"}},
        RowsCase {2, 1, 1, {}}));

TEST(ValueTable, DefaultStepGivesTwentyOneRows)
{
    // The default step for -1 to 1 gives 21 rows, so the middle row (index 10) is exactly 0 and
    // the last row is exactly 1.
    const ValueTable t = table({"x"}, -1, 1, defaultTableStep(-1, 1));
    ASSERT_EQ(t.xs.size(), 21u);
    EXPECT_EQ(rt::formatGeneral(t.xs[3]), "-0.7");
    EXPECT_EQ(t.xs[10], 0);
    EXPECT_EQ(t.xs[20], 1);
    EXPECT_EQ(table({"x"}, -9.7L, 13.3L, defaultTableStep(-9.7L, 13.3L)).xs.size(), 21u);
    // Over -10 to 10 the default step is 1. An empty range, such as 3 to 3, also gets a step of 1
    // rather than 0.
    EXPECT_EQ(defaultTableStep(-10, 10), 1);
    EXPECT_EQ(defaultTableStep(3, 3), 1);
}

TEST(ValueTable, CellsHoldValuesOrTheErrorsMessage)
{
    // Cells are indexed as [row][function]. Row 0 is x = -1, where sqrt fails, and row 1 is x = 0,
    // where 1/x hits the error mark. Function texts are trimmed, so "  " becomes the empty
    // function.
    const ValueTable t = table({" x^2 ", "sqrt(x)", "1/x", "  "}, -1, 1, 1);
    EXPECT_EQ(t.functions, (std::vector<std::string> {"x^2", "sqrt(x)", "1/x", ""}));
    ASSERT_EQ(t.cells.size(), 3u);
    EXPECT_EQ(t.cells[0][0].value, 1);
    EXPECT_FALSE(t.cells[0][1].value);
    EXPECT_EQ(t.cells[0][1].error, "Invalid floating point operation");
    EXPECT_EQ(t.cells[1][2].error, errorMarkMessage); // 1/0 sets the error mark
    EXPECT_EQ(t.cells[1][2].error, "식 오류");
    EXPECT_EQ(t.cells[2][1].value, 1);
    EXPECT_FALSE(t.cells[2][3].value); // a blank function draws nothing
    EXPECT_EQ(t.cells[2][3].error, "");
    // x beyond the double range is assigned, but its answer cannot be converted.
    EXPECT_EQ(table({"1"}, 1e400L, 1e400L, 1).cells[0][0].error, "Floating point overflow");
}

TEST(ValueTable, RefusesStepsThatGiveNoSoundTable)
{
    // Each of these steps is refused: zero, negative, NaN and infinite steps, and 1e-9, which over
    // a width of 20 would give about 2e10 rows.
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    for (const Extended step : {Extended(0), Extended(-1), nan, inf, 1e-9L})
        EXPECT_THROW(table({"x"}, -10, 10, step), ETableStepError) << double(step);
    // 0 to maxTableRows - 1 by 1 gives exactly maxTableRows rows; widening the range by one more
    // row throws.
    EXPECT_EQ(table({"x"}, 0, maxTableRows - 1, 1).xs.size(), std::size_t(maxTableRows));
    EXPECT_THROW(table({"x"}, 0, maxTableRows, 1), ETableStepError);
}

TEST(ValueTable, LeavesTheEngineAsItWas)
{
    // Reset so the variable count starts from a known engine.
    parser::ResetEngine();
    TExprCalc calc;
    calc.SetExpr("x=7");
    // "y=x*2" would assign y and each row sets x, yet afterwards x is 7 again and y does not
    // exist.
    tabulate({"y=x*2", "random(5)"}, 0, 3, 1, calc);
    EXPECT_EQ(parser::FindVariable("x").Value, 7);
    EXPECT_EQ(parser::VariableCount(), 1u); // y is gone again
}

// Made in slices, a row at a time when each slice's time is up at once: the same table, its
// rows in order, and the engine as it was between the slices.
TEST(ValueTable, InSlicesTheRowsComeInOrderAndTheEngineStaysAsItWas)
{
    parser::ResetEngine();
    TExprCalc calc;
    calc.SetExpr("x=7");
    const std::vector<std::string> functions {"y=x*2", "sqrt(x)"};
    // -2 to 2 by 0.5 gives 9 rows.
    Tabulation tabulation(functions, -2, 2, 0.5L);
    EXPECT_EQ(tabulation.rowCount(), 9);
    EXPECT_EQ(tabulation.table().functions, functions);
    int slices = 0;
    // A deadline already in the past lets each call make exactly one row. The first eight calls
    // return false and the ninth makes the last row and returns true, so 8 slices are counted.
    while (!tabulation.advanceUntil(calc, Tabulation::Clock::time_point {})) {
        ++slices;
        EXPECT_EQ(tabulation.rowsMade(), slices);
        EXPECT_EQ(parser::FindVariable("x").Value, 7);
        EXPECT_EQ(parser::VariableCount(), 1u);
    }
    EXPECT_EQ(slices, 8);
    EXPECT_TRUE(tabulation.finished());
    EXPECT_TRUE(tabulation.advanceUntil(calc, {})); // finished stays finished
    // The table made in slices must write the same TSV as the one made in a single call.
    EXPECT_EQ(tableAsTsv(tabulation.take()), tableAsTsv(tabulate(functions, -2, 2, 0.5L, calc)));
    EXPECT_THROW(Tabulation(functions, -10, 10, 1e-9L), ETableStepError);
}

TEST(ValueTableText, TsvForTheClipboardCsvForAFile)
{
    // The table is built by hand so that both writers can be checked against fixed text.
    ValueTable t;
    t.functions = {"x^2", "a,\"b\""};
    t.xs = {-1.5L, 0};
    t.cells = {{{2.25, {}}, {std::nullopt, "Invalid floating point operation"}},
        {{0.0, {}}, {std::nullopt, "line\nbreak\tand tab"}}};
    // In TSV, line breaks and tabs inside a cell become spaces and nothing is quoted.
    EXPECT_EQ(tableAsTsv(t),
        "x\tx^2\ta,\"b\"\n"
        "-1.5\t2.25\tInvalid floating point operation\n"
        "0\t0\tline break and tab\n");
    // In CSV, a field with a comma, a quote or a line break is quoted, inner quotes are doubled,
    // and lines end in CR LF.
    EXPECT_EQ(tableAsCsv(t),
        "x,x^2,\"a,\"\"b\"\"\"\r\n"
        "-1.5,2.25,Invalid floating point operation\r\n"
        "0,0,\"line\nbreak\tand tab\"\r\n");
    // A decimal comma is quoted in CSV and plain in TSV.
    EXPECT_EQ(tableAsCsv(t, ',').substr(0, 30), "x,x^2,\"a,\"\"b\"\"\"\r\n\"-1,5\",\"2,25\"");
    EXPECT_EQ(tableAsTsv(t, ',').substr(0, 22), "x\tx^2\ta,\"b\"\n-1,5\t2,25\t");
    // Large values use the general format's exponent form.
    EXPECT_EQ(cellText({1e20, {}}), "1E20");
}

} // namespace
