#include "graph/analysis/extremumrefinement.h"

#include "graph/analysis/xliteral.h"

#include <algorithm>
#include <cmath>

namespace {

// Newton converges quadratically from the scan's parabola: three or four steps settle it. A
// flat extremum ((x - pi)^4, where f'' is 0) or a kink (abs) does not settle so; after this
// many steps golden-section search takes the bracket Newton has narrowed.
constexpr int maxNewtonSteps = 8;

// Golden section narrows by 0.618 an evaluation: from a scan step to the tolerance in some 40.
constexpr int maxGoldenSteps = 60;
constexpr Extended inverseGolden = 0.618033988749894848204586834365638118L;

// The three literals of a Newton step stay at least this far apart relative to x (or to the
// scan step near 0): a million 15-digit literals apart, so that even a curve computed with
// cancellation (x^2 - 2*pi*x + pi^2, whose terms are a thousand million million times its
// value near pi) moves far more than its rounding between them.
constexpr Extended relativeSpacing = 1e-6L;

// Near an extremum, f changes by its rounding within noiseWidth = sqrt(2 * 2^-53 * |f| / |f''|)
// of it: the engine's extended results are rounded to one part in 2^64, but the texts people
// type lose more to cancellation, and a double's 2^-53 is taken. The literals stay this many noise
// widths apart, so that rounding moves the vertex by a two-hundredth of a noise width at most,
// while the third derivative, over so small a spacing, moves it less still...
constexpr Extended noiseMargin = 100;
constexpr Extended doubleRounding = 0x1p-53L;

// ... and the extremum has settled when the next step would move x by less than both this
// fraction of x (x to 10 significant digits) and a hundredth of the noise width.
constexpr Extended relativeTolerance = 1e-10L;

// Golden section ends on a bracket some literals wide; the extremum is confirmed against the
// curve this many bracket widths to either side, where it must lie below (for a maximum),
// and where a curve that touches 0 inside the bracket moves more than its value at the best
// literal.
constexpr Extended confirmingWidths = 3;

// Three literals a < b < c with values turned so that the extremum is a maximum.
struct Triple
{
    CurveSample a, b, c;
};

// The second derivative of the parabola through the three.
Extended curvature(const Triple &t)
{
    const Extended right = (t.c.y - t.b.y) / (t.c.x - t.b.x);
    const Extended left = (t.b.y - t.a.y) / (t.b.x - t.a.x);
    return 2 * (right - left) / (t.c.x - t.a.x);
}

// The vertex of the parabola through the three, when it opens downwards.
std::optional<Extended> vertex(const Triple &t)
{
    if (!(curvature(t) < 0))
        return std::nullopt;
    const Extended p = (t.b.x - t.a.x) * (t.b.y - t.c.y);
    const Extended q = (t.b.x - t.c.x) * (t.b.y - t.a.y);
    return t.b.x - ((t.b.x - t.a.x) * p - (t.b.x - t.c.x) * q) / (2 * (p - q));
}

Extended noiseWidth(const Triple &t)
{
    const Extended f2 = std::fabs(curvature(t));
    return f2 > 0 ? std::sqrt(2 * doubleRounding * std::fabs(t.b.y) / f2) : 0;
}

// Whether b, above a and c, is no farther from 0 than the curve falls from it to them.
bool touchesZero(const Triple &t)
{
    const bool extreme = t.b.y >= t.a.y && t.b.y >= t.c.y;
    return extreme && std::fabs(t.b.y) <= std::min(t.b.y - t.a.y, t.b.y - t.c.y);
}

class ExtremumSearch
{
public:
    ExtremumSearch(const CurveProbe &curve, bool maximum, Extended scanStep)
        : m_curve(curve)
        , m_sign(maximum ? 1 : -1)
        , m_scanStep(scanStep)
    { }

    std::optional<Extremum> run(const Triple &scan);

private:
    std::optional<CurveSample> turnedAt(Extended x) const
    {
        const std::optional<Extended> y = m_curve.at(x);
        if (!y)
            return std::nullopt;
        return CurveSample {x, m_sign * *y};
    }
    Extremum extremum(const Triple &t) const { return {{t.b.x, m_sign * t.b.y}, touchesZero(t)}; }
    Extended tolerance(Extended x) const
    {
        return std::max(
            relativeTolerance * std::max(std::fabs(x), m_scanStep), m_noise * (1 / noiseMargin));
    }
    std::optional<Triple> tripleAround(Extended estimate, Extended spacing) const;
    void narrow(const Triple &t);
    std::optional<Extremum> goldenSection();
    std::optional<Extremum> confirmed(CurveSample best, Extended width) const;

