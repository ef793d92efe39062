/*
 * Clips the segment between two placed samples to the raster, then walks it pixel by pixel, so
 * samples far off the picture still draw the part of the line that shows. joinsSamples is the test
 * for whether two consecutive samples get a line at all.
 */
#include "graph/plot/plotline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The part of the segment (x0, y0)-(x1, y1) inside [0, width - 1] x [0, height - 1]
// (Liang-Barsky); false when none of it is.
bool clipToRaster(double &x0, double &y0, double &x1, double &y1, int width, int height)
{
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // enter and leave bound the visible part as fractions of the segment: t = 0 is (x0, y0) and t
    // = 1 is (x1, y1).
    double enter = 0;
    double leave = 1;
    // Each edge as p * t <= q: left, right, top, bottom.
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x0, width - 1 - x0, y0, height - 1 - y0};
    for (int i = 0; i < 4; ++i) {
        // A zero p means the segment runs parallel to this edge. It lies wholly outside when q <
        // 0; otherwise this edge cuts nothing off.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // With p < 0 the segment crosses this edge going inwards, so t can only raise enter; with
        // p > 0 it goes outwards and can only lower leave. Example: x0 = -10, x1 = 10, width 11
        // gives a left t of -10 / -20 = 0.5, so the line enters halfway along.
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    // x1 and y1 are computed before x0 and y0 are overwritten, because both ends are measured from
    // the original start.
    x1 = x0 + leave * dx;
    y1 = y0 + leave * dy;
    x0 = x0 + enter * dx;
    y0 = y0 + enter * dy;
    return true;
}

} // namespace

bool joinsSamples(const PlacedSample &previous, const PlacedSample &next, int imageHeight)
{
    // The rows are 64-bit, so a sample placed billions of rows off the picture still compares
    // without overflow.
    return previous.valid && next.valid && std::llabs(next.row - previous.row) <= imageHeight;
}

void drawLine(PlotRaster &raster, int width, int height, const PlacedSample &from,
    const PlacedSample &to, std::uint32_t rgb)
{
    double x0 = double(from.column), y0 = double(from.row);
    double x1 = double(to.column), y1 = double(to.row);
    // A raster with no pixels returns before clipping, which would otherwise use a negative width
    // - 1.
    if (width <= 0 || height <= 0 || !clipToRaster(x0, y0, x1, y1, width, height))
        return;
    // Bresenham's walk between the clipped ends.
    int x = int(std::lround(x0)), y = int(std::lround(y0));
    const int xEnd = int(std::lround(x1)), yEnd = int(std::lround(y1));
    // dy is kept negative so that one error term tracks both axes.
    const int dx = std::abs(xEnd - x), dy = -std::abs(yEnd - y);
    const int stepX = x < xEnd ? 1 : -1, stepY = y < yEnd ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // This bounds test keeps setPixel's rule that callers pass only coordinates inside the
        // raster.
        if (x >= 0 && x < width && y >= 0 && y < height)
            raster.setPixel(x, y, rgb);
        if (x == xEnd && y == yEnd)
            return;
        // Doubling the error avoids halves. Both branches can fire on one step, which gives a
        // diagonal move.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}
