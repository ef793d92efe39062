#include "graph/analysis/brackets.h"

#include <algorithm>
#include <cmath>

namespace {

bool isZero(const std::optional<Extended> &sample)
{
    return sample && *sample == 0;
}

int lastIndex(const ScanSamples &samples)
{
    return static_cast<int>(samples.size()) - 1;
}

// The end of the run of samples equal to samples[start] (defined), inclusive.
int runEnd(const ScanSamples &samples, int start)
{
    int end = start;
    while (end < lastIndex(samples) && samples[end + 1] == samples[start])
        ++end;
    return end;
}

} // namespace

int Bracket::doubledPosition() const
{
    if (kind == BracketKind::SignChange || kind == BracketKind::GapEdge
        || kind == BracketKind::FlatEnd)
        return first + last;
    if (isExtremum())
        return 2 * center + (last - center == 2 ? 1 : 0); // a run of two sits between them
    return 2 * first;
}

std::vector<Bracket> zeroBrackets(const ScanSamples &samples)
{
    std::vector<Bracket> brackets;
    for (int k = 0; k <= lastIndex(samples); ++k) {
        if (!isZero(samples[k]))
            continue;
        const int end = runEnd(samples, k);
        if (end == k)
            brackets.push_back({BracketKind::Zero, k, k, k});
        else {
            if (k > 0)
                brackets.push_back({BracketKind::FlatEnd, k, k, k - 1});
            if (end < lastIndex(samples))
                brackets.push_back({BracketKind::FlatEnd, end, end, end + 1});
        }
        k = end;
    }
    return brackets;
}

std::vector<Bracket> signChangeBrackets(const ScanSamples &samples)
{
    std::vector<Bracket> brackets;
    for (int k = 0; k < lastIndex(samples); ++k) {
        const std::optional<Extended> &a = samples[k];
        const std::optional<Extended> &b = samples[k + 1];
        if (a && b && ((*a < 0 && *b > 0) || (*a > 0 && *b < 0)))
            brackets.push_back({BracketKind::SignChange, k, k, k + 1});
    }
    return brackets;
}

std::vector<Bracket> gapEdgeBrackets(const ScanSamples &samples)
{
    std::vector<Bracket> brackets;
    const int last = lastIndex(samples);
    for (int k = 0; k < last; ++k) {
        if (samples[k].has_value() == samples[k + 1].has_value())
            continue;
        const int valued = samples[k] ? k : k + 1;
        const int gap = samples[k] ? k + 1 : k;
        const int away = 2 * valued - gap;
        const Extended v = *samples[valued];
        const bool falling
            = away < 0 || away > last || !samples[away] || std::fabs(v) < std::fabs(*samples[away]);
        if (v != 0 && falling)
            brackets.push_back({BracketKind::GapEdge, valued, valued, gap});
    }
    return brackets;
}

namespace {

// The extremum whose run of equal values starts at k, if any.
std::optional<Bracket> extremumAt(const ScanSamples &samples, int k)
{
    const int last = lastIndex(samples);
    if (!samples[k - 1] || !samples[k] || *samples[k - 1] == *samples[k])
        return std::nullopt; // no value, or inside a run
    const Extended before = *samples[k - 1];
    const Extended v = *samples[k];
    int end = k;
    if (samples[k + 1] == v) {
        end = k + 1;
        if (end == last || samples[end + 1] == v)
            return std::nullopt; // flat
    }
    if (end == last || !samples[end + 1])
        return std::nullopt;
    const Extended after = *samples[end + 1];
    if (before < v && after < v)
        return Bracket {BracketKind::Maximum, k - 1, k, end + 1};
    if (before > v && after > v)
        return Bracket {BracketKind::Minimum, k - 1, k, end + 1};
    return std::nullopt;
}

} // namespace

std::vector<Bracket> extremumBrackets(const ScanSamples &samples)
{
    std::vector<Bracket> found;
    for (int k = 1; k < lastIndex(samples); ++k) {
        if (const std::optional<Bracket> extremum = extremumAt(samples, k))
            found.push_back(*extremum);
    }

    std::vector<Bracket> kept;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const bool jumpsToNext = i + 1 < found.size() && found[i + 1].center == found[i].last
            && found[i + 1].kind != found[i].kind;
        const bool jumpsFromPrevious
            = i > 0 && found[i].center == found[i - 1].last && found[i - 1].kind != found[i].kind;
        if (!jumpsToNext && !jumpsFromPrevious)
            kept.push_back(found[i]);
    }
    return kept;
}

