#include "graph/analysis/rootrefinement.h"

#include "graph/analysis/xliteral.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Enough steps for bisection alone to narrow a scan step to neighbouring literals (about 45
// halvings at 15 digits), with room for the secant steps that precede each bisection.
constexpr int maxRootSteps = 100;

// A value this many times larger than the bracket's ends means the bracket holds a pole: a
// continuous curve that changes sign once between two samples does not rise a thousandfold
// above both of them, while 1/x does so after ten halvings towards 0.
constexpr Extended poleGrowth = 1e3;

// A continuous crossing's values shrink with its bracket at least as fast as the eighth root
// of the bracket's width (x^(1/8) at 0 does exactly that; smooth crossings shrink as the width
// itself); a jump's values stay at its two sides, and a pole's grow.
constexpr Extended crossingShrinkPower = 1.0L / 8;

// One end of the bracket, with the weight the secant gives it: its value, halved each time
// the other end moves twice in a row (the Illinois rule, which keeps the secant from creeping
// up to the root from one side only).
struct BracketEnd
{
    CurveSample sample;
    Extended weight = 0;
};

Extended secantPoint(const BracketEnd &lo, const BracketEnd &hi)
{
    return lo.sample.x - lo.weight * (hi.sample.x - lo.sample.x) / (hi.weight - lo.weight);
}

bool isContinuousCrossing(
    const CurveSample &lo, const CurveSample &hi, Extended startValue, Extended startWidth)
{
    const Extended shrink = std::pow((hi.x - lo.x) / startWidth, crossingShrinkPower);
    return std::max(std::fabs(lo.y), std::fabs(hi.y)) <= startValue * shrink;
}

} // namespace

std::optional<Extended> refineRoot(
    const CurveProbe &curve, CurveSample lo, CurveSample hi, Extended xResolution)
{
    const Extended startValue = std::max(std::fabs(lo.y), std::fabs(hi.y));
    const Extended startWidth = hi.x - lo.x;
    BracketEnd low {lo, lo.y};
    BracketEnd high {hi, hi.y};
    int lastMoved = 0; // -1 the low end moved last, +1 the high end
    // The bracket's width before the last two steps; none yet.
    Extended widthTwoStepsAgo = std::numeric_limits<Extended>::infinity();
    Extended widthOneStepAgo = widthTwoStepsAgo;

    for (int step = 0; step < maxRootSteps; ++step) {
        const Extended width = high.sample.x - low.sample.x;
        if (width <= xResolution)
            break;
        // 0 first when the bracket holds it: a root there is then exact, not a neighbour.
        // Bisection when two secant steps have not halved the bracket.
        Extended target = secantPoint(low, high);
        if (step == 0 && low.sample.x < 0 && high.sample.x > 0)
            target = 0;
        else if (width > widthTwoStepsAgo / 2)
            target = low.sample.x + width / 2;
        const std::optional<Extended> x = literalBetween(low.sample.x, high.sample.x, target);
        if (!x)
            break; // neighbouring literals
        const std::optional<Extended> y = curve.at(*x);
        if (!y || std::fabs(*y) > poleGrowth * startValue)
            return std::nullopt;
        if (*y == 0)
            return *x;
        widthTwoStepsAgo = widthOneStepAgo;
        widthOneStepAgo = width;

        const bool replacesLow = (*y < 0) == (low.sample.y < 0);
        BracketEnd &moved = replacesLow ? low : high;
        BracketEnd &kept = replacesLow ? high : low;
        moved = {{*x, *y}, *y};
        const int side = replacesLow ? -1 : +1;
        if (side == lastMoved)
            kept.weight /= 2;
        lastMoved = side;
    }
    if (!isContinuousCrossing(low.sample, high.sample, startValue, startWidth))
        return std::nullopt;
    return std::fabs(low.sample.y) <= std::fabs(high.sample.y) ? low.sample.x : high.sample.x;
}
