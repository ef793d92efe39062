#include "graph/analysis/pointsofinterest.h"

#include "engine/enginesnapshot.h"
#include "graph/analysis/brackets.h"
#include "graph/analysis/extremumrefinement.h"
#include "graph/analysis/gapedge.h"
#include "graph/analysis/rootrefinement.h"
#include "graph/analysis/sampler.h"
#include "graph/analysis/scangrid.h"
#include "graph/analysis/xliteral.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>
#include <iterator>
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

bool isBlank(const std::string &function)
{
    return rt::trim(function).empty();
}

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

// A curve's brackets, refined one after another.
struct CurveWork
{
    Curve curve;
    ScanSamples samples; // of the curve: a function's own, or the difference of two
    std::vector<Bracket> brackets; // in the order of x
    std::size_t next = 0; // the next bracket to refine
    std::size_t found = 0; // points inside the ranges so far
    bool yInterceptDone = false;
};

} // namespace

const char *pointKindName(PointKind kind)
{
    switch (kind) {
    case PointKind::XIntercept:
        return "x-intercept";
    case PointKind::YIntercept:
        return "y-intercept";
    case PointKind::Maximum:
        return "maximum";
    case PointKind::Minimum:
        return "minimum";
    case PointKind::Intersection:
        return "intersection";
    }
    return "";
}

const char *pointKindLabel(PointKind kind)
{
    switch (kind) {
    case PointKind::XIntercept:
        return "x절편";
    case PointKind::YIntercept:
        return "y절편";
    case PointKind::Maximum:
        return "극대";
    case PointKind::Minimum:
        return "극소";
    case PointKind::Intersection:
        return "교점";
    }
    return "";
}

struct PointSearch::State
{
    State(std::vector<std::string> functionTexts, const PlotRanges &plotRanges);

    // One step of the search: the scan up to `evaluations` evaluations of the sampler in all,
    // or the refinement of a bracket.
    void step(Sampler &sampler, long evaluations);

    bool done() const { return phase == Phase::Done; }

private:
    void scan(Sampler &sampler, long evaluations);
    void prepareRefinement();
    void refineNext(Sampler &sampler);
    void refineInFunction(Sampler &sampler, CurveWork &work, const Bracket &bracket);
    void refineInDifference(Sampler &sampler, CurveWork &work, const Bracket &bracket);
    void findYIntercept(Sampler &sampler, CurveWork &work);
    void addPoint(CurveWork &work, PointKind kind, Extended x, double y);
    void finish();

    CurveSample sampleAt(const CurveWork &work, int k) const
    {
        return {xLiteralValue(grid.at(k)), *work.samples[k]};
    }

public:
    enum class Phase { Scan, Refine, Done };

    std::vector<std::string> functions;
    std::vector<int> searched; // the functions that are not blank, in order
    PlotRanges ranges;
    ScanGrid grid;
    Extended xResolution;
    Phase phase = Phase::Scan;
    std::vector<ScanSamples> samples; // per function; empty for a blank one
    std::size_t scanned = 0; // functions of `searched` scanned so far
    int scanIndex = 0;
    std::vector<CurveWork> work;
    std::size_t workIndex = 0;
    std::vector<PointOfInterest> points;
};

PointSearch::State::State(std::vector<std::string> functionTexts, const PlotRanges &plotRanges)
    : functions(std::move(functionTexts))
    , ranges(plotRanges)
    , grid(plotRanges.XMin, plotRanges.XMax, scanSteps)
    , xResolution(rangeResolution * (plotRanges.XMax - plotRanges.XMin))
    , samples(functions.size())
{
    for (std::size_t i = 0; i < functions.size(); ++i) {
        if (!isBlank(functions[i]))
            searched.push_back(static_cast<int>(i));
    }
    const bool sound = std::isfinite(ranges.XMin) && std::isfinite(ranges.XMax)
        && ranges.XMin < ranges.XMax && std::isfinite(xResolution);
    if (!sound)
        phase = Phase::Done;
}

void PointSearch::State::step(Sampler &sampler, long evaluations)
{
    if (phase == Phase::Scan)
        scan(sampler, evaluations);
    else if (phase == Phase::Refine)
        refineNext(sampler);
}

void PointSearch::State::scan(Sampler &sampler, long evaluations)
{
    while (scanned < searched.size()) {
        const int function = searched[scanned];
        ScanSamples &values = samples[function];
        values.reserve(grid.pointCount());
        while (scanIndex < grid.pointCount()) {
            values.push_back(sampler.valueAt(function, grid.at(scanIndex++)));
            if (sampler.evaluations() >= evaluations && scanIndex < grid.pointCount())
                return;
        }
        scanIndex = 0;
        ++scanned;
    }
    prepareRefinement();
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

void sortAlongX(std::vector<Bracket> &brackets)
{
    std::stable_sort(brackets.begin(), brackets.end(), [](const Bracket &a, const Bracket &b) {
        return a.doubledPosition() < b.doubledPosition();
    });
}

std::vector<Bracket> bracketsOfFunction(const ScanSamples &samples)
{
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
        if (*difference[extremum.center] != 0 && mayTouchZero(difference, extremum))
            all.push_back(extremum);
    }
    sortAlongX(all);
    return all;
}

} // namespace

