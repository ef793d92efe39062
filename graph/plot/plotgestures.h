#pragma once

// The ranges a gesture on the plot asks for next. Each takes the ranges shown now and returns
// new ones; roundedView makes them what a person would have typed, and showing them is
// Plot::showRanges.

#include "graph/plot/plotstate.h"

#include <optional>
#include <vector>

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

// How the exact ranges of a gesture fit the range fields, which hold 15 significant digits.
enum class ViewFit {
    Faithful, // every end within half a pixel of the exact one
    Coarse, // 15 digits hold some end only more than half a pixel off: a view very narrow for
            // where it lies (x from 3.14159265358979 to 3.14159265358981)
    Unplaceable, // the values on the picture lie 2^31 rows or more from y = 0, where the
                 // drawing cannot place a point (y from 1 to 1.00000001 on 228 rows)
    Collapsed, // a range is empty or narrower than the smallest normal double once rounded
    TooWide, // an end or a width beyond the largest double, which no function value reaches
};

// A gesture's view as the fields will hold it.
struct RoundedView
{
    PlotRanges ranges; // for Faithful and Coarse; else the exact ranges
    ViewFit fit = ViewFit::Faithful;
};

// The ranges a person would have chosen for the exact ranges of a gesture on a picture of
// width x height pixels: each end with the fewest significant digits (1 to 15) that keep it
// within half a pixel of the exact end, so that every point of the picture moves by less than
// half a pixel (a zoom in and out about one pixel comes back to -10 and 10, not to
// -9.99999999999997). An end that 15 digits cannot hold that near takes its 15 digits. The
// view is Unplaceable unless its values can be placed at every height up to tallestHeight as
// well (the picture of the largest window, which a resize may bring).
RoundedView roundedView(const PlotRanges &exact, int width, int height, int tallestHeight = 0);

// The zooms in that a zoom out can take back. Rounding each step's view moves the place zoomed
// about by up to half a pixel, and over several notches in and out those moves add up (three
// notches in and out may end at -9.97); a zoom out that takes back the last zoom in returns
// the view that zoom started from, so that the user comes back to the ranges typed.
class ZoomSteps
{
public:
    // A zoom in from `before` to `after` about the place that lies at pixel (column, row) of
    // `after` (unrounded).
    void zoomedIn(const PlotRanges &before, const PlotRanges &after, Extended column, Extended row);
    // The view a zoom out of `shown` about its pixel (column, row) returns to: the view the last
    // zoom in started from, when it ended in `shown` and zoomed about a place within a pixel of
    // this one; else none, and the steps are forgotten.
    std::optional<PlotRanges> zoomOut(const PlotRanges &shown, Extended column, Extended row);

private:
    struct Step
    {
        PlotRanges before;
        PlotRanges after;
        Extended column = 0;
        Extended row = 0;
    };
    std::vector<Step> m_steps;
};
