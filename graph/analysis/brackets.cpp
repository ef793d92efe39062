#include "graph/analysis/brackets.h"

#include <algorithm>
#include <cmath>

namespace {

bool isZero(const std::optional<double> &sample)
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
    if (kind == BracketKind::SignChange || kind == BracketKind::GapEdge)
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
                brackets.push_back({BracketKind::Zero, k, k, k});
            if (end < lastIndex(samples))
                brackets.push_back({BracketKind::Zero, end, end, end});
        }
        k = end;
    }
    return brackets;
}

std::vector<Bracket> signChangeBrackets(const ScanSamples &samples)
{
    std::vector<Bracket> brackets;
    for (int k = 0; k < lastIndex(samples); ++k) {
        const std::optional<double> &a = samples[k];
        const std::optional<double> &b = samples[k + 1];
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
        const double v = *samples[valued];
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
    const double before = *samples[k - 1];
    const double v = *samples[k];
    int end = k;
    if (samples[k + 1] == v) {
        end = k + 1;
        if (end == last || samples[end + 1] == v)
            return std::nullopt; // flat
    }
    if (end == last || !samples[end + 1])
        return std::nullopt;
    const double after = *samples[end + 1];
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

bool mayTouchZero(const ScanSamples &samples, const Bracket &extremum)
{
    const double v = *samples[extremum.center];
    const double before = *samples[extremum.first];
    const double after = *samples[extremum.last];
    const bool crosses
        = (v < 0 && (before > 0 || after > 0)) || (v > 0 && (before < 0 || after < 0));
    return !crosses && std::fabs(v) <= std::max(std::fabs(v - before), std::fabs(v - after));
}
