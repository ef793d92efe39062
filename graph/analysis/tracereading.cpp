/*
 * Reads a function off a plot's picture for the trace. valueAt turns x into an "x=" assignment and
 * evaluates the function after it, so the engine's x keeps that x. readAt evaluates the two
 * neighbours one column spacing away before x itself, which is why x is what stays in the engine.
 * curveDistance samples the columns within reach under an EngineStateKeeper and measures the
 * pointer against the segments that join consecutive samples.
 */
#include "graph/analysis/tracereading.h"

#include "engine/enginesnapshot.h"
#include "runtime/errors.h"
#include "runtime/finite.h"
#include "runtime/numformat.h"

#include <algorithm>
#include <cmath>

namespace {

struct Pixel
{
    double column = 0;
    double row = 0;
};

// t is the pointer's projection onto a-b, clamped to [0,1], so past either end the nearer end
// counts. When a equals b, length2 is 0 and t stays 0, giving the distance to that point. Example:
// p(1,1), a(0,0), b(2,0) gives t = 2/4 = 0.5, foot (1,0), distance 1.
double distanceToSegment(Pixel p, Pixel a, Pixel b)
{
    const double dx = b.column - a.column;
    const double dy = b.row - a.row;
    const double length2 = dx * dx + dy * dy;
    double t = 0;
    if (length2 > 0)
        t = std::clamp(((p.column - a.column) * dx + (p.row - a.row) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.column - (a.column + t * dx), p.row - (a.row + t * dy));
}

} // namespace

FunctionValue valueAt(TExprCalc &calc, const std::string &function, Extended x)
{
    std::string assignment;
    try {
        // A non-finite x makes finiteOrThrow throw; it comes back as no value with the error's
        // text, not as an exception.
        assignment = "x=" + rt::formatXLiteral(rt::finiteOrThrow(x));
    } catch (const BriselError &error) {
        return {std::nullopt, error.what()};
    }
    return evaluateAfter(calc, assignment, function);
}

TraceReading readAt(
    const PlotState &state, Extended x, const std::string &function, TExprCalc &calc)
{
    TraceReading reading;
    reading.x = x;
    // max(1, ...) keeps a zero width from dividing by zero. Example: XRange 10 at width 500 gives
    // a spacing of 0.02.
    reading.xSpacing = state.XRange / std::max(1, state.ImageWidth);
    std::optional<double> neighbours[2];
    // Side 0 reads at x - spacing and side 1 at x + spacing.
    for (int side = 0; side < 2; ++side)
        neighbours[side] = valueAt(calc, function, x + (2 * side - 1) * reading.xSpacing).y;
    FunctionValue here = valueAt(calc, function, reading.x);
    reading.y = here.y;
    reading.failure = std::move(here.failure);
    if (reading.y) {
        for (const std::optional<double> &neighbour : neighbours) {
            // A failing neighbour counts as no change, and a non-finite change is skipped, so
            // yChange is the larger finite change of the two.
            const double change = neighbour ? std::fabs(*neighbour - *reading.y) : 0.0;
            if (std::isfinite(change))
                reading.yChange = std::max(reading.yChange, change);
        }
    }
    return reading;
}

std::optional<double> curveDistance(const PlotState &state, const std::string &function, int column,
    int row, int reach, TExprCalc &calc)
{
    const parser::EngineStateKeeper keeper;
    const PlotTransform transform(state);
    const Pixel pointer {double(column), double(row)};
    std::optional<double> nearest;
    std::optional<Pixel> previous;
    for (int c = column - reach; c <= column + reach; ++c) {
        const std::optional<double> y = valueAt(calc, function, transform.xAtColumn(c)).y;
        // A failing value becomes a NaN row, which breaks the curve at this column.
        const double curveRow = y ? double(transform.rowOfValue(*y)) : NAN;
        if (!std::isfinite(curveRow)) {
            previous.reset();
            continue;
        }
        const Pixel here {double(c), curveRow};
        // A row jump larger than the picture's height is taken for a pole, so this sample stands
        // alone as a zero-length segment.
        const bool joined = previous && std::fabs(here.row - previous->row) <= state.ImageHeight;
        const double distance = distanceToSegment(pointer, joined ? *previous : here, here);
        if (!nearest || distance < *nearest)
            nearest = distance;
        previous = here;
    }
    if (nearest && *nearest <= reach)
        return nearest;
    return std::nullopt;
}