    const CurveProbe &m_curve;
    Extended m_sign;
    Extended m_scanStep;
    Extended m_left = 0; // the extremum lies in [m_left, m_right]
    Extended m_right = 0;
    Extended m_noise = 0; // the noise width at the last triple
};

std::optional<Triple> ExtremumSearch::tripleAround(Extended estimate, Extended spacing) const
{
    const Extended b = xLiteralValue(estimate);
    const std::optional<CurveSample> sa = turnedAt(xLiteralValue(b - spacing));
    const std::optional<CurveSample> sb = sa ? turnedAt(b) : std::nullopt;
    const std::optional<CurveSample> sc = sb ? turnedAt(xLiteralValue(b + spacing)) : std::nullopt;
    if (!sc)
        return std::nullopt;
    return Triple {*sa, *sb, *sc};
}

// The slope the three values show keeps the extremum on one side of the middle one.
void ExtremumSearch::narrow(const Triple &t)
{
    if (t.b.y >= t.a.y && t.b.y >= t.c.y) {
        m_left = std::max(m_left, t.a.x);
        m_right = std::min(m_right, t.c.x);
    } else if (t.c.y > t.b.y) {
        m_left = std::max(m_left, t.b.x);
    } else {
        m_right = std::min(m_right, t.b.x);
    }
}

// Newton's steps on the slope, each from the parabola through three literals spaced by the
// last step (so that the parabola is as local as the step is small), but no closer than the
// rounding of f allows; a step that leaves the bracket bisects it instead.
std::optional<Extremum> ExtremumSearch::run(const Triple &scan)
{
    m_left = scan.a.x;
    m_right = scan.c.x;
    m_noise = noiseWidth(scan);
    const Extended widest = (scan.c.x - scan.a.x) / 4;
    Extended estimate = vertex(scan).value_or(scan.b.x);
    Extended step = std::fabs(estimate - scan.b.x);
    for (int n = 0; n < maxNewtonSteps; ++n) {
        const Extended scale = std::max(std::fabs(estimate), m_scanStep);
        const Extended floor = std::max(relativeSpacing * scale, noiseMargin * m_noise);
        const Extended spacing
            = std::min(widest, std::max(floor, std::min(step, (m_right - m_left) / 4)));
        const std::optional<Triple> t = tripleAround(estimate, spacing);
        if (!t)
            return std::nullopt;
        narrow(*t);
        m_noise = noiseWidth(*t);
        Extended next = vertex(*t).value_or(m_left);
        if (!(next > m_left && next < m_right))
            next = (m_left + m_right) / 2;
        step = std::fabs(next - t->b.x);
        if (step <= tolerance(t->b.x))
            return extremum(*t);
        estimate = next;
    }
    return goldenSection();
}

std::optional<Extremum> ExtremumSearch::goldenSection()
{
    Extended a = m_left;
    Extended b = m_right;
    CurveSample c {xLiteralValue(b - inverseGolden * (b - a)), 0};
    CurveSample d {xLiteralValue(a + inverseGolden * (b - a)), 0};
    std::optional<CurveSample> fc = turnedAt(c.x);
    std::optional<CurveSample> fd = fc ? turnedAt(d.x) : std::nullopt;
    for (int n = 0; fd && n < maxGoldenSteps; ++n) {
        c = *fc;
        d = *fd;
        if (!(c.x < d.x) || b - a <= tolerance(c.x))
            return confirmed(c.y >= d.y ? c : d, b - a);
        if (c.y >= d.y) {
            b = d.x;
            fd = c;
            fc = turnedAt(xLiteralValue(b - inverseGolden * (b - a)));
        } else {
            a = c.x;
            fc = d;
            fd = turnedAt(xLiteralValue(a + inverseGolden * (b - a)));
        }
    }
    return std::nullopt;
}

std::optional<Extremum> ExtremumSearch::confirmed(CurveSample best, Extended width) const
{
    const Extended away = confirmingWidths * std::max(width, relativeTolerance * m_scanStep);
    const std::optional<CurveSample> before = turnedAt(xLiteralValue(best.x - away));
    const std::optional<CurveSample> after
        = before ? turnedAt(xLiteralValue(best.x + away)) : std::nullopt;
    if (!after || best.y < before->y || best.y < after->y)
        return std::nullopt;
    return extremum({*before, best, *after});
}

} // namespace

std::optional<Extremum> refineExtremum(const CurveProbe &curve, CurveSample before,
    CurveSample center, CurveSample after, bool maximum, Extended scanStep)
{
    const Extended sign = maximum ? 1 : -1;
    const Triple scan {
        {before.x, sign * before.y}, {center.x, sign * center.y}, {after.x, sign * after.y}};
    return ExtremumSearch(curve, maximum, scanStep).run(scan);
}
