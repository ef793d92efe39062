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

} // namespace

SearchRun::SearchRun(
    std::vector<std::string> functions, const PlotRanges &ranges, std::optional<Extended> center)
    : m_functions(std::move(functions))
    , m_ranges(ranges)
    , m_grid(ranges.XMin, ranges.XMax, scanSteps)
    , m_xResolution(rangeResolution * (ranges.XMax - ranges.XMin))
    , m_center(center.value_or(ranges.XMin + (ranges.XMax - ranges.XMin) / 2))
    , m_samples(m_functions.size())
    , m_failures(m_functions.size())
{
    for (std::size_t i = 0; i < m_functions.size(); ++i) {
        if (!isBlank(m_functions[i]))
            m_searched.push_back(static_cast<int>(i));
    }
    const bool sound = std::isfinite(m_ranges.XMin) && std::isfinite(m_ranges.XMax)
        && m_ranges.XMin < m_ranges.XMax && std::isfinite(m_xResolution);
    if (!sound)
        m_phase = Phase::Done;
}

void SearchRun::step(Sampler &sampler, long evaluations)
{
    if (m_phase == Phase::Scan)
        scan(sampler, evaluations);
    else if (m_phase == Phase::Subdivide)
        subdivide(sampler, evaluations);
    else if (m_phase == Phase::Refine)
        refineNext(sampler);
}

std::optional<Extended> SearchRun::sample(Sampler &sampler, int function, Extended x)
{
    const std::optional<Extended> y = sampler.valueAt(function, x);
    if (!y && m_failures[static_cast<std::size_t>(function)].empty())
        m_failures[static_cast<std::size_t>(function)] = sampler.lastFailure();
    return y;
}

// The k-th x of the scan: the grid, and one step beyond each end of it, so that a point at
// the range's very edge (sin(1/x) turns just inside 0.01) lies between samples too.
Extended SearchRun::scanX(int k) const
{
    if (k == 0)
        return m_grid.at(0) - m_grid.step();
    if (k > m_grid.pointCount())
        return m_grid.at(m_grid.pointCount() - 1) + m_grid.step();
    return m_grid.at(k - 1);
}

void SearchRun::scan(Sampler &sampler, long evaluations)
{
    const int count = m_grid.pointCount() + 2;
    while (m_scanned < m_searched.size()) {
        const int function = m_searched[m_scanned];
        ScanSamples &values = m_samples[function];
        values.reserve(count);
        while (m_scanIndex < count) {
            if (m_xs.size() == static_cast<std::size_t>(m_scanIndex))
                m_xs.push_back(scanX(m_scanIndex));
            values.push_back(sample(sampler, function, m_xs[m_scanIndex++]));
            if (sampler.evaluations() >= evaluations && m_scanIndex < count)
                return;
        }
        m_scanIndex = 0;
        ++m_scanned;
    }
    // A function without a value anywhere has no points; why is told instead.
    std::vector<int> valued;
    for (const int f : m_searched) {
        const ScanSamples &values = m_samples[f];
        if (std::any_of(values.begin(), values.end(), [](const auto &v) { return v.has_value(); }))
            valued.push_back(f);
        else
            m_shortfall.noValues.push_back({f, m_failures[f]});
    }
    m_searched = std::move(valued);
    m_phase = Phase::Subdivide;
    if (!planRound()) {
        noteUnresolved();
        prepareRefinement();
    }
}

void SearchRun::subdivide(Sampler &sampler, long evaluations)
{
    for (;;) {
        while (m_round.done < m_round.xs.size()) {
            const Extended x = m_round.xs[m_round.done++];
            for (const int f : m_searched)
                m_round.values[f].push_back(sample(sampler, f, x));
            if (sampler.evaluations() >= evaluations && m_round.done < m_round.xs.size())
                return;
        }
        mergeRound();
        if (!planRound()) {
            noteUnresolved();
            prepareRefinement();
            return;
        }
        if (sampler.evaluations() >= evaluations)
            return;
    }
}

