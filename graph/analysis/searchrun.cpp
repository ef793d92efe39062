#include "graph/analysis/searchrun.h"

#include "graph/analysis/extremumrefinement.h"
#include "graph/analysis/gapedge.h"
#include "graph/analysis/rootrefinement.h"
#include "graph/analysis/xliteral.h"
#include "runtime/numread.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <tuple>

namespace {

// The scan samples x as finely as the precise drawing does, so that it brackets what that
// drawing shows.
constexpr int scanSteps = preciseSampleCount;

// A curve's brackets are refined nearest the centre first until it has maxPointsPerFunction
// points. Most brackets give a point; poles and jumps do not. After this many brackets a curve
// is given up, so that a scan full of poles (tan(1000 x)) costs a bounded time.
constexpr std::size_t maxBracketsPerCurve = 4 * maxPointsPerFunction;

// Where a curve turns at every sample, each round of the subdivision puts a literal halfway
// between the samples there. Twelve rounds make the scan 4096 times finer where needed (sin(1/x)
// at 0.001 needs some 640 times); all rounds together add at most as many literals as the scan
// has, nearest the centre first, so that a curve that never settles (noise, random(10)) costs
// at most twice a scan.
constexpr int maxRounds = 12;
// A pole (tan(x) at pi/2) crowds its samples at every fineness. Once the rounds have made the
// scan this many times twice as fine, a crossing whose values grow towards it from both sides
// is taken for one and not subdivided further.
constexpr int roundsBeforePoles = 3;
constexpr std::size_t maxAddedSamples = scanSteps + 1;

// Refinement narrows no bracket below a 10^15th of the x range: near 0 the literals crowd
// without end (1E-300 is one), and the fields that show the range hold 15 digits of it.
constexpr Extended rangeResolution = 1e-15L;

bool isBlank(const std::string &function)
{
    return rt::trim(function).empty();
}

// Along x; at one x by function, then by kind.
bool sortsBefore(const PointOfInterest &a, const PointOfInterest &b)
{
    return std::tie(a.x, a.function, a.otherFunction, a.kind)
        < std::tie(b.x, b.function, b.otherFunction, b.kind);
}

bool samePoint(const PointOfInterest &a, const PointOfInterest &b)
{
    return a.x == b.x && a.kind == b.kind && a.function == b.function
        && a.otherFunction == b.otherFunction;
}

std::vector<PointOfInterest> sortedAlongX(std::vector<PointOfInterest> points)
{
    std::sort(points.begin(), points.end(), sortsBefore);
    points.erase(std::unique(points.begin(), points.end(), samePoint), points.end());
    return points;
}

} // namespace

SearchRun::SearchRun(std::vector<std::string> functions, const PlotRanges &ranges, int first,
    std::optional<Extended> center)
    : m_functions(std::move(functions))
    , m_ranges(ranges)
    , m_grid(ranges.XMin, ranges.XMax, scanSteps)
    , m_xResolution(rangeResolution * (ranges.XMax - ranges.XMin))
    , m_center(center.value_or(ranges.XMin + (ranges.XMax - ranges.XMin) / 2))
    , m_lastTask(m_functions.size(), 0)
    , m_samples(m_functions.size())
    , m_failures(m_functions.size())
{
    for (std::size_t i = 0; i < m_functions.size(); ++i) {
        if (!isBlank(m_functions[i]))
            m_searched.push_back(static_cast<int>(i));
    }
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
    std::vector<int> order = m_searched;
    if (const auto chosen = std::find(order.begin(), order.end(), first); chosen != order.end())
        std::rotate(order.begin(), chosen, chosen + 1);
    const auto difference = [](int f, int g) { return Curve {std::min(f, g), std::max(f, g)}; };
    std::vector<Task> rest;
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
    for (std::size_t t = 0; t < m_plan.size(); ++t) {
        const Curve curve = m_plan[t].curve;
        m_lastTask[curve.function] = t + 1;
        if (curve.isDifference())
            m_lastTask[curve.minus] = t + 1;
    }
}

std::vector<PointOfInterest> SearchRun::pointsSoFar() const
{
    return m_done ? m_points : sortedAlongX(m_points);
}

bool SearchRun::doneFor(int function) const
{
    const bool known = function >= 0 && function < static_cast<int>(m_lastTask.size());
    return m_done || !known || m_task >= m_lastTask[function];
}

