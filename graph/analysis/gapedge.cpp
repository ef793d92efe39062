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

namespace {

// The literal that halves the bracket between two literals (0 first when it holds 0, where
// such edges often lie); none when they are neighbours.
std::optional<Extended> middleOf(Extended a, Extended b, bool firstStep)
{
    const Extended lo = std::min(a, b);
    const Extended hi = std::max(a, b);
    const Extended target = firstStep && lo < 0 && hi > 0 ? 0 : lo + (hi - lo) / 2;
    return literalBetween(lo, hi, target);
}

} // namespace

Extended endOfFlatZero(
    const CurveProbe &curve, Extended zeroX, Extended beyondX, Extended xResolution)
{
    for (int step = 0; step < maxEdgeSteps && std::fabs(zeroX - beyondX) > xResolution; ++step) {
        const std::optional<Extended> middle = middleOf(zeroX, beyondX, step == 0);
        if (!middle)
            break;
        const std::optional<Extended> y = curve.at(*middle);
        if (y && *y == 0)
            zeroX = *middle;
        else
            beyondX = *middle;
    }
    return zeroX;
}

std::optional<Extended> zeroAtGapEdge(
    const CurveProbe &curve, CurveSample valued, Extended gapX, Extended xResolution)
{
    for (int step = 0; step < maxEdgeSteps; ++step) {
        if (std::fabs(valued.x - gapX) <= xResolution)
            break;
        // 0 first when the bracket holds it: sqrt(x) ends there exactly.
        const std::optional<Extended> middle = middleOf(valued.x, gapX, step == 0);
        if (!middle)
            break;
        if (const std::optional<Extended> y = curve.at(*middle))
            valued = {*middle, *y};
        else
            gapX = *middle;
    }
    if (valued.y == 0)
        return valued.x;
    const Extended inside = valued.x + insideCheckWidths * (valued.x - gapX);
    const std::optional<Extended> y = curve.at(xLiteralValue(inside));
    if (y && std::fabs(valued.y) <= std::fabs(*y - valued.y))
        return valued.x;
    return std::nullopt;
}
