// A stand-in for the search of points of interest and the table of values
// (graph/analysis/pointsofinterest.h, graph/analysis/valuetable.h) while their own
// implementation is built: a plain scan with bisection, good enough for the window's wiring
// and its tests of smooth functions. It goes once the real one is in.

#include "engine/enginesnapshot.h"
#include "engine/expr.h"
#include "graph/analysis/pointsofinterest.h"
#include "graph/analysis/tracereading.h"
#include "graph/analysis/valuetable.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>

namespace {

// The x range is cut into this many equal intervals, so each function is evaluated at scanSteps +
// 1 points before any refinement; a root or turn narrower than one interval can fall between
// samples.
constexpr int scanSteps = 1000;

// Only the y of valueAt is kept; nullopt marks an x where f has no value, and the scans below
// treat it as having no sign and no extremum.
std::optional<double> at(TExprCalc &calc, const std::string &f, Extended x)
{
    return valueAt(calc, f, x).y;
}

// Halves [a, b] while keeping points with sign(a) on the a side, so it needs sign(a) != sign(b);
// it stops after 80 halvings or once the midpoint no longer lies strictly between a and b, when
// the precision is used up.
template<class F>
Extended bisect(Extended a, Extended b, F sign)
{
    const bool left = sign(a);
    for (int i = 0; i < 80; ++i) {
        const Extended m = (a + b) / 2;
        if (m <= a || m >= b)
            break;
        (sign(m) == left ? a : b) = m;
    }
    // The midpoint goes through the x literal text and back, so the reported x is one that its
    // printed literal reproduces exactly.
    return rt::strToFloat(rt::formatXLiteral((a + b) / 2));
}

// Scans fs[index] once, then finds x-intercepts from sign changes, extrema from three neighbouring
// samples refined by ternary search, the y-intercept, and intersections with every earlier
// function fs[0..index-1]. Each pair of functions is thus checked once, from the later one.
void searchOne(TExprCalc &calc, const std::vector<std::string> &fs, std::size_t index,
    const PlotRanges &r, std::vector<PointOfInterest> &out)
{
    const std::string &f = fs[index];
    const int fi = static_cast<int>(index);
    std::vector<std::optional<double>> v(scanSteps + 1);
    std::vector<Extended> xs(scanSteps + 1);
    for (int i = 0; i <= scanSteps; ++i) {
        // Each x is computed from XMin rather than accumulated, so no error piles up along the
        // range.
        xs[i] = r.XMin + (r.XMax - r.XMin) * i / scanSteps;
        v[i] = at(calc, f, xs[i]);
    }
    // Drops points whose y is nullopt or whose x or y falls outside the ranges; other is the
    // second function's index, -1 for points of one function.
    auto add = [&](PointKind kind, Extended x, std::optional<double> y, int other = -1) {
        if (y && *y >= r.YMin && *y <= r.YMax && x >= r.XMin && x <= r.XMax)
            out.push_back({kind, x, *y, fi, other});
    };
    for (int i = 0; i < scanSteps; ++i) {
        if (!v[i] || !v[i + 1])
            continue;
        // An exact zero is reported when it is the left end of an interval. The sign-change branch
        // needs a nonzero right end, so the interval before it does not bracket it again. The last
        // sample is never a left end and is handled after the loop.
        if (*v[i] == 0) {
            add(PointKind::XIntercept, xs[i], 0.0);
        } else if (*v[i + 1] != 0 && (*v[i] < 0) != (*v[i + 1] < 0)) {
            // The predicate is "f < 0", so a failing evaluation counts as non-negative.
            const Extended x = bisect(xs[i], xs[i + 1], [&](Extended t) {
                const auto y = at(calc, f, t);
                return y && *y < 0;
            });
            // Of the literals about the root, the one with the smallest |f|.
            const Extended literal = rt::strToFloat(rt::formatXLiteral(x));
            // A power of ten 14 decades below x's leading digit: for x = 3.7, floor(log10 3.7) = 0
            // gives unit = 1e-14. The literals one unit either side are tried, and the one with
            // the smallest |f| wins.
            const Extended unit
                = x == 0 ? 0 : std::pow(10.0L, std::floor(std::log10(std::fabs(x))) - 14);
            Extended root = literal;
            std::optional<double> y = at(calc, f, literal);
            for (const Extended candidate : {literal - unit, literal + unit}) {
                const Extended c = rt::strToFloat(rt::formatXLiteral(candidate));
                const auto yc = at(calc, f, c);
                if (yc && (!y || std::fabs(*yc) < std::fabs(*y))) {
                    root = c;
                    y = yc;
                }
            }
            // The root is kept only if its |f| is no larger than the smaller |f| at the interval's
            // ends. A sign change where |f| grows towards the crossing, as at the pole of 1/x, is
            // dropped.
            if (y && std::fabs(*y) <= std::min(std::fabs(*v[i]), std::fabs(*v[i + 1])))
                add(PointKind::XIntercept, root, y);
        }
        // Needs three defined samples. With a strict test on the left and a non-strict test on the
        // right, a flat top of two equal samples is reported once, at its first sample: for 1, 3,
        // 3, 1 only the first 3 qualifies.
        if (i > 0 && v[i - 1]) {
            const bool max = *v[i] > *v[i - 1] && *v[i] >= *v[i + 1];
            const bool min = *v[i] < *v[i - 1] && *v[i] <= *v[i + 1];
            if (max || min) {
                Extended a = xs[i - 1], b = xs[i + 1];
                // Ternary search over [xs[i-1], xs[i+1]] for up to 100 rounds, each keeping two
                // thirds of the interval. It stops early when a probe fails and assumes a single
                // peak in the bracket.
                for (int k = 0; k < 100; ++k) {
                    const Extended m1 = a + (b - a) / 3, m2 = b - (b - a) / 3;
                    const auto y1 = at(calc, f, m1), y2 = at(calc, f, m2);
                    if (!y1 || !y2)
                        break;
                    // For a maximum, f(m1) < f(m2) puts the peak right of m1, so a moves up;
                    // otherwise b moves down.
                    if (max ? *y1 < *y2 : *y1 > *y2)
                        a = m1;
                    else
                        b = m2;
                }
                const Extended x = (a + b) / 2;
                add(max ? PointKind::Maximum : PointKind::Minimum, x, at(calc, f, x));
            }
        }
    }
    // The loop only tests samples as left ends, so an exact zero at XMax is added here.
    if (v[scanSteps] && *v[scanSteps] == 0)
        add(PointKind::XIntercept, xs[scanSteps], 0.0);
    // Only when x = 0 lies in the x range; add still drops the point if f(0) fails or falls
    // outside the y range.
    if (r.XMin <= 0 && r.XMax >= 0)
        add(PointKind::YIntercept, 0, at(calc, f, 0));
    // Intersections are sign changes of f - g between neighbouring scan points. g is evaluated
    // afresh at each point. previous becomes nullopt wherever either function fails, so no bracket
    // spans such a point.
    for (std::size_t j = 0; j < index; ++j) {
        const std::string &g = fs[j];
        std::optional<double> previous;
        for (int i = 0; i <= scanSteps; ++i) {
            const auto a = v[i], b = at(calc, g, xs[i]);
            const std::optional<double> d = a && b ? std::optional(*a - *b) : std::nullopt;
            if (d && previous && (*d < 0) != (*previous < 0)) {
                const Extended x = bisect(xs[i - 1], xs[i], [&](Extended t) {
                    const auto p = at(calc, f, t), q = at(calc, g, t);
                    return p && q && *p - *q < 0;
                });
                // The y comes from g at the bisected x, and the pair is recorded as (j, fi),
                // earlier function first.
                const auto y = at(calc, g, x);
                if (y && *y >= r.YMin && *y <= r.YMax)
                    out.push_back({PointKind::Intersection, x, *y, static_cast<int>(j), fi});
            }
            previous = d;
        }
    }
}

} // namespace

