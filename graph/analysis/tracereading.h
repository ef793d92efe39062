#pragma once

// Reading a function off a plot's picture for the trace: its value at a column, and how near
// its curve passes a pixel. Functions are evaluated as the drawing does ("x=" and the x
// literal, then the function text), through the calc given; none of these throws for a failing
// evaluation, which counts as no value.

#include "graph/analysis/tracetext.h"
#include "graph/plot/plotstate.h"

#include <optional>
#include <string>

class TExprCalc;

// f(x), or why there is none: the message of the error the evaluation threw, or
// errorMarkMessage (engine/expr.h) when it set the engine's error mark.
struct FunctionValue
{
    std::optional<double> y;
    std::string failure;
};

// f at x, leaving x in the engine's variable x as the mouse's read-out does.
FunctionValue valueAt(TExprCalc &calc, const std::string &function, Extended x);

// f at the x of a raster column of the picture `state`, with the spacing of the columns and the
// change of f to the neighbouring columns (for the digits a screen reader hears). The column's
// own x is evaluated last, so the engine's x holds it afterwards.
TraceReading readColumn(
    const PlotState &state, int column, const std::string &function, TExprCalc &calc);

// How near, in pixels, f's curve passes the raster pixel (column, row) of the picture `state`:
// its samples at the columns within reach of the pixel, joined where neither fails and they
// are no more than the picture's height apart (a larger jump is taken for a pole). None when
// no part of the curve comes within reach. Leaves the engine's state as it was.
std::optional<double> curveDistance(const PlotState &state, const std::string &function, int column,
    int row, int reach, TExprCalc &calc);
