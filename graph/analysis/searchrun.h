#pragma once

// The search for points of interest as it runs, step by step: the scan of every function at
// the precise drawing's steps, its subdivision where a curve turns faster than the scan
// resolves, the brackets the samples show (of each function, and of the difference of every
// two), and the refinement of each bracket, curve after curve and nearest the centre first,
// into the points that lie inside both ranges.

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
    SearchRun(std::vector<std::string> functions, const PlotRanges &ranges,
        std::optional<Extended> center);

    // One step: the scan or its subdivision until the sampler has made `evaluations`
    // evaluations (at least one sample), or the refinement of one bracket.
    void step(Sampler &sampler, long evaluations);
    bool done() const { return m_phase == Phase::Done; }

    const std::vector<std::string> &functions() const { return m_functions; }
    // Once done: sorted along x.
    const std::vector<PointOfInterest> &points() const { return m_points; }
    const SearchShortfall &shortfall() const { return m_shortfall; }

private:
    enum class Phase { Scan, Subdivide, Refine, Done };

    // A curve's brackets, refined one after another.
    struct CurveWork
    {
        Curve curve;
        ScanSamples samples; // of the curve: a function's own, or the difference of two
        std::vector<Bracket> brackets; // nearest the centre first
        std::size_t next = 0; // the next bracket to refine
        std::size_t found = 0; // points inside the ranges so far
        bool yInterceptDone = false;
    };

    // Samples at x literals between the present ones, for every function, in one round of
    // the subdivision; each goes in behind the sample at `after`.
    struct NewSamples
    {
        std::vector<Extended> xs;
        std::vector<int> after;
        std::vector<ScanSamples> values; // per function, along xs
        std::size_t done = 0; // the xs whose values are taken
    };

    Extended scanX(int k) const;
    std::optional<Extended> sample(Sampler &sampler, int function, Extended x);
    void scan(Sampler &sampler, long evaluations);
    void subdivide(Sampler &sampler, long evaluations);
    std::vector<int> crowdedSince() const;
    bool planRound();
    void mergeRound();
    void noteUnresolved();
    void prepareRefinement();
    void orderFromCentre(std::vector<Bracket> &brackets) const;
    void refineNext(Sampler &sampler);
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
    Extended literalAt(int k) const;
    CurveSample sampleAt(const CurveWork &work, int k) const;

    std::vector<std::string> m_functions;
    std::vector<int> m_searched; // the functions that are not blank and have a value somewhere
    PlotRanges m_ranges;
    ScanGrid m_grid;
    Extended m_xResolution;
    Extended m_center;
    Phase m_phase = Phase::Scan;
    // The x sampled, along x: the scan's, and the literals the subdivision put between them.
    // The engine evaluated each at its literal (literalAt).
    std::vector<Extended> m_xs;
    std::vector<ScanSamples> m_samples; // per function, along m_xs
    std::vector<std::string> m_failures; // per function: why its first gap has no value
    std::size_t m_scanned = 0; // functions of m_searched scanned so far
    int m_scanIndex = 0;
    NewSamples m_round;
    int m_rounds = 0;
    std::vector<int> m_inserted; // where the last round's samples went in m_xs
    std::size_t m_added = 0; // literals the subdivision added
    std::vector<CurveWork> m_work;
    std::size_t m_workIndex = 0;
    std::vector<PointOfInterest> m_points;
    SearchShortfall m_shortfall;
};
