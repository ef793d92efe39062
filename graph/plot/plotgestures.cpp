#include "graph/plot/plotgestures.h"

#include <cstdlib>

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

} // namespace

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
