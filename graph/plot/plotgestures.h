#pragma once

// The ranges a gesture on the plot asks for next. Each takes the ranges shown now and returns
// new ones; showing them is Plot::showRanges.

#include "graph/plot/plotstate.h"

// One wheel notch or one key press zooms by this factor.
inline constexpr Extended zoomFactor = 1.25L;

// Zoomed by zoomFactor per step about the point (x, y), which keeps its place on the picture:
// steps > 0 zoom in (the ranges shrink), steps < 0 out.
PlotRanges zoomedAbout(const PlotRanges &ranges, Extended x, Extended y, int steps);

// The picture of `state` dragged by `columns` to the right and `rows` down: what stood under
// the pointer stands under it again.
PlotRanges draggedBy(const PlotState &state, Extended columns, Extended rows);

// Moved by tenths of each range: xTenths > 0 shows more to the right, yTenths > 0 more above.
PlotRanges movedByTenths(const PlotRanges &ranges, int xTenths, int yTenths);

// -10 to 10 on both axes, the fields' defaults.
inline PlotRanges defaultRanges()
{
    return PlotRanges {};
}