// Indexed by the kind's integer value, so the five entries must follow the order of PointKind's
// enumerators.
const char *pointKindName(PointKind kind)
{
    static const char *const names[]
        = {"x-intercept", "y-intercept", "maximum", "minimum", "intersection"};
    return names[static_cast<int>(kind)];
}

// Display labels, in the same order as pointKindName's names.
const char *pointKindLabel(PointKind kind)
{
    static const char *const labels[] = {"x절편", "y절편", "극대", "극소", "교점"};
    return labels[static_cast<int>(kind)];
}

// Held behind a unique_ptr so that PointSearch moves cheaply. next is the index of the function
// that advance searches next.
struct PointSearch::State
{
    std::vector<std::string> functions;
    PlotRanges ranges;
    std::size_t next = 0;
    std::vector<PointOfInterest> points;
};

// Trimming here turns an all-blank function into an empty one. advance skips it, but it still
// takes an index, so point indices match the caller's list.
PointSearch::PointSearch(std::vector<std::string> functions, const PlotRanges &ranges)
    : m_state(std::make_unique<State>())
{
    for (std::string &f : functions)
        f = rt::trim(f);
    m_state->functions = std::move(functions);
    m_state->ranges = ranges;
}

PointSearch::~PointSearch() = default;
PointSearch::PointSearch(PointSearch &&) noexcept = default;
PointSearch &PointSearch::operator=(PointSearch &&) noexcept = default;

