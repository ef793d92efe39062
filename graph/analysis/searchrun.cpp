/*
 * Runs the search as a queue of tasks, advancing one task per step call. The constructor drops
 * blank functions and plans the tasks so that each function's scan comes before any refinement
 * that reads its samples. A scan task stores one function's samples at every grid point and
 * resumes at m_scanIndex when the evaluation budget cuts it short. A refinement task builds a
 * curve's brackets once, from a function's samples or from the difference of two, then refines one
 * bracket per step into points that addPoint keeps only inside the ranges and up to the per-curve
 * limit. finish sorts the points, drops duplicates and frees the samples.
 */
#include "graph/analysis/searchrun.h"

#include "graph/analysis/extremumrefinement.h"
#include "graph/analysis/gapedge.h"
#include "graph/analysis/rootrefinement.h"
#include "graph/analysis/xliteral.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// The scan samples x as finely as the precise drawing does, so that it brackets what that
// drawing shows.
constexpr int scanSteps = preciseSampleCount;

// A curve's brackets are refined in the order of x until it has maxPointsPerFunction points.
// Most brackets give a point; poles and jumps do not. After this many brackets a curve is
// given up, so that a scan full of poles (tan(1000 x)) costs a bounded time.
constexpr std::size_t maxBracketsPerCurve = 4 * maxPointsPerFunction;

// Refinement narrows no bracket below a 10^15th of the x range: near 0 the literals crowd
// without end (1E-300 is one), and the fields that show the range hold 15 digits of it.
constexpr Extended rangeResolution = 1e-15L;

// A function whose text is only blanks gets no tasks, so its m_lastTask entry stays 0 and doneFor
// reports it done at once.
bool isBlank(const std::string &function)
{
    return rt::trim(function).empty();
}

// Along x; at one x by function, then by kind.
bool sortsBefore(const PointOfInterest &a, const PointOfInterest &b)
{
    // Ties in x are ordered by function, then by the other function (-1 for a function's own
    // point), then by kind, so that points samePoint calls equal end up next to each other.
    return std::tie(a.x, a.function, a.otherFunction, a.kind)
        < std::tie(b.x, b.function, b.otherFunction, b.kind);
}

bool samePoint(const PointOfInterest &a, const PointOfInterest &b)
{
    // y is not compared: two points of one kind with the same functions at the same x count as
    // one, whatever y each carries.
    return a.x == b.x && a.kind == b.kind && a.function == b.function
        && a.otherFunction == b.otherFunction;
}

std::vector<PointOfInterest> sortedAlongX(std::vector<PointOfInterest> points)
{
    std::sort(points.begin(), points.end(), sortsBefore);
    // std::unique removes only neighbouring equal points, which the sort has just placed together.
    points.erase(std::unique(points.begin(), points.end(), samePoint), points.end());
    return points;
}

} // namespace

SearchRun::SearchRun(std::vector<std::string> functions, const PlotRanges &ranges, int first)
    : m_functions(std::move(functions))
    , m_ranges(ranges)
    , m_grid(ranges.XMin, ranges.XMax, scanSteps)
    , m_xResolution(rangeResolution * (ranges.XMax - ranges.XMin))
    , m_lastTask(m_functions.size(), 0)
    , m_samples(m_functions.size())
{
    for (std::size_t i = 0; i < m_functions.size(); ++i) {
        if (!isBlank(m_functions[i]))
            m_searched.push_back(static_cast<int>(i));
    }
    // An infinite, empty or reversed range, or one whose width overflows so that the resolution is
    // not finite, plans no task; the run is then done at once, as it is when every function is
    // blank.
    const bool sound = std::isfinite(m_ranges.XMin) && std::isfinite(m_ranges.XMax)
        && m_ranges.XMin < m_ranges.XMax && std::isfinite(m_xResolution);
    if (sound)
        plan(first);
    if (m_plan.empty())
        m_done = true;
}

