#include "graph/plot/plotgestures.h"

#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// A range's ends zoomed about `centre`: the distances from it divided (steps > 0) or
// multiplied (steps < 0) by zoomFactor once per step.
void zoomRange(Extended &low, Extended &high, Extended centre, int steps)
{
    Extended below = centre - low;
    Extended above = high - centre;
    for (int i = 0; i < std::abs(steps); ++i) {
        if (steps > 0) {
            below /= zoomFactor;
            above /= zoomFactor;
        } else {
            below *= zoomFactor;
            above *= zoomFactor;
        }
    }
    low = centre - below;
    high = centre + above;
}

// The value of `value` written with `digits` significant digits, as a field reads it back.
Extended withDigits(Extended value, int digits)
{
    return rt::strToFloat(rt::formatSignificant(value, digits));
}

// A field's value for an end: the fewest digits that keep it within `tolerance`, or none.
std::optional<Extended> roundedEnd(Extended value, Extended tolerance)
{
    for (int digits = 1; digits <= 15; ++digits) {
        const Extended rounded = withDigits(value, digits);
        if (std::fabs(rounded - value) <= tolerance)
            return rounded;
    }
    return std::nullopt;
}

constexpr Extended largestDouble = std::numeric_limits<double>::max();
constexpr Extended smallestDouble = std::numeric_limits<double>::min();

bool tooWide(Extended low, Extended high)
{
    const Extended width = high - low;
    return !(std::fabs(low) <= largestDouble && std::fabs(high) <= largestDouble
        && std::fabs(width) <= largestDouble);
}

// One range across `pixels`: its rounded ends, and how they fit.
ViewFit roundRange(Extended &low, Extended &high, int pixels)
{
    if (tooWide(low, high))
        return ViewFit::TooWide;
    const Extended tolerance = (high - low) / std::max(1, pixels) / 2;
    const std::optional<Extended> roundedLow = roundedEnd(low, tolerance);
    const std::optional<Extended> roundedHigh = roundedEnd(high, tolerance);
    const ViewFit fit = roundedLow && roundedHigh ? ViewFit::Faithful : ViewFit::Coarse;
    const Extended newLow = roundedLow.value_or(withDigits(low, 15));
    const Extended newHigh = roundedHigh.value_or(withDigits(high, 15));
    if (tooWide(newLow, newHigh))
        return ViewFit::TooWide;
    if (!(newHigh - newLow >= smallestDouble))
        return ViewFit::Collapsed;
    low = newLow;
    high = newHigh;
    return fit;
}

// Whether the drawing can place every value between YMin and YMax: it measures a point's row
// from y = 0 in 32 bits (ZeroRow - Round(y * YScale)).
bool rowsPlaceable(const PlotRanges &ranges, int height)
{
    const Extended farthest = std::max(std::fabs(ranges.YMin), std::fabs(ranges.YMax));
    return farthest * height / (ranges.YMax - ranges.YMin) < INT32_MAX;
}

} // namespace

RoundedView roundedView(const PlotRanges &exact, int width, int height, int tallestHeight)
{
    PlotRanges rounded = exact;
    const ViewFit x = roundRange(rounded.XMin, rounded.XMax, width);
    const ViewFit y = roundRange(rounded.YMin, rounded.YMax, height);
    const ViewFit fit = std::max(x, y); // the worse of the two, by the order of ViewFit
    if (fit == ViewFit::Collapsed || fit == ViewFit::TooWide)
        return {exact, fit};
    if (!rowsPlaceable(rounded, std::max(height, tallestHeight)))
        return {exact, ViewFit::Unplaceable};
    return {rounded, fit};
}

PlotRanges zoomedAbout(const PlotRanges &ranges, Extended x, Extended y, int steps)
{
    PlotRanges zoomed = ranges;
    zoomRange(zoomed.XMin, zoomed.XMax, x, steps);
    zoomRange(zoomed.YMin, zoomed.YMax, y, steps);
    return zoomed;
}

PlotRanges draggedBy(const PlotState &state, Extended columns, Extended rows)
{
    const Extended dx = columns * state.XRange / state.ImageWidth;
    const Extended dy = rows * state.YRange / state.ImageHeight;
    return {state.XMin - dx, state.XMax - dx, state.YMin + dy, state.YMax + dy};
}

PlotRanges movedByTenths(const PlotRanges &ranges, int xTenths, int yTenths)
{
    const Extended dx = xTenths * (ranges.XMax - ranges.XMin) / 10;
    const Extended dy = yTenths * (ranges.YMax - ranges.YMin) / 10;
    return {ranges.XMin + dx, ranges.XMax + dx, ranges.YMin + dy, ranges.YMax + dy};
}

void ZoomSteps::zoomedIn(
    const PlotRanges &before, const PlotRanges &after, Extended column, Extended row)
{
    m_steps.push_back({before, after, column, row});
}

std::optional<PlotRanges> ZoomSteps::zoomOut(const PlotRanges &shown, Extended column, Extended row)
{
    if (m_steps.empty() || !(m_steps.back().after == shown)
        || !(std::fabs(m_steps.back().column - column) <= 1)
        || !(std::fabs(m_steps.back().row - row) <= 1)) {
        m_steps.clear();
        return std::nullopt;
    }
    const PlotRanges before = m_steps.back().before;
    m_steps.pop_back();
    return before;
}
