#pragma once

// Joined curves: consecutive samples of a drawing joined by straight lines on the raster.

#include "graph/plot/plotraster.h"

#include <cstdint>

// A sample as the drawing placed it: its pixel, and whether its evaluation left the error mark
// unset.
struct PlacedSample
{
    std::int64_t column = 0;
    std::int64_t row = 0;
    bool valid = true;
};

// Whether two consecutive samples are joined: both evaluated without the error mark, and the
// jump between their rows no more than the picture's height. A larger jump is taken for a pole
// (tan x at pi/2) and left open, so no false wall appears there.
bool joinsSamples(const PlacedSample &previous, const PlacedSample &next, int imageHeight);

// Sets, in the colour rgb, the pixels of the straight line from `from` to `to` (both ends
// included) that lie inside a raster of width x height; the ends may lie far outside it.
void drawLine(PlotRaster &raster, int width, int height, const PlacedSample &from,
    const PlacedSample &to, std::uint32_t rgb);