void SearchRun::step(Sampler &sampler, long evaluations)
{
    if (m_done)
        return;
    const Task task = m_plan[m_task];
    const bool taskDone = task.scan ? scan(sampler, task.curve.function, evaluations)
                                    : refineNext(sampler, task.curve);
    if (taskDone && ++m_task == m_plan.size())
        finish();
}

// The function at x; a gap's failure is kept when it is the function's first.
std::optional<Extended> SearchRun::sample(Sampler &sampler, int function, Extended x)
{
    std::optional<Extended> y = sampler.valueAt(function, x);
    if (!y)
        noteFailure(sampler, function);
    return y;
}

void SearchRun::noteFailure(const Sampler &sampler, int function)
{
    std::string &failure = m_failures[static_cast<std::size_t>(function)];
    if (failure.empty())
        failure = sampler.lastFailure();
}

bool SearchRun::scan(Sampler &sampler, int function, long evaluations)
{
    if (m_subdividing)
        return subdivide(sampler, function, evaluations);
    const int count = m_grid.pointCount() + 2;
    FunctionSamples &s = m_samples[function];
    if (m_scanIndex == 0) {
        s.xs.reserve(count);
        s.values.reserve(count);
        m_crowd = CrowdFinder(0, count - 2);
    }
    while (m_scanIndex < count) {
        const Extended x = scanX(m_scanIndex++);
        s.xs.push_back(x);
        s.values.push_back(sample(sampler, function, x));
        m_crowd.add(s.values.back());
        if (sampler.evaluations() >= evaluations && m_scanIndex < count)
            return false;
    }
    s.scanned.assign(s.xs.size(), true);
    m_scanIndex = 0;
    m_rounds = 0;
    m_added = 0;
    m_inserted.clear();
    if (!planRound(function)) {
        endScan(function);
        return true;
    }
    m_subdividing = true;
    return false;
}

bool SearchRun::subdivide(Sampler &sampler, int function, long evaluations)
{
    for (;;) {
        while (m_roundDone < m_round.xs.size()) {
            m_round.values.push_back(sample(sampler, function, m_round.xs[m_roundDone++]));
            if (sampler.evaluations() >= evaluations && m_roundDone < m_round.xs.size())
                return false;
        }
        mergeRound(function);
        if (!planRound(function)) {
            endScan(function);
            return true;
        }
        if (sampler.evaluations() >= evaluations)
            return false;
    }
}

// The crowded intervals of the function: all of them after the scan (found as it took its
// samples); later, only around the samples the last round put in, since nothing changed
// elsewhere.
std::vector<int> SearchRun::crowdedSince(int function) const
{
    const ScanSamples &values = m_samples[function].values;
    if (m_rounds == 0)
        return m_crowd.intervals();
    // A new sample changes the turns of its neighbours and the crossings next to it; crowding
    // reaches one place further, and the intervals listed one further still.
    constexpr int reach = 4;
    const bool skipPoles = m_rounds >= roundsBeforePoles;
    std::vector<int> intervals;
    for (std::size_t i = 0; i < m_inserted.size(); ++i) {
        const int from = m_inserted[i] - reach;
        int to = m_inserted[i] + reach;
        while (i + 1 < m_inserted.size() && m_inserted[i + 1] - reach <= to)
            to = m_inserted[++i] + reach;
        const std::vector<int> crowded = crowdedIntervals(values, from, to, skipPoles);
        intervals.insert(intervals.end(), crowded.begin(), crowded.end());
    }
    return intervals;
}

