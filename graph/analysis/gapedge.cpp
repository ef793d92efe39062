#include "graph/analysis/gapedge.h"

#include "graph/analysis/xliteral.h"

#include <algorithm>
#include <cmath>

namespace {

// Bisection from a scan step down to neighbouring 15-digit literals takes about 45 halvings.
constexpr int maxEdgeSteps = 100;

// The check just inside the edge looks this many times the last bracket's width away from the
// gap: the edge may lie anywhere within that bracket, and a curve that ends on the axis
// (sqrt) moves more than its value at the last literal within three such widths.
constexpr Extended insideCheckWidths = 3;

} // namespace

std::optional<Extended> zeroAtGapEdge(
    const CurveProbe &curve, CurveSample valued, Extended gapX, Extended xResolution)
{
    for (int step = 0; step < maxEdgeSteps; ++step) {
        if (std::fabs(valued.x - gapX) <= xResolution)
            break;
        const Extended lo = std::min(valued.x, gapX);
        const Extended hi = std::max(valued.x, gapX);
        // 0 first when the bracket holds it: sqrt(x) ends there exactly.
        const Extended target = step == 0 && lo < 0 && hi > 0 ? 0 : lo + (hi - lo) / 2;
        const std::optional<Extended> middle = literalBetween(lo, hi, target);
        if (!middle)
            break;
        if (const std::optional<double> y = curve.at(*middle))
            valued = {*middle, *y};
        else
            gapX = *middle;
    }
    if (valued.y == 0)
        return valued.x;
    const Extended inside = valued.x + insideCheckWidths * (valued.x - gapX);
    const std::optional<double> y = curve.at(xLiteralValue(inside));
    if (y && std::fabs(valued.y) <= std::fabs(*y - valued.y))
        return valued.x;
    return std::nullopt;
}
