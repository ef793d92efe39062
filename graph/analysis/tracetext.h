#pragma once

// What the trace shows and says. The read-out strip shows every digit (the general number
// format's 15); a screen reader hears only what tells the place apart: a step of the trace x
// and y with as many significant digits as tell neighbouring columns apart (at least 3), a
// point of interest its kind and values to 6 significant digits. Numbers use the decimal
// separator given.

#include "graph/analysis/pointsofinterest.h"
#include "runtime/extended.h"

#include <optional>
#include <string>
#include <vector>

// The value of a function at the trace column, or why it has none there.
struct TraceReading
{
    Extended x = 0;
    std::optional<double> y; // f(x); none when the evaluation failed or set the error mark
    std::string failure; // then why: the error's message, or errorMarkMessage (engine/expr.h)
    Extended xSpacing = 0; // the x distance between neighbouring columns
    double yChange = 0; // the larger change of f to a neighbouring column; 0 when none is known
};

// A place of the trace in words and digits.
struct TraceTexts
{
    std::string x; // the read-out's labels (Lx, Ly)
    std::string y;
    std::string readout; // the read-out strip as one text
    std::string spoken; // what a screen reader says of the step
};

// Significant digits that tell value from its neighbours `spacing` away: the digits down to
// spacing's first digit, at least 3 and at most 15 (3 for a zero value or spacing).
int digitsToTellApart(Extended value, Extended spacing);

// A step to a column: "x = -1, f(x) = 2.5" in the strip, "x -1, y 2.5" spoken; without a value
// "x = -1, f(x) 값 없음: Invalid floating point operation" and "x -1, 값 없음, Invalid
// floating point operation".
TraceTexts columnTexts(const TraceReading &reading, char separator);

// A point of interest: "x절편: x = 1.4142135623731, f(x) = 0" in the strip (Ly "0 (x절편)"),
// "x절편, x 1.41421, y 0" spoken; an intersection also names the other function than the
// traced one: "교점 cos(x), x 0.785398, y 0.707107".
TraceTexts pointTexts(const PointOfInterest &point, const std::vector<std::string> &functions,
    int traced, char separator);

// The traced function as chosen by Up and Down: "x^2-2 (그래프 1/2)".
std::string tracedFunctionText(const std::vector<std::string> &functions, int traced);

// The clipboard's text of a trace's place: "x<TAB>y" in the general number format.
std::string copiedPointText(Extended x, double y, char separator);