// The next round: a literal halfway across every interval where a function's samples are
// crowded with turns and crossings (crowdedIntervals), nearest the centre first as far as the
// budget goes. False when there is none.
bool SearchRun::planRound()
{
    m_round = {};
    if (m_rounds >= maxRounds || m_added >= maxAddedSamples)
        return false;
    std::vector<int> intervals = crowdedSince();
    std::sort(intervals.begin(), intervals.end());
    intervals.erase(std::unique(intervals.begin(), intervals.end()), intervals.end());
    const auto middle = [this](int k) { return m_xs[k] + (m_xs[k + 1] - m_xs[k]) / 2; };
    std::stable_sort(intervals.begin(), intervals.end(), [&](int a, int b) {
        return std::fabs(middle(a) - m_center) < std::fabs(middle(b) - m_center);
    });
    std::vector<std::pair<int, Extended>> planned;
    for (const int k : intervals) {
        if (m_added + planned.size() >= maxAddedSamples)
            break;
        if (const std::optional<Extended> x
            = literalBetween(literalAt(k), literalAt(k + 1), middle(k)))
            planned.push_back({k, *x});
    }
    if (planned.empty())
        return false;
    std::sort(planned.begin(), planned.end());
    for (const auto &[after, x] : planned) {
        m_round.after.push_back(after);
        m_round.xs.push_back(x);
    }
    m_round.values.resize(m_functions.size());
    ++m_rounds;
    return true;
}

// The crowded intervals of every function: all of them after the scan; later, only around the
// samples the last round put in, since nothing changed elsewhere.
std::vector<int> SearchRun::crowdedSince() const
{
    // A new sample changes the turns of its neighbours and the crossings next to it; crowding
    // reaches one place further, and the intervals listed one further still.
    constexpr int reach = 4;
    std::vector<int> intervals;
    for (const int f : m_searched) {
        const auto add = [&](int from, int to) {
            const std::vector<int> crowded
                = crowdedIntervals(m_samples[f], from, to, m_rounds >= roundsBeforePoles);
            intervals.insert(intervals.end(), crowded.begin(), crowded.end());
        };
        if (m_rounds == 0)
            add(0, INT_MAX);
        for (std::size_t i = 0; m_rounds > 0 && i < m_inserted.size(); ++i) {
            const int from = m_inserted[i] - reach;
            int to = m_inserted[i] + reach;
            while (i + 1 < m_inserted.size() && m_inserted[i + 1] - reach <= to)
                to = m_inserted[++i] + reach;
            add(from, to);
        }
    }
    return intervals;
}

// Each old sample moves right by the new ones that go in before it: from the back, in place,
// block by block.
void SearchRun::mergeRound()
{
    const std::vector<int> &after = m_round.after;
    const std::size_t old = m_xs.size();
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
    merge(m_xs, m_round.xs);
    for (const int f : m_searched)
        merge(m_samples[f], m_round.values[f]);
    m_inserted.clear();
    for (std::size_t j = 0; j < added; ++j)
        m_inserted.push_back(after[j] + 1 + static_cast<int>(j));
    m_added += added;
}

// What still turns at every sample once the subdivision has ended is detail the search could
// not follow.
void SearchRun::noteUnresolved()
{
    if (m_rounds == 0)
        return; // nothing was crowded, so nothing turns at every sample
    for (const int f : m_searched) {
        std::optional<SearchShortfall::Unresolved> span;
        for (const TurnRun &run : turnRuns(m_samples[f])) {
            if (run.last - run.first < 2)
                continue;
            if (!span)
                span = SearchShortfall::Unresolved {f, m_xs[run.first - 1], 0};
            span->to = m_xs[run.last + 1];
        }
        if (span)
            m_shortfall.unresolved.push_back(*span);
    }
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

} // namespace

// Along x first, then by the distance of each from the centre (stable: the nearer of two at one
// distance is the one further left).
void SearchRun::orderFromCentre(std::vector<Bracket> &brackets) const
{
    std::stable_sort(brackets.begin(), brackets.end(), [](const Bracket &a, const Bracket &b) {
        return a.doubledPosition() < b.doubledPosition();
    });
    const auto distance = [this](const Bracket &b) {
        const int doubled = b.doubledPosition();
        const Extended x = (m_xs[doubled / 2] + m_xs[(doubled + 1) / 2]) / 2;
        return std::fabs(x - m_center);
    };
    std::stable_sort(brackets.begin(), brackets.end(),
        [&](const Bracket &a, const Bracket &b) { return distance(a) < distance(b); });
}

