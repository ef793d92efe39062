#pragma once

// Reading a function off a plot's picture for the trace: its value at a column, and how near
// its curve passes a pixel. Functions are evaluated as the drawing does ("x=" and the x
// literal, then the function text), through the calc given; none of these throws for a failing
// evaluation, which counts as no value.

#include "graph/analysis/sampler.h"
#include "graph/analysis/tracetext.h"
#include "graph/plot/plotstate.h"

#include <optional>
#include <string>

class TExprCalc;

// f at x, leaving x in the engine's variable x as the mouse's read-out does.
FunctionValue valueAt(TExprCalc &calc, const std::string &function, Extended x);

// f at x on the picture `state`, with the spacing of its columns and the change of f to the x a
// column either side (for the digits a screen reader hears). x itself is evaluated last, so the
// engine's x holds it afterwards.
TraceReading readAt(
    const PlotState &state, Extended x, const std::string &function, TExprCalc &calc);

// How near, in pixels, f's curve passes the raster pixel (column, row) of the picture `state`:
// its samples at the columns within reach of the pixel, joined where neither fails and they
// are no more than the picture's height apart (a larger jump is taken for a pole). None when
// no part of the curve comes within reach. Leaves the engine's state as it was.
std::optional<double> curveDistance(const PlotState &state, const std::string &function, int column,
    int row, int reach, TExprCalc &calc);