// Searches one function per call and ignores its second parameter; keeper puts the engine's state
// back when the call returns. The points are sorted only after the last function, so points() is
// ordered only once finished() is true.
bool PointSearch::advance(TExprCalc &calc, int)
{
    if (finished())
        return true;
    const parser::EngineStateKeeper keeper;
    const std::size_t index = m_state->next++;
    if (!m_state->functions[index].empty())
        searchOne(calc, m_state->functions, index, m_state->ranges, m_state->points);
    if (finished()) {
        // Sorted by x, then by first function index; ties on both keep the order in which they
        // were found.
        std::stable_sort(m_state->points.begin(), m_state->points.end(),
            [](const PointOfInterest &a, const PointOfInterest &b) {
                return a.x < b.x || (a.x == b.x && a.function < b.function);
            });
    }
    return finished();
}

// True at once for an empty list, so advance then does nothing.
bool PointSearch::finished() const
{
    return m_state->next >= m_state->functions.size();
}

const std::vector<PointOfInterest> &PointSearch::points() const
{
    return m_state->points;
}

std::vector<PointOfInterest> findPointsOfInterest(
    const std::vector<std::string> &functions, const PlotRanges &ranges, TExprCalc &calc)
{
    PointSearch search(functions, ranges);
    // The whole search runs in one go; the budget argument has no effect.
    while (!search.advance(calc, 1000)) { }
    return search.points();
}

Extended defaultTableStep(Extended xMin, Extended xMax)
{
    // With defaultTableRows rows covering both ends: if it were 11, [0, 10] would give step 1.
    return (xMax - xMin) / (defaultTableRows - 1);
}

ValueTable tabulate(const std::vector<std::string> &functions, Extended xMin, Extended xMax,
    Extended step, TExprCalc &calc)
{
    const parser::EngineStateKeeper keeper;
    ValueTable table;
    for (const std::string &f : functions)
        table.functions.push_back(rt::trim(f));
    // Rows sit at whole multiples of step. first is the smallest k with k·step ≥ xMin, with a 1e-9
    // tolerance for rounding: xMin = 0.3 and step = 0.1 may give 2.9999… or 3.0000…1, and ceil
    // yields 3 either way.
    const Extended first = std::ceil(xMin / step - 1e-9L);
    // The end bound is widened by the same relative tolerance, so a multiple equal to xMax is not
    // lost to rounding.
    for (Extended k = first; k * step <= xMax + std::fabs(step) * 1e-9L; ++k) {
        const Extended x = k * step;
        table.xs.push_back(x);
        std::vector<TableCell> row;
        for (const std::string &f : table.functions) {
            FunctionValue value = valueAt(calc, f, x);
            // The value and the failure are kept side by side, one cell per function in trimmed
            // order.
            row.push_back({value.y, value.failure});
        }
        table.cells.push_back(std::move(row));
    }
    return table;
}