void SearchRun::prepareRefinement()
{
    std::vector<CurveWork> differences;
    for (std::size_t i = 0; i < m_searched.size(); ++i) {
        for (std::size_t j = i + 1; j < m_searched.size(); ++j) {
            const int f = m_searched[i];
            const int g = m_searched[j];
            ScanSamples d = differenceOf(m_samples[f], m_samples[g]);
            std::vector<Bracket> brackets = bracketsOfDifference(d);
            orderFromCentre(brackets);
            differences.push_back({{f, g}, std::move(d), std::move(brackets)});
        }
    }
    for (const int f : m_searched) {
        std::vector<Bracket> brackets = bracketsOfFunction(m_samples[f]);
        orderFromCentre(brackets);
        m_work.push_back({{f, -1}, std::move(m_samples[f]), std::move(brackets)});
    }
    std::move(differences.begin(), differences.end(), std::back_inserter(m_work));
    m_samples.clear();
    m_phase = Phase::Refine;
}

void SearchRun::refineNext(Sampler &sampler)
{
    for (; m_workIndex < m_work.size(); ++m_workIndex) {
        CurveWork &w = m_work[m_workIndex];
        if (!w.curve.isDifference() && !w.yInterceptDone) {
            w.yInterceptDone = true;
            findYIntercept(sampler, w);
            return;
        }
        const bool more = w.next < w.brackets.size() && w.next < maxBracketsPerCurve
            && w.found < maxPointsPerFunction;
        if (more) {
            const Bracket &bracket = w.brackets[w.next++];
            if (w.curve.isDifference())
                refineInDifference(sampler, w, bracket);
            else
                refineInFunction(sampler, w, bracket);
            return;
        }
        if (w.next < w.brackets.size())
            m_shortfall.cutLists.push_back({w.curve.function, w.curve.minus});
    }
    finish();
}

void SearchRun::findYIntercept(Sampler &sampler, CurveWork &w)
{
    if (!(m_ranges.XMin <= 0 && m_ranges.XMax >= 0))
        return;
    const auto zero = std::lower_bound(m_xs.begin(), m_xs.end(), Extended(0));
    const std::optional<Extended> y = zero != m_xs.end() && *zero == 0
        ? w.samples[zero - m_xs.begin()]
        : sampler.valueAt(w.curve.function, 0);
    if (y)
        addPoint(w, PointKind::YIntercept, 0, static_cast<double>(*y));
}

void SearchRun::refineInFunction(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe curve(sampler, w.curve);
    switch (b.kind) {
    case BracketKind::Zero:
        addPoint(w, PointKind::XIntercept, sampleAt(w, b.first).x, 0);
        break;
    case BracketKind::FlatEnd:
        addPoint(w, PointKind::XIntercept,
            endOfFlatZero(curve, literalAt(b.first), literalAt(b.last), m_xResolution), 0);
        break;
    case BracketKind::SignChange:
        if (const auto x
            = refineRoot(curve, sampleAt(w, b.first), sampleAt(w, b.last), m_xResolution))
            addPoint(w, PointKind::XIntercept, *x, 0);
        break;
    case BracketKind::GapEdge:
        if (const auto x
            = zeroAtGapEdge(curve, sampleAt(w, b.first), literalAt(b.last), m_xResolution))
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
            endOfFlatZero(difference, literalAt(b.first), literalAt(b.last), m_xResolution));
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
    std::sort(m_points.begin(), m_points.end(), sortsBefore);
    m_points.erase(std::unique(m_points.begin(), m_points.end(), samePoint), m_points.end());
    m_work.clear();
    m_samples.clear();
    m_xs.clear();
    m_phase = Phase::Done;
}

Extended SearchRun::literalAt(int k) const
{
    return xLiteralValue(m_xs[k]);
}

CurveSample SearchRun::sampleAt(const CurveWork &work, int k) const
{
    return {literalAt(k), *work.samples[k]};
}