// The next round: a literal halfway across every interval where the function's samples are
// crowded with turns and crossings (crowdedIntervals), nearest the centre first as far as the
// budget goes. False when there is none.
bool SearchRun::planRound(int function)
{
    m_round = {};
    m_roundDone = 0;
    if (m_rounds >= maxRounds || m_added >= maxAddedSamples)
        return false;
    std::vector<int> intervals = crowdedSince(function);
    std::sort(intervals.begin(), intervals.end());
    intervals.erase(std::unique(intervals.begin(), intervals.end()), intervals.end());
    const std::vector<Extended> &xs = m_samples[function].xs;
    const auto middle = [&xs](int k) { return xs[k] + (xs[k + 1] - xs[k]) / 2; };
    std::stable_sort(intervals.begin(), intervals.end(), [&](int a, int b) {
        return std::fabs(middle(a) - m_center) < std::fabs(middle(b) - m_center);
    });
    std::vector<std::pair<int, Extended>> planned;
    for (const int k : intervals) {
        if (m_added + planned.size() >= maxAddedSamples)
            break;
        const Extended lo = xLiteralValue(xs[k]);
        const Extended hi = xLiteralValue(xs[k + 1]);
        if (const std::optional<Extended> x = literalBetween(lo, hi, middle(k)))
            planned.push_back({k, *x});
    }
    if (planned.empty())
        return false;
    std::sort(planned.begin(), planned.end());
    for (const auto &[after, x] : planned) {
        m_round.after.push_back(after);
        m_round.xs.push_back(x);
    }
    ++m_rounds;
    return true;
}

// Each old sample moves right by the new ones that go in before it: from the back, in place,
// block by block.
void SearchRun::mergeRound(int function)
{
    const std::vector<int> &after = m_round.after;
    FunctionSamples &s = m_samples[function];
    const std::size_t old = s.xs.size();
    const std::size_t added = after.size();
    const auto merge = [&](auto &values, const auto &inserted) {
        values.resize(old + added);
        std::size_t end = old; // the old samples from after[j] + 1 to end move right by j + 1
        for (std::size_t j = added; j-- > 0;) {
            const std::size_t begin = static_cast<std::size_t>(after[j]) + 1;
            std::move_backward(
                values.begin() + begin, values.begin() + end, values.begin() + end + j + 1);
            values[begin + j] = inserted[j];
            end = begin;
        }
    };
    merge(s.xs, m_round.xs);
    merge(s.values, m_round.values);
    merge(s.scanned, std::vector<bool>(added, false));
    m_inserted.clear();
    for (std::size_t j = 0; j < added; ++j)
        m_inserted.push_back(after[j] + 1 + static_cast<int>(j));
    m_added += added;
}

// A function without a value anywhere has no points; why is told instead. What still turns at
// every sample once the subdivision has ended is detail the search could not follow.
void SearchRun::endScan(int function)
{
    m_subdividing = false;
    const FunctionSamples &s = m_samples[function];
    const auto valued = [](const std::optional<Extended> &v) { return v.has_value(); };
    if (std::none_of(s.values.begin(), s.values.end(), valued)) {
        m_shortfall.noValues.push_back({function, m_failures[function]});
        return;
    }
    if (m_rounds == 0)
        return; // nothing was crowded, so nothing turns at every sample
    std::optional<SearchShortfall::Unresolved> span;
    for (const TurnRun &run : turnRuns(s.values)) {
        if (run.last - run.first < 2)
            continue;
        if (!span)
            span = SearchShortfall::Unresolved {function, s.xs[run.first - 1], 0};
        span->to = s.xs[run.last + 1];
    }
    if (span)
        m_shortfall.unresolved.push_back(*span);
}

namespace {

ScanSamples differenceOf(const ScanSamples &f, const ScanSamples &g)
{
    ScanSamples d(f.size());
    for (std::size_t k = 0; k < f.size(); ++k) {
        if (f[k] && g[k])
            d[k] = *f[k] - *g[k];
    }
    return d;
}

std::vector<Bracket> bracketsOfFunction(const ScanSamples &samples)
{
    std::vector<Bracket> all = zeroBrackets(samples);
    for (const auto &found :
        {signChangeBrackets(samples), gapEdgeBrackets(samples), extremumBrackets(samples)})
        all.insert(all.end(), found.begin(), found.end());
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
        if (*difference[extremum.center] != 0 && mayTouchZero(difference, extremum))
            all.push_back(extremum);
    }
    return all;
}

// The scan's samples of a function, without those its subdivision added, which every function
// has at the same x.
std::pair<std::vector<Extended>, ScanSamples> scannedOnly(
    const std::vector<Extended> &xs, const ScanSamples &values, const std::vector<bool> &scanned)
{
    std::pair<std::vector<Extended>, ScanSamples> kept;
    for (std::size_t k = 0; k < xs.size(); ++k) {
        if (scanned[k]) {
            kept.first.push_back(xs[k]);
            kept.second.push_back(values[k]);
        }
    }
    return kept;
}

} // namespace

