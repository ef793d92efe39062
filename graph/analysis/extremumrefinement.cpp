#include "graph/analysis/extremumrefinement.h"

#include "graph/analysis/xliteral.h"

#include <algorithm>
#include <cmath>

namespace {

// Newton converges quadratically from the scan's parabola: three or four steps reach the
// tolerance. More mean a kink or a function that rounding makes rough; they are given up.
constexpr int maxExtremumSteps = 30;

// The three literals stay at least this far apart relative to x (or to the scan step near 0),
// a million times the spacing of 15-digit literals, so that every one of them is a distinct
// literal and the parabola's vertex is not made of their rounding.
constexpr Extended relativeSpacing = 1e-6L;

// Near an extremum, f changes by its rounding to double (one part in 2^53) within
// noiseWidth = sqrt(2 * 2^-53 * |f| / |f''|) of it. The literals stay this many noise widths
// apart, so that rounding moves the vertex by a sixtieth of a noise width at most...
constexpr Extended noiseMargin = 30;
constexpr Extended doubleRounding = 0x1p-53L;

// ... and the estimate has settled when Newton's step is below both this fraction of x (x to
// 10 significant digits) and a thirtieth of the noise width.
constexpr Extended relativeTolerance = 1e-10L;

// Three literals a < b < c with values turned so that the extremum is a maximum.
struct Triple
{
    CurveSample a, b, c;
};

// Twice the leading coefficient of the parabola through the three: its second derivative.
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
        const std::optional<double> y = m_curve.at(x);
        if (!y)
            return std::nullopt;
        return CurveSample {x, m_sign * *y};
    }
    std::optional<Triple> tripleAround(Extended estimate, Extended spacing) const;
    void narrow(const Triple &t);
    Extremum result(const Triple &t) const;

    const CurveProbe &m_curve;
    double m_sign;
    Extended m_scanStep;
    Extended m_left = 0; // the extremum lies in [m_left, m_right]
    Extended m_right = 0;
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

Extremum ExtremumSearch::result(const Triple &t) const
{
    const double value = m_sign * t.b.y;
    const bool extreme = t.b.y >= t.a.y && t.b.y >= t.c.y;
    const double moves = std::min(t.b.y - t.a.y, t.b.y - t.c.y);
    return {{t.b.x, value}, extreme && std::fabs(value) <= moves};
}

std::optional<Extremum> ExtremumSearch::run(const Triple &scan)
{
    m_left = scan.a.x;
    m_right = scan.c.x;
    const Extended widest = (scan.c.x - scan.a.x) / 4;
    Extended estimate = vertex(scan).value_or(scan.b.x);
    Extended correction = std::fabs(estimate - scan.b.x);
    Extended noise = noiseWidth(scan);
    for (int step = 0; step < maxExtremumSteps; ++step) {
        const Extended scale = std::max(std::fabs(estimate), m_scanStep);
        const Extended floor = std::max(relativeSpacing * scale, noiseMargin * noise);
        const Extended spacing
            = std::min(widest, std::max(floor, std::min(correction, (m_right - m_left) / 4)));
        const std::optional<Triple> t = tripleAround(estimate, spacing);
        if (!t)
            return std::nullopt;
        narrow(*t);
        noise = noiseWidth(*t);
        Extended next = vertex(*t).value_or(m_left - 1);
        if (!(next > m_left && next < m_right))
            next = (m_left + m_right) / 2;
        const Extended tolerance = std::max(
            relativeTolerance * std::max(std::fabs(t->b.x), m_scanStep), noise * (1 / noiseMargin));
        correction = std::fabs(next - t->b.x);
        if (correction <= tolerance || m_right - m_left <= tolerance)
            return result(*t);
        estimate = next;
    }
    return std::nullopt;
}

} // namespace

std::optional<Extremum> refineExtremum(const CurveProbe &curve, CurveSample before,
    CurveSample center, CurveSample after, bool maximum, Extended scanStep)
{
    const double sign = maximum ? 1 : -1;
    const Triple scan {
        {before.x, sign * before.y}, {center.x, sign * center.y}, {after.x, sign * after.y}};
    return ExtremumSearch(curve, maximum, scanStep).run(scan);
}