// The first function's tasks, then each other's scan with its intersections with the first,
// then the rest. A difference is always the earlier function's less the later one's, so that a
// point names its functions alike in any order.
void SearchRun::plan(int first)
{
    // The chosen function is rotated to the front and the others keep their order: {0, 2, 3} with
    // first 3 becomes {3, 0, 2}. A first that is not among the searched functions leaves the order
    // as it is.
    std::vector<int> order = m_searched;
    if (const auto chosen = std::find(order.begin(), order.end(), first); chosen != order.end())
        std::rotate(order.begin(), chosen, chosen + 1);
    // The smaller index is always the function and the larger the one subtracted.
    const auto difference = [](int f, int g) { return Curve {std::min(f, g), std::max(f, g)}; };
    std::vector<Task> rest;
    // For the order {a, b, c} the plan becomes: scan a, refine a, scan b, refine a-b, scan c,
    // refine a-c, refine b, refine c, refine b-c; every difference comes after both of its scans.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int f = order[i];
        m_plan.push_back({{f, -1}, true});
        if (i == 0) {
            m_plan.push_back({{f, -1}, false});
            continue;
        }
        m_plan.push_back({difference(order.front(), f), false});
        rest.push_back({{f, -1}, false});
    }
    for (std::size_t i = 1; i < order.size(); ++i) {
        for (std::size_t j = i + 1; j < order.size(); ++j)
            rest.push_back({difference(order[i], order[j]), false});
    }
    m_plan.insert(m_plan.end(), rest.begin(), rest.end());
    // Each function gets one past the index of the last task that names it; in the example above a
    // gets 6, and b and c get 9.
    for (std::size_t t = 0; t < m_plan.size(); ++t) {
        const Curve curve = m_plan[t].curve;
        m_lastTask[curve.function] = t + 1;
        if (curve.isDifference())
            m_lastTask[curve.minus] = t + 1;
    }
}

std::vector<PointOfInterest> SearchRun::pointsSoFar() const
{
    // Once done, m_points is already sorted; before that a sorted copy is returned and the run's
    // own list stays in the order found.
    return m_done ? m_points : sortedAlongX(m_points);
}

bool SearchRun::doneFor(int function) const
{
    const bool known = function >= 0 && function < static_cast<int>(m_lastTask.size());
    // An index out of range counts as done, and so does a blank function, whose entry is 0.
    return m_done || !known || m_task >= m_lastTask[function];
}

void SearchRun::step(Sampler &sampler, long evaluations)
{
    if (m_done)
        return;
    const Task task = m_plan[m_task];
    const bool taskDone = task.scan ? scan(sampler, task.curve.function, evaluations)
                                    : refineNext(sampler, task.curve);
    // The task moves on only when it reports done; a scan cut short by the budget resumes at the
    // next step.
    if (taskDone && ++m_task == m_plan.size())
        finish();
}

bool SearchRun::scan(Sampler &sampler, int function, long evaluations)
{
    ScanSamples &values = m_samples[function];
    values.reserve(m_grid.pointCount());
    // The budget is checked after each sample, so every call takes at least one; a call returns
    // early only while points remain, so that reaching the budget on the last point still ends the
    // task.
    while (m_scanIndex < m_grid.pointCount()) {
        values.push_back(sampler.valueAt(function, m_grid.at(m_scanIndex++)));
        if (sampler.evaluations() >= evaluations && m_scanIndex < m_grid.pointCount())
            return false;
    }
    // Reset for the next scan task, which starts at point 0 of its own function.
    m_scanIndex = 0;
    return true;
}

