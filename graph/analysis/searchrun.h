#pragma once

// The search for points of interest as it runs, step by step: the scan of every function at
// the precise drawing's steps, the brackets its samples show (of each function, and of the
// difference of every two), and the refinement of each bracket, curve after curve and along x,
// into the points that lie inside both ranges.
//
// One function may be searched first (the traced drawing, whose points a key may ask for at
// once): it is scanned and refined first, then each other function is scanned and its
// intersections with the first one refined, and only then the other functions' own points and
// the intersections among them. The points found are the same in any order.

#include "graph/analysis/brackets.h"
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
    // their order.
    SearchRun(std::vector<std::string> functions, const PlotRanges &ranges, int first = -1);

    // One step: the scan until the sampler has made `evaluations` evaluations (at least one
    // sample), or the refinement of one bracket.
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

private:
    // A scan of one function, or the refinement of one curve's brackets.
    struct Task
    {
        Curve curve;
        bool scan = false;
    };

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

    void plan(int first);
    // Each true once its task is done.
    bool scan(Sampler &sampler, int function, long evaluations);
    bool refineNext(Sampler &sampler, Curve curve);
    CurveWork prepareWork(Curve curve) const;
    void findYIntercept(Sampler &sampler, CurveWork &work);
    void refineInFunction(Sampler &sampler, CurveWork &work, const Bracket &bracket);
    void refineInDifference(Sampler &sampler, CurveWork &work, const Bracket &bracket);
    void addPoint(CurveWork &work, PointKind kind, Extended x, double y);
    void finish();
    // The literal of the k-th scan sample, with the curve's value there.
    CurveSample sampleAt(const CurveWork &work, int k) const;

    std::vector<std::string> m_functions;
    std::vector<int> m_searched; // the functions that are not blank, in order
    PlotRanges m_ranges;
    ScanGrid m_grid;
    Extended m_xResolution;
    std::vector<Task> m_plan;
    std::size_t m_task = 0; // the task under way
    std::vector<std::size_t> m_lastTask; // per function: one past its last task, 0 for none
    bool m_done = false;
    std::vector<ScanSamples> m_samples; // per function, until done
    int m_scanIndex = 0;
    std::optional<CurveWork> m_work; // of the refinement under way
    std::vector<PointOfInterest> m_points;
};
