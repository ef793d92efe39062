#pragma once

// The search for points of interest as it runs, step by step: the scan of every function at
// the precise drawing's steps, the brackets its samples show (of each function, and of the
// difference of every two), and the refinement of each bracket, curve after curve and along x,
// into the points that lie inside both ranges.

#include "graph/analysis/brackets.h"
#include "graph/analysis/pointsofinterest.h"
#include "graph/analysis/sampler.h"
#include "graph/analysis/scangrid.h"

#include <cstddef>
#include <string>
#include <vector>

class SearchRun
{
public:
    SearchRun(std::vector<std::string> functions, const PlotRanges &ranges);

    // One step: the scan until the sampler has made `evaluations` evaluations (at least one
    // sample), or the refinement of one bracket.
    void step(Sampler &sampler, long evaluations);
    bool done() const { return m_phase == Phase::Done; }

    const std::vector<std::string> &functions() const { return m_functions; }
    // Once done: sorted along x.
    const std::vector<PointOfInterest> &points() const { return m_points; }

private:
    enum class Phase { Scan, Refine, Done };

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

    void scan(Sampler &sampler, long evaluations);
    void prepareRefinement();
    void refineNext(Sampler &sampler);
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
    Phase m_phase = Phase::Scan;
    std::vector<ScanSamples> m_samples; // per function, while scanning
    std::size_t m_scanned = 0; // functions of m_searched scanned so far
    int m_scanIndex = 0;
    std::vector<CurveWork> m_work;
    std::size_t m_workIndex = 0;
    std::vector<PointOfInterest> m_points;
};