void PointSearch::State::prepareRefinement()
{
    std::vector<CurveWork> differences;
    for (std::size_t i = 0; i < searched.size(); ++i) {
        for (std::size_t j = i + 1; j < searched.size(); ++j) {
            const int f = searched[i];
            const int g = searched[j];
            ScanSamples d = differenceOf(samples[f], samples[g]);
            std::vector<Bracket> brackets = bracketsOfDifference(d);
            differences.push_back({{f, g}, std::move(d), std::move(brackets)});
        }
    }
    for (const int f : searched) {
        std::vector<Bracket> brackets = bracketsOfFunction(samples[f]);
        work.push_back({{f, -1}, std::move(samples[f]), std::move(brackets)});
    }
    std::move(differences.begin(), differences.end(), std::back_inserter(work));
    samples.clear();
    phase = Phase::Refine;
}

void PointSearch::State::refineNext(Sampler &sampler)
{
    for (; workIndex < work.size(); ++workIndex) {
        CurveWork &w = work[workIndex];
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
    }
    finish();
}

void PointSearch::State::findYIntercept(Sampler &sampler, CurveWork &w)
{
    if (!(ranges.XMin <= 0 && ranges.XMax >= 0))
        return;
    const int k = static_cast<int>(std::lround(grid.indexOf(0)));
    const std::optional<double> y
        = grid.at(k) == 0 ? w.samples[k] : sampler.valueAt(w.curve.function, 0);
    if (y)
        addPoint(w, PointKind::YIntercept, 0, *y);
}

void PointSearch::State::refineInFunction(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe curve(sampler, w.curve);
    switch (b.kind) {
    case BracketKind::Zero:
        addPoint(w, PointKind::XIntercept, sampleAt(w, b.first).x, 0);
        break;
    case BracketKind::SignChange:
        if (const auto x
            = refineRoot(curve, sampleAt(w, b.first), sampleAt(w, b.last), xResolution))
            addPoint(w, PointKind::XIntercept, *x, 0);
        break;
    case BracketKind::GapEdge:
        if (const auto x = zeroAtGapEdge(
                curve, sampleAt(w, b.first), xLiteralValue(grid.at(b.last)), xResolution))
            addPoint(w, PointKind::XIntercept, *x, 0);
        break;
    case BracketKind::Maximum:
    case BracketKind::Minimum: {
        const bool maximum = b.kind == BracketKind::Maximum;
        const std::optional<Extremum> e = refineExtremum(curve, sampleAt(w, b.first),
            sampleAt(w, b.center), sampleAt(w, b.last), maximum, grid.step());
        if (!e)
            break;
        addPoint(w, maximum ? PointKind::Maximum : PointKind::Minimum, e->at.x, e->at.y);
        // A zero on the scan's sample is that sample's bracket already.
        if (e->touchesZero && *w.samples[b.center] != 0)
            addPoint(w, PointKind::XIntercept, e->at.x, 0);
        break;
    }
    }
}

void PointSearch::State::refineInDifference(Sampler &sampler, CurveWork &w, const Bracket &b)
{
    const CurveProbe difference(sampler, w.curve);
    std::optional<Extended> x;
    if (b.kind == BracketKind::Zero) {
        x = sampleAt(w, b.first).x;
    } else if (b.kind == BracketKind::SignChange) {
        x = refineRoot(difference, sampleAt(w, b.first), sampleAt(w, b.last), xResolution);
    } else if (b.isExtremum()) {
        const std::optional<Extremum> e
            = refineExtremum(difference, sampleAt(w, b.first), sampleAt(w, b.center),
                sampleAt(w, b.last), b.kind == BracketKind::Maximum, grid.step());
        if (e && e->touchesZero)
            x = e->at.x;
    }
    if (!x)
        return;
    if (const std::optional<double> y = sampler.valueAt(w.curve.function, *x))
        addPoint(w, PointKind::Intersection, *x, *y);
}

void PointSearch::State::addPoint(CurveWork &w, PointKind kind, Extended x, double y)
{
    const bool inside
        = x >= ranges.XMin && x <= ranges.XMax && y >= ranges.YMin && y <= ranges.YMax;
    if (!inside || w.found >= maxPointsPerFunction)
        return;
    points.push_back({kind, x, y, w.curve.function, w.curve.minus});
    ++w.found;
}

void PointSearch::State::finish()
{
    std::sort(points.begin(), points.end(), sortsBefore);
    points.erase(std::unique(points.begin(), points.end(), samePoint), points.end());
    work.clear();
    samples.clear();
    phase = Phase::Done;
}

PointSearch::PointSearch(std::vector<std::string> functions, const PlotRanges &ranges)
    : m_state(std::make_unique<State>(std::move(functions), ranges))
{ }

PointSearch::~PointSearch() = default;
PointSearch::PointSearch(PointSearch &&) noexcept = default;
PointSearch &PointSearch::operator=(PointSearch &&) noexcept = default;

bool PointSearch::advance(TExprCalc &calc, int evaluations)
{
    State &state = *m_state;
    if (state.done())
        return true;
    const parser::EngineStateKeeper keeper;
    Sampler sampler(calc, state.functions);
    do {
        state.step(sampler, evaluations);
    } while (!state.done() && sampler.evaluations() < evaluations);
    return state.done();
}

bool PointSearch::finished() const
{
    return m_state->done();
}

const std::vector<PointOfInterest> &PointSearch::points() const
{
    return m_state->points;
}

std::vector<PointOfInterest> findPointsOfInterest(
    const std::vector<std::string> &functions, const PlotRanges &ranges, TExprCalc &calc)
{
    PointSearch search(functions, ranges);
    while (!search.advance(calc, 1 << 20)) { }
    return search.points();
}
