#pragma once

// The brackets of a scan: where the samples of a curve show a point of interest between or at
// them, before any refinement. Indices count the scan's samples; a sample without a value is a
// gap (an evaluation that threw or set the error mark).

#include "runtime/extended.h"

#include <climits>
#include <optional>
#include <vector>

// The engine's extended values (a value below the double range is no zero).
using ScanSamples = std::vector<std::optional<Extended>>;

enum class BracketKind {
    Zero, // a sample exactly 0, alone
    FlatEnd, // the end of a run of samples exactly 0, next to one that is not (or a gap)
    SignChange, // two neighbours of opposite signs
    GapEdge, // a value next to a gap, which may be a zero at the gap's edge (sqrt at 0)
    Maximum, // one sample, or two equal ones, above both neighbours
    Minimum,
};

struct Bracket
{
    BracketKind kind = BracketKind::Zero;
    // Zero: the sample, three times. FlatEnd: first the run's last sample on that side, last
    // its neighbour beyond the run, center = first. SignChange: the two samples, center = first.
    // GapEdge: first the sample with a value, last the gap next to it, center = first.
    // Maximum, Minimum: the neighbours around the run of one or two samples that starts at
    // center.
    int first = 0;
    int center = 0;
    int last = 0;

    bool isExtremum() const { return kind == BracketKind::Maximum || kind == BracketKind::Minimum; }
    // Twice the index where the bracket sits, for ordering brackets of every kind along x.
    int doubledPosition() const;
    bool operator==(const Bracket &) const = default;
};

// Samples exactly 0: a lone one is a Zero. A run of them lies on the axis: only its ends count
// (FlatEnd, refined to where the curve leaves the axis), and only where the curve meets the
// axis inside the scan (the ends of the scan are no meeting), so a curve that is 0 everywhere
// has none.
std::vector<Bracket> zeroBrackets(const ScanSamples &samples);

// Neighbours with values of opposite signs (a root, or a pole or jump that refinement tells
// apart).
std::vector<Bracket> signChangeBrackets(const ScanSamples &samples);

// Values next to a gap whose magnitude falls towards it, as a curve that ends on the axis
// does (sqrt(x) towards 0); one that rises towards the gap (ln(x) towards 0) ends off it.
std::vector<Bracket> gapEdgeBrackets(const ScanSamples &samples);

// Runs of one or two equal values above (maximum) or below (minimum) both neighbours. Longer
// runs are flat, no extremum. A maximum and a minimum whose runs touch are the two sides of a
// jump or pole (tan(x) rises to the last sample before pi/2 and falls to the first after it),
// or detail finer than the scan resolves: neither is kept.
std::vector<Bracket> extremumBrackets(const ScanSamples &samples);

// The intervals between samples (k: from sample k to k + 1) where the scan may miss what the
// curve does: where it turns (a sample strictly above or below both neighbours) or crosses the
// axis (a sign change) at neighbouring places, so that more may happen between the samples
// than they show (sin(1/x) near 0, where the samples alias; also the two sides of a pole). The
// intervals of both places and one more on either side are listed, once each, along x. Only
// the samples from..to are looked at, and only intervals between them listed. With skipPoles,
// a crossing between samples that grow towards it from both sides (twice their outer
// neighbours) is taken for a pole, and neither it nor its turns count.
std::vector<int> crowdedIntervals(
    const ScanSamples &samples, int from = 0, int to = INT_MAX, bool skipPoles = false);

// crowdedIntervals sample by sample, as a scan takes them, so that the scan needs no second
// pass over its samples.
class CrowdFinder
{
public:
    // The first sample added is number first; intervals up to lastInterval are listed.
    explicit CrowdFinder(int first = 0, int lastInterval = INT_MAX)
        : m_next(first)
        , m_first(first)
        , m_lastInterval(lastInterval)
    { }
    void add(const std::optional<Extended> &sample);
    // Forgets the samples so far; the next one added is number next.
    void restartAt(int next);
    // Along x, each once.
    const std::vector<int> &intervals() const { return m_intervals; }

private:
    void place(int here);

    int m_next;
    int m_first;
    int m_lastInterval;
    std::optional<Extended> m_last; // the sample added last
    Extended m_in = 0; // the change into it, 0 when unknown
    int m_previous = -3; // the last place, in half intervals (below 0: none)
    std::vector<int> m_intervals;
};

// A run of samples in a row (first to last) that each lie strictly above or below both
// neighbours: the curve turns at every sample. Three or more are detail finer than the scan
// resolves (sin(1/x) near 0); two are that, or the two sides of a pole or a jump (tan(x) at
// pi/2). A run of one is an ordinary extremum and is not listed.
struct TurnRun
{
    int first = 0;
    int last = 0;
    bool operator==(const TurnRun &) const = default;
};
std::vector<TurnRun> turnRuns(const ScanSamples &samples);

// Whether an extremum's value is no farther from 0 than the curve moves to its neighbours,
// without crossing 0 towards them: a curve that touches 0 between the samples (x^2 does at 0)
// passes; one that stays clear of it (x^2 + 1) does not, nor one that crosses it (x^2 - 1E-6,
// whose two roots are sign changes).
bool mayTouchZero(const ScanSamples &samples, const Bracket &extremum);