namespace {

// A change of a sample by less than this fraction of its value is rounding, no turn: a curve
// that should be constant (sin(x)^2 + cos(x)^2) wavers by a few units of the engine's 64-bit
// significand, which lie far below.
constexpr Extended roundingChange = 1e-12L;

// The change from sample k to k + 1; 0 where either is a gap or k + 1 lies beyond the samples.
Extended stepAt(const ScanSamples &samples, int k)
{
    if (k < 0 || k >= lastIndex(samples) || !samples[k] || !samples[k + 1])
        return 0;
    return *samples[k + 1] - *samples[k];
}

// Whether a sample of value v, changed into by in and out of by out, lies strictly above or
// below both neighbours, by more than rounding. The cheap test of the signs comes first: most
// samples are no turn.
bool turnBetween(Extended in, Extended out, Extended v)
{
    if (!((in > 0 && out < 0) || (in < 0 && out > 0)))
        return false;
    const Extended noise = roundingChange * std::fabs(v);
    return std::fabs(in) > noise && std::fabs(out) > noise;
}

// Whether sample k lies strictly above or below both its neighbours.
bool turnsAt(const ScanSamples &samples, int k)
{
    return samples[k] && turnBetween(stepAt(samples, k - 1), stepAt(samples, k), *samples[k]);
}

// Whether the samples cross the axis between k and k + 1 with values at least twice their
// outer neighbours' on both sides: the curve grows towards the crossing, as at a pole.
bool poleLikeAt(const ScanSamples &samples, int k)
{
    if (k < 1 || k + 2 > lastIndex(samples))
        return false;
    for (int i = k - 1; i <= k + 2; ++i) {
        if (!samples[i])
            return false;
    }
    const Extended a = *samples[k - 1], b = *samples[k], c = *samples[k + 1], d = *samples[k + 2];
    const bool crossing = (b < 0 && c > 0) || (b > 0 && c < 0);
    const bool growing = (a > 0) == (b > 0) && (d > 0) == (c > 0)
        && std::fabs(b) >= 2 * std::fabs(a) && std::fabs(c) >= 2 * std::fabs(d);
    return crossing && growing;
}

} // namespace

// Each place in half intervals: a turn at sample k is 2k, a sign change between k and k + 1
// is 2k + 1. Two places at most two halves apart are crowded: the intervals of both, and one
// more on either side.
void CrowdFinder::place(int here)
{
    if (m_previous >= 0 && here - m_previous <= 2) {
        const int first = std::max({0, (m_previous - 1) / 2 - 1, m_first});
        const int last = std::min(m_lastInterval, here / 2 + 1);
        for (int k = std::max(first, m_intervals.empty() ? 0 : m_intervals.back() + 1); k <= last;
             ++k)
            m_intervals.push_back(k);
    }
    m_previous = here;
}

void CrowdFinder::add(const std::optional<Extended> &sample)
{
    const int k = m_next++;
    Extended change = 0;
    if (m_last && sample) {
        change = *sample - *m_last;
        if (turnBetween(m_in, change, *m_last))
            place(2 * (k - 1));
        if (*m_last * *sample < 0)
            place(2 * k - 1);
    }
    m_in = change;
    m_last = sample;
}

void CrowdFinder::restartAt(int next)
{
    m_next = next;
    m_last.reset();
    m_in = 0;
    m_previous = -3;
}

std::vector<int> crowdedIntervals(const ScanSamples &samples, int from, int to, bool skipPoles)
{
    from = std::max(from, 0);
    to = std::min(to, lastIndex(samples));
    CrowdFinder finder(from, to - 1);
    for (int k = from; k <= to; ++k) {
        if (skipPoles && poleLikeAt(samples, k)) {
            finder.restartAt(k + 2); // its two turns and its crossing are no detail
            ++k;
            continue;
        }
        finder.add(samples[k]);
    }
    return finder.intervals();
}

std::vector<TurnRun> turnRuns(const ScanSamples &samples)
{
    std::vector<TurnRun> runs;
    for (int k = 1; k < lastIndex(samples); ++k) {
        if (!turnsAt(samples, k))
            continue;
        int last = k;
        while (turnsAt(samples, last + 1))
            ++last;
        if (last > k)
            runs.push_back({k, last});
        k = last;
    }
    return runs;
}

bool mayTouchZero(const ScanSamples &samples, const Bracket &extremum)
{
    const Extended v = *samples[extremum.center];
    const Extended before = *samples[extremum.first];
    const Extended after = *samples[extremum.last];
    const bool crosses
        = (v < 0 && (before > 0 || after > 0)) || (v > 0 && (before < 0 || after < 0));
    return !crosses && std::fabs(v) <= std::max(std::fabs(v - before), std::fabs(v - after));
}