// Along x first, then by the distance of each from the centre (stable: the nearer of two at one
// distance is the one further left).
void SearchRun::orderFromCentre(const CurveWork &work, std::vector<Bracket> &brackets) const
{
    std::stable_sort(brackets.begin(), brackets.end(), [](const Bracket &a, const Bracket &b) {
        return a.doubledPosition() < b.doubledPosition();
    });
    const auto distance = [&](const Bracket &b) {
        const int doubled = b.doubledPosition();
        const Extended x = (work.xs[doubled / 2] + work.xs[(doubled + 1) / 2]) / 2;
        return std::fabs(x - m_center);
    };
    std::stable_sort(brackets.begin(), brackets.end(),
        [&](const Bracket &a, const Bracket &b) { return distance(a) < distance(b); });
}

// A function's own samples; for the difference of two, their scans' (the subdivision of
// either lies at x the other was not evaluated at).
SearchRun::CurveWork SearchRun::prepareWork(Curve curve) const
{
    CurveWork work;
    work.curve = curve;
    const FunctionSamples &f = m_samples[curve.function];
    if (!curve.isDifference()) {
        work.xs = f.xs;
        work.samples = f.values;
        work.brackets = bracketsOfFunction(work.samples);
    } else {
        const FunctionSamples &g = m_samples[curve.minus];
        auto [xs, fValues] = scannedOnly(f.xs, f.values, f.scanned);
        const ScanSamples gValues = scannedOnly(g.xs, g.values, g.scanned).second;
        work.xs = std::move(xs);
        work.samples = differenceOf(fValues, gValues);
        work.brackets = bracketsOfDifference(work.samples);
    }
    orderFromCentre(work, work.brackets);
    return work;
}