namespace {

ScanSamples differenceOf(const ScanSamples &f, const ScanSamples &g)
{
    // Both inputs hold a full scan at the same grid points; the difference has a gap wherever
    // either function has one.
    ScanSamples d(f.size());
    for (std::size_t k = 0; k < f.size(); ++k) {
        if (f[k] && g[k])
            d[k] = *f[k] - *g[k];
    }
    return d;
}

void sortAlongX(std::vector<Bracket> &brackets)
{
    // Stable, so brackets at one position keep the order in which they were gathered.
    std::stable_sort(brackets.begin(), brackets.end(), [](const Bracket &a, const Bracket &b) {
        return a.doubledPosition() < b.doubledPosition();
    });
}

std::vector<Bracket> bracketsOfFunction(const ScanSamples &samples)
{
    // Gathered as zeros, sign changes, gap edges, then extrema, which is also the order of ties
    // after the sort.
    std::vector<Bracket> all = zeroBrackets(samples);
    for (const auto &found :
        {signChangeBrackets(samples), gapEdgeBrackets(samples), extremumBrackets(samples)})
        all.insert(all.end(), found.begin(), found.end());
    sortAlongX(all);
    return all;
}

// Intersections: where the difference is 0, changes sign or touches 0. Its other extrema are
// nobody's points.
std::vector<Bracket> bracketsOfDifference(const ScanSamples &difference)
{
    std::vector<Bracket> all = zeroBrackets(difference);
    const std::vector<Bracket> crossings = signChangeBrackets(difference);
    all.insert(all.end(), crossings.begin(), crossings.end());
    for (const Bracket &extremum : extremumBrackets(difference)) {
        // A zero sample at the centre is already a Zero bracket; other extrema are kept only when
        // mayTouchZero accepts them.
        if (*difference[extremum.center] != 0 && mayTouchZero(difference, extremum))
            all.push_back(extremum);
    }
    sortAlongX(all);
    return all;
}

} // namespace

SearchRun::CurveWork SearchRun::prepareWork(Curve curve) const
{
    if (!curve.isDifference()) {
        const ScanSamples &samples = m_samples[curve.function];
        return {curve, samples, bracketsOfFunction(samples)};
    }
    // Built from both functions' finished scans, which the plan places before this task.
    ScanSamples d = differenceOf(m_samples[curve.function], m_samples[curve.minus]);
    std::vector<Bracket> brackets = bracketsOfDifference(d);
    return {curve, std::move(d), std::move(brackets)};
}

bool SearchRun::refineNext(Sampler &sampler, Curve curve)
{
    // Built at the task's first step and kept in m_work across steps until the curve is finished.
    if (!m_work)
        m_work = prepareWork(curve);
    CurveWork &w = *m_work;
    // A function's y-intercept takes one step of its own before its first bracket; differences
    // have none.
    if (!w.curve.isDifference() && !w.yInterceptDone) {
        w.yInterceptDone = true;
        findYIntercept(sampler, w);
        return false;
    }
    // The curve is finished after its last bracket, after maxBracketsPerCurve brackets, or once
    // maxPointsPerFunction points lie inside the ranges.
    const bool more = w.next < w.brackets.size() && w.next < maxBracketsPerCurve
        && w.found < maxPointsPerFunction;
    if (!more) {
        // Cleared so that the next refinement task builds its own work.
        m_work.reset();
        return true;
    }
    const Bracket &bracket = w.brackets[w.next++];
    if (w.curve.isDifference())
        refineInDifference(sampler, w, bracket);
    else
        refineInFunction(sampler, w, bracket);
    return false;
}

void SearchRun::findYIntercept(Sampler &sampler, CurveWork &w)
{
    // Only when x = 0 lies within the x range.
    if (!(m_ranges.XMin <= 0 && m_ranges.XMax >= 0))
        return;
    // ScanGrid gives exactly 0 for a grid point within its rounding of 0; the scan's sample there
    // is then reused with no new evaluation, and otherwise the function is evaluated at 0.
    const int k = static_cast<int>(std::lround(m_grid.indexOf(0)));
    const std::optional<double> y
        = m_grid.at(k) == 0 ? w.samples[k] : sampler.valueAt(w.curve.function, 0);
    if (y)
        addPoint(w, PointKind::YIntercept, 0, *y);
}

