#pragma once

// The table of values: x at a step across a range, and f(x) for every function of a picture.
// Each x is a multiple of the step (computed as a product, not a running sum), so that -2 to 2
// by 1 gives -2, -1, 0, 1, 2 and no 1E-18. Like the search, it only reads: the engine's
// variables and random seed are put back afterwards.

#include "runtime/errors.h"
#include "runtime/extended.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

class TExprCalc;

// Rows of a table over a range when the user has not chosen a step.
inline constexpr int defaultTableRows = 21;

// The most rows a table may have; a step that would give more is refused.
inline constexpr int maxTableRows = 10000;

// A step that is not a number above 0, or so small that the rows would exceed maxTableRows.
class ETableStepError : public BriselError
{
public:
    using BriselError::BriselError;
    const char *className() const noexcept override { return "ETableStepError"; }
};

// One cell: the value, or the message of the error that the evaluation met (an error it
// threw, or the error mark it set). A blank function draws nothing and has empty cells: no
// value and no error.
struct TableCell
{
    std::optional<double> value;
    std::string error;
};

struct ValueTable
{
    std::vector<std::string> functions; // the column headers, trimmed
    std::vector<Extended> xs; // the rows' x, ascending
    std::vector<std::vector<TableCell>> cells; // cells[row][function]
};

// The step that gives defaultTableRows rows from xMin to xMax (1 when xMax is not above
// xMin: a single row).
Extended defaultTableStep(Extended xMin, Extended xMax);

// The table made row by row, so that a window can make the table of a long function in slices
// between its events, showing the rows made so far. What it makes is tabulate's.
class Tabulation
{
public:
    using Clock = std::chrono::steady_clock;

    // The table's columns and rows as tabulate makes them; throws ETableStepError as it does.
    Tabulation(
        const std::vector<std::string> &functions, Extended xMin, Extended xMax, Extended step);

    // Makes rows until deadline (at least one, while any is left); true once all are made.
    bool advanceUntil(TExprCalc &calc, Clock::time_point deadline);
    bool finished() const { return rowsMade() == m_rows; }
    int rowsMade() const { return static_cast<int>(m_table.xs.size()); }
    int rowCount() const { return m_rows; }
    // The columns and the rows made so far.
    const ValueTable &table() const { return m_table; }
    ValueTable take() { return std::move(m_table); }

private:
    std::vector<std::string> m_functions; // as given, for the engine
    Extended m_xMin;
    Extended m_step;
    int m_rows;
    ValueTable m_table;
};

// f at every multiple of step from xMin up to xMax inclusive, for each function: the rows'
// x are xMin + k * step, written in the general number format and read back (a sum that
// should cancel to 0 is 0), and each is sent to the engine as "x=" and its literal before the
// function, as the drawing does. No rows when xMax is below xMin. Throws ETableStepError for
// a step that is not finite and above 0 or that gives more than maxTableRows rows.
ValueTable tabulate(const std::vector<std::string> &functions, Extended xMin, Extended xMax,
    Extended step, TExprCalc &calc);