bool SearchRun::refineNext(Sampler &sampler, Curve curve)
{
    if (!m_work)
        m_work = prepareWork(curve);
    CurveWork &w = *m_work;
    if (!w.curve.isDifference() && !w.yInterceptDone) {
        w.yInterceptDone = true;
        findYIntercept(sampler, w);
        return false;
    }
    const bool more = w.next < w.brackets.size() && w.next < maxBracketsPerCurve
        && w.found < maxPointsPerFunction;
    if (!more) {
        if (w.next < w.brackets.size())
            m_shortfall.cutLists.push_back({w.curve.function, w.curve.minus});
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
    if (!(m_ranges.XMin <= 0 && m_ranges.XMax >= 0))
        return;
    const auto zero = std::lower_bound(w.xs.begin(), w.xs.end(), Extended(0));
    const std::optional<Extended> y = zero != w.xs.end() && *zero == 0
        ? w.samples[zero - w.xs.begin()]
        : sampler.valueAt(w.curve.function, 0);
    if (y)
        addPoint(w, PointKind::YIntercept, 0, static_cast<double>(*y));
}

void SearchRun::refineInFunction(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe curve(sampler, w.curve);
    switch (b.kind) {
    case BracketKind::Zero:
        addPoint(w, PointKind::XIntercept, literalAt(w, b.first), 0);
        break;
    case BracketKind::FlatEnd:
        addPoint(w, PointKind::XIntercept,
            endOfFlatZero(curve, literalAt(w, b.first), literalAt(w, b.last), m_xResolution), 0);
        break;
    case BracketKind::SignChange:
        if (const auto x
            = refineRoot(curve, sampleAt(w, b.first), sampleAt(w, b.last), m_xResolution))
            addPoint(w, PointKind::XIntercept, *x, 0);
        break;
    case BracketKind::GapEdge:
        if (const auto x
            = zeroAtGapEdge(curve, sampleAt(w, b.first), literalAt(w, b.last), m_xResolution))
            addPoint(w, PointKind::XIntercept, *x, 0);
        break;
    case BracketKind::Maximum:
    case BracketKind::Minimum:
        refineExtremumIn(sampler, w, b);
        break;
    }
}

namespace {

// Whether the three scan samples around an extremum lie on one side of the axis and the
// extremum on the other.
bool extremumAcrossAxis(Extended before, Extended center, Extended after, Extended extremum)
{
    const bool above = before > 0 && center > 0 && after > 0;
    const bool below = before < 0 && center < 0 && after < 0;
    return (above && extremum < 0) || (below && extremum > 0);
}

// Whether the curve's value at a literal is no rounding noise: at the literals next to it, it
// lies on the same side of the axis and within half its size. A curve computed with
// cancellation (x^2 - 2*pi*x + pi^2 near pi) scatters there around 0.
bool steadyValue(const CurveProbe &curve, const CurveSample &at)
{
    for (const int direction : {-1, +1}) {
        const std::optional<Extended> y = curve.at(adjacentLiteral(at.x, direction));
        if (!y || std::fabs(*y - at.y) > std::fabs(at.y) / 2)
            return false;
    }
    return true;
}

} // namespace

std::optional<Extremum> SearchRun::extremumOf(
    const CurveProbe &curve, const CurveWork &w, const Bracket &b) const
{
    return refineExtremum(curve, sampleAt(w, b.first), sampleAt(w, b.center), sampleAt(w, b.last),
        b.kind == BracketKind::Maximum, m_grid.step());
}

// Where the curve meets the axis around the extremum e of bracket b, whose samples show no
// sign change: twice, where they lie on one side and e clearly on the other; once, at e, where
// the curve touches the axis there. (A zero on the scan's sample is that sample's bracket.)
std::vector<Extended> SearchRun::axisAround(
    const CurveProbe &curve, const CurveWork &w, const Bracket &b, const Extremum &e) const
{
    const CurveSample before = sampleAt(w, b.first);
    const CurveSample center = sampleAt(w, b.center);
    const CurveSample after = sampleAt(w, b.last);
    std::vector<Extended> xs;
    if (extremumAcrossAxis(before.y, center.y, after.y, e.at.y) && steadyValue(curve, e.at)) {
        for (const auto &[lo, hi] : {std::pair(before, e.at), std::pair(e.at, after)}) {
            if (lo.x < hi.x) {
                if (const auto x = refineRoot(curve, lo, hi, m_xResolution))
                    xs.push_back(*x);
            }
        }
    } else if (e.touchesZero && center.y != 0 && mayTouchZero(w.samples, b)) {
        xs.push_back(e.at.x);
    }
    return xs;
}

void SearchRun::refineExtremumIn(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe curve(sampler, w.curve);
    const std::optional<Extremum> e = extremumOf(curve, w, b);
    if (!e)
        return;
    const PointKind kind = b.kind == BracketKind::Maximum ? PointKind::Maximum : PointKind::Minimum;
    addPoint(w, kind, e->at.x, static_cast<double>(e->at.y));
    for (const Extended x : axisAround(curve, w, b, *e))
        addPoint(w, PointKind::XIntercept, x, 0);
}

void SearchRun::refineInDifference(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe difference(sampler, w.curve);
    std::vector<Extended> xs;
    if (b.kind == BracketKind::Zero) {
        xs.push_back(sampleAt(w, b.first).x);
    } else if (b.kind == BracketKind::FlatEnd) {
        xs.push_back(
            endOfFlatZero(difference, literalAt(w, b.first), literalAt(w, b.last), m_xResolution));
    } else if (b.kind == BracketKind::SignChange) {
        if (const auto x
            = refineRoot(difference, sampleAt(w, b.first), sampleAt(w, b.last), m_xResolution))
            xs.push_back(*x);
    } else if (b.isExtremum()) {
        if (const std::optional<Extremum> e = extremumOf(difference, w, b))
            xs = axisAround(difference, w, b, *e);
    }
    for (const Extended x : xs) {
        if (const std::optional<Extended> y = sampler.valueAt(w.curve.function, x))
            addPoint(w, PointKind::Intersection, x, static_cast<double>(*y));
    }
}

void SearchRun::addPoint(CurveWork &w, PointKind kind, Extended x, double y)
{
    const bool inside
        = x >= m_ranges.XMin && x <= m_ranges.XMax && y >= m_ranges.YMin && y <= m_ranges.YMax;
    if (!inside || w.found >= maxPointsPerFunction)
        return;
    m_points.push_back({kind, x, y, w.curve.function, w.curve.minus});
    ++w.found;
}

void SearchRun::finish()
{
    m_points = sortedAlongX(std::move(m_points));
    m_work.reset();
    m_samples.clear();
    m_done = true;
}

Extended SearchRun::literalAt(const CurveWork &work, int k)
{
    return xLiteralValue(work.xs[k]);
}

CurveSample SearchRun::sampleAt(const CurveWork &work, int k)
{
    return {literalAt(work, k), *work.samples[k]};
}