void SearchRun::refineInFunction(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe curve(sampler, w.curve);
    switch (b.kind) {
    case BracketKind::Zero:
        // The sample itself is 0, so its x is the intercept with no refinement.
        addPoint(w, PointKind::XIntercept, sampleAt(w, b.first).x, 0);
        break;
    case BracketKind::SignChange:
        if (const auto x
            = refineRoot(curve, sampleAt(w, b.first), sampleAt(w, b.last), m_xResolution))
            addPoint(w, PointKind::XIntercept, *x, 0);
        break;
    case BracketKind::GapEdge:
        // The last end is passed as an x literal only, with no sample value read there.
        if (const auto x = zeroAtGapEdge(
                curve, sampleAt(w, b.first), xLiteralValue(m_grid.at(b.last)), m_xResolution))
            addPoint(w, PointKind::XIntercept, *x, 0);
        break;
    case BracketKind::Maximum:
    case BracketKind::Minimum: {
        const bool maximum = b.kind == BracketKind::Maximum;
        const std::optional<Extremum> e = refineExtremum(curve, sampleAt(w, b.first),
            sampleAt(w, b.center), sampleAt(w, b.last), maximum, m_grid.step());
        if (!e)
            break;
        addPoint(w, maximum ? PointKind::Maximum : PointKind::Minimum, e->at.x, e->at.y);
        // A zero on the scan's sample is that sample's bracket already, and crossings are
        // sign changes.
        if (e->touchesZero && *w.samples[b.center] != 0 && mayTouchZero(w.samples, b))
            addPoint(w, PointKind::XIntercept, e->at.x, 0);
        break;
    }
    }
}

void SearchRun::refineInDifference(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe difference(sampler, w.curve);
    std::optional<Extended> x;
    // A zero sample, a refined sign change, or an extremum of the difference that touches 0 each
    // gives an intersection's x.
    if (b.kind == BracketKind::Zero) {
        x = sampleAt(w, b.first).x;
    } else if (b.kind == BracketKind::SignChange) {
        x = refineRoot(difference, sampleAt(w, b.first), sampleAt(w, b.last), m_xResolution);
    } else if (b.isExtremum()) {
        const std::optional<Extremum> e
            = refineExtremum(difference, sampleAt(w, b.first), sampleAt(w, b.center),
                sampleAt(w, b.last), b.kind == BracketKind::Maximum, m_grid.step());
        if (e && e->touchesZero)
            x = e->at.x;
    }
    if (!x)
        return;
    // The point's y is the first function's value at x, at the cost of one more sample; a gap
    // there gives no point.
    if (const std::optional<double> y = sampler.valueAt(w.curve.function, *x))
        addPoint(w, PointKind::Intersection, *x, *y);
}

void SearchRun::addPoint(CurveWork &w, PointKind kind, Extended x, double y)
{
    // A point outside either range is dropped and does not count towards the per-curve limit.
    const bool inside
        = x >= m_ranges.XMin && x <= m_ranges.XMax && y >= m_ranges.YMin && y <= m_ranges.YMax;
    if (!inside || w.found >= maxPointsPerFunction)
        return;
    // otherFunction is -1 for a function's own point and the subtracted function for an
    // intersection.
    m_points.push_back({kind, x, y, w.curve.function, w.curve.minus});
    ++w.found;
}

void SearchRun::finish()
{
    // Sorted and deduplicated once; the samples are then freed, since no task reads them any more.
    m_points = sortedAlongX(std::move(m_points));
    m_work.reset();
    m_samples.clear();
    m_done = true;
}

CurveSample SearchRun::sampleAt(const CurveWork &work, int k) const
{
    // The sample at k must have a value, since it is dereferenced; brackets supply k.
    return {xLiteralValue(m_grid.at(k)), *work.samples[k]};
}
