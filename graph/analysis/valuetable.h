#pragma once

// The table of values: x at a step across a range, and f(x) for every function of a picture.
// Each x is a multiple of the step (computed as a product, not a running sum), so that -2 to 2
// by 1 gives -2, -1, 0, 1, 2 and no 1E-18. Like the search, it only reads: the engine's
// variables and random seed are put back afterwards.

#include "runtime/errors.h"
#include "runtime/extended.h"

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

// f at every multiple of step from xMin up to xMax inclusive, for each function: the rows'
// x are xMin + k * step, written in the general number format and read back (a sum that
// should cancel to 0 is 0), and each is sent to the engine as "x=" and its literal before the
// function, as the drawing does. No rows when xMax is below xMin. Throws ETableStepError for
// a step that is not finite and above 0 or that gives more than maxTableRows rows.
ValueTable tabulate(const std::vector<std::string> &functions, Extended xMin, Extended xMax,
    Extended step, TExprCalc &calc);
