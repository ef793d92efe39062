#pragma once

// The search for points of interest as it runs, step by step: the scan of every function at
// the precise drawing's steps, subdivided where the function turns faster than the scan
// resolves, the brackets its samples show (of each function, and of the difference of every
// two), and the refinement of each bracket, curve after curve and nearest the centre first,
// into the points that lie inside both ranges.
//
// One function may be searched first (the traced drawing, whose points a key may ask for at
// once): it is scanned and refined first, then each other function is scanned and its
// intersections with the first one refined, and only then the other functions' own points and
// the intersections among them. The points found are the same in any order.

#include "graph/analysis/brackets.h"
#include "graph/analysis/extremumrefinement.h"
#include "graph/analysis/pointsofinterest.h"
#include "graph/analysis/sampler.h"
#include "graph/analysis/scangrid.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class SearchRun
{
public:
    // first: the index in functions of the one searched first; any other value (-1) keeps
    // their order. A list longer than the cap keeps the points nearest center (the middle of
    // the x range when not given).
    SearchRun(std::vector<std::string> functions, const PlotRanges &ranges, int first = -1,
        std::optional<Extended> center = std::nullopt);

    // One step: the scan or its subdivision until the sampler has made `evaluations`
    // evaluations (at least one sample), or the refinement of one bracket.
    void step(Sampler &sampler, long evaluations);
    bool done() const { return m_done; }
    // Whether every point that concerns function index `function` (its own, and the
    // intersections it takes part in) has been found.
    bool doneFor(int function) const;

    const std::vector<std::string> &functions() const { return m_functions; }
    // Once done: sorted along x.
    const std::vector<PointOfInterest> &points() const { return m_points; }
    // The points found so far, sorted along x.
    std::vector<PointOfInterest> pointsSoFar() const;
    // Once done: what the points lack.
    const SearchShortfall &shortfall() const { return m_shortfall; }

private:
    // A scan of one function, or the refinement of one curve's brackets.
    struct Task
    {
        Curve curve;
        bool scan = false;
    };

    // A function's samples, along x: the scan's (one step beyond each end of the range
    // included) and those its subdivision put between them. The engine evaluated each at the
    // literal of its x (xLiteralValue).
    struct FunctionSamples
    {
        std::vector<Extended> xs;
        ScanSamples values;
        std::vector<bool> scanned; // whether a sample is the scan's, which every function has
    };

    // Samples between the present ones, in one round of the subdivision; each goes in behind
    // the sample at `after`.
    struct NewSamples
    {
        std::vector<Extended> xs;
        std::vector<int> after;
        ScanSamples values;
    };

    // A curve's brackets, refined one after another.
    struct CurveWork
    {
        Curve curve;
        std::vector<Extended> xs; // where the samples lie
        ScanSamples samples; // of the curve: a function's own, or the difference of two
        std::vector<Bracket> brackets; // nearest the centre first
        std::size_t next = 0; // the next bracket to refine
        std::size_t found = 0; // points inside the ranges so far
        bool yInterceptDone = false;
    };

    void plan(int first);
    // The k-th x of the scan: the grid, and one step beyond each end of it, so that a point at
    // the range's very edge (sin(1/x) turns just inside 0.01) lies between samples too.
    Extended scanX(int k) const
    {
        if (k == 0)
            return m_grid.at(0) - m_grid.step();
        if (k > m_grid.pointCount())
            return m_grid.at(m_grid.pointCount() - 1) + m_grid.step();
        return m_grid.at(k - 1);
    }
    std::optional<Extended> sample(Sampler &sampler, int function, Extended x);
    void noteFailure(const Sampler &sampler, int function);
    // Each true once its task is done.
    bool scan(Sampler &sampler, int function, long evaluations);
    bool subdivide(Sampler &sampler, int function, long evaluations);
    std::vector<int> crowdedSince(int function) const;
    bool planRound(int function);
    void mergeRound(int function);
    void endScan(int function);
    bool refineNext(Sampler &sampler, Curve curve);
    CurveWork prepareWork(Curve curve) const;
    void orderFromCentre(const CurveWork &work, std::vector<Bracket> &brackets) const;
    void findYIntercept(Sampler &sampler, CurveWork &work);
    void refineInFunction(Sampler &sampler, CurveWork &work, const Bracket &bracket);
    std::optional<Extremum> extremumOf(
        const CurveProbe &curve, const CurveWork &work, const Bracket &bracket) const;
    std::vector<Extended> axisAround(const CurveProbe &curve, const CurveWork &work,
        const Bracket &bracket, const Extremum &extremum) const;
    void refineExtremumIn(Sampler &sampler, CurveWork &work, const Bracket &bracket);
    void refineInDifference(Sampler &sampler, CurveWork &work, const Bracket &bracket);
    void addPoint(CurveWork &work, PointKind kind, Extended x, double y);
    void finish();
    // The literal of the k-th sample's x, where the engine evaluated it; with the curve's value
    // there.
    static Extended literalAt(const CurveWork &work, int k);
    static CurveSample sampleAt(const CurveWork &work, int k);

    std::vector<std::string> m_functions;
    std::vector<int> m_searched; // the functions that are not blank, in order
    PlotRanges m_ranges;
    ScanGrid m_grid;
    Extended m_xResolution;
    Extended m_center;
    std::vector<Task> m_plan;
    std::size_t m_task = 0; // the task under way
    std::vector<std::size_t> m_lastTask; // per function: one past its last task, 0 for none
    bool m_done = false;
    std::vector<FunctionSamples> m_samples; // per function, until done
    std::vector<std::string> m_failures; // per function: why its first gap has no value
    int m_scanIndex = 0; // of the scan under way
    CrowdFinder m_crowd; // of the scan under way
    bool m_subdividing = false; // the scan under way is done and being subdivided
    NewSamples m_round; // of the subdivision under way
    std::size_t m_roundDone = 0; // the round's samples taken
    int m_rounds = 0;
    std::size_t m_added = 0; // samples the subdivision added to the function
    std::vector<int> m_inserted; // where the last round's samples went
    std::optional<CurveWork> m_work; // of the refinement under way
    std::vector<PointOfInterest> m_points;
    SearchShortfall m_shortfall;
};
