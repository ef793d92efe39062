/*
 * Checks the scan's bracket finders on small hand-made rows of samples, where a missing value is a
 * gap. The finders cover zeros, sign changes, gap edges, extrema, crowded intervals and turn runs,
 * plus the touching-zero check and the order along x. Each finder has its own parameterised suite
 * fed by rows, so a new case is one more line in its INSTANTIATE list. A bracket reads as kind,
 * first, center and last sample index; for a flat end or a gap edge, last is the neighbour it
 * points towards.
 */
#include "graph/analysis/brackets.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <vector>

// How a failing expectation shows a bracket.
static void PrintTo(const Bracket &b, std::ostream *os)
{
    *os << "{kind " << static_cast<int>(b.kind) << ", " << b.first << ", " << b.center << ", "
        << b.last << "}";
}

namespace {

// A sample without a value (a gap).
const std::optional<Extended> gap = std::nullopt;

using Kind = BracketKind;

// One row of a suite: the name shown when it fails, the samples, and the brackets expected in the
// order the finder returns them.
struct BracketCase
{
    const char *name;
    ScanSamples samples;
    std::vector<Bracket> expected;
};

void PrintTo(const BracketCase &c, std::ostream *os)
{
    *os << c.name;
}

class Zeros : public testing::TestWithParam<BracketCase>
{ };

TEST_P(Zeros, CountWhereTheCurveMeetsTheAxis)
{
    EXPECT_EQ(zeroBrackets(GetParam().samples), GetParam().expected);
}

// A run of zeros reports only those ends that have a neighbour with a value, each pointing to it:
// {1,0,0,0,2} gives ends at 1 and 3, towards 0 and 4. A row of nothing but zeros has no end.
INSTANTIATE_TEST_SUITE_P(Cases, Zeros,
    testing::Values(
        BracketCase {"isolated", {1, 0, 1, -1, 0}, {{Kind::Zero, 1, 1, 1}, {Kind::Zero, 4, 4, 4}}},
        BracketCase {"run: its ends inside the scan, towards their neighbours", {1, 0, 0, 0, 2},
            {{Kind::FlatEnd, 1, 1, 0}, {Kind::FlatEnd, 3, 3, 4}}},
        BracketCase {"run from the scan's start", {0, 0, 0, 2}, {{Kind::FlatEnd, 2, 2, 3}}},
        BracketCase {"run up to a gap", {gap, 0, 0, 1},
            {{Kind::FlatEnd, 1, 1, 0}, {Kind::FlatEnd, 2, 2, 3}}},
        BracketCase {"zero everywhere", {0, 0, 0}, {}},
        BracketCase {"next to a gap", {gap, 0, 1}, {{Kind::Zero, 1, 1, 1}}}));

class SignChanges : public testing::TestWithParam<BracketCase>
{ };

TEST_P(SignChanges, NeedTwoNeighboursWithValues)
{
    EXPECT_EQ(signChangeBrackets(GetParam().samples), GetParam().expected);
}

// A crossing is {i, i, i+1} for neighbours of opposite sign; a gap or an exact 0 between them
// gives none, since the 0 is reported as a zero.
INSTANTIATE_TEST_SUITE_P(Cases, SignChanges,
    testing::Values(BracketCase {"both ways", {-1, 2, 3, -0.5},
                        {{Kind::SignChange, 0, 0, 1}, {Kind::SignChange, 2, 2, 3}}},
        BracketCase {"across a gap (1/x at 0)", {-1, gap, 1}, {}},
        BracketCase {"through 0", {-1, 0, 1}, {}}));

class GapEdges : public testing::TestWithParam<BracketCase>
{ };

TEST_P(GapEdges, WhereTheValueFallsTowardsTheGap)
{
    EXPECT_EQ(gapEdgeBrackets(GetParam().samples), GetParam().expected);
}

// An edge counts where the size shrinks towards the gap, as sqrt's 0.14 then 0.1 does, and not
// where it grows, as ln's -3.9 then -4.6 does. A lone value between two gaps gives one edge on
// each side.
INSTANTIATE_TEST_SUITE_P(Cases, GapEdges,
    testing::Values(
        BracketCase {"falling (sqrt)", {gap, gap, 0.1, 0.14}, {{Kind::GapEdge, 2, 2, 1}}},
        BracketCase {"rising (ln)", {gap, -4.6, -3.9}, {}},
        BracketCase {"zero at the edge is a zero", {gap, 0, 0.1}, {}},
        BracketCase {"on the right, and a lone value", {2, 1, gap, 5, gap},
            {{Kind::GapEdge, 1, 1, 2}, {Kind::GapEdge, 3, 3, 2}, {Kind::GapEdge, 3, 3, 4}}}));

class Extrema : public testing::TestWithParam<BracketCase>
{ };

TEST_P(Extrema, AreRunsOfOneOrTwoAboveOrBelowBoth)
{
    EXPECT_EQ(extremumBrackets(GetParam().samples), GetParam().expected);
}

// first and last are the neighbours just outside the extreme run. For two equal samples, center is
// the first of them, so {0,1,1,0} gives {0,1,3}. Across the tan-like pole, neither 1000 nor -1000
// is reported.
INSTANTIATE_TEST_SUITE_P(Cases, Extrema,
    testing::Values(BracketCase {"maximum and minimum", {0, 2, 1, 0.5, 1, 3},
                        {{Kind::Maximum, 0, 1, 2}, {Kind::Minimum, 2, 3, 4}}},
        BracketCase {"two equal samples", {0, 1, 1, 0}, {{Kind::Maximum, 0, 1, 3}}},
        BracketCase {"three equal samples are flat", {0, 1, 1, 1, 0}, {}},
        BracketCase {"monotone", {1, 2, 3, 4}, {}},
        BracketCase {"next to a gap", {gap, 1, 3, gap}, {}},
        BracketCase {"a pole, as tan(x) across pi/2, then a maximum",
            {10, 100, 1000, -1000, -100, -10, -20}, {{Kind::Maximum, 4, 5, 6}}},
        BracketCase {"at the scan's ends", {2, 1, 2}, {{Kind::Minimum, 0, 1, 2}}}));

struct CrowdCase
{
    const char *name;
    ScanSamples samples;
    // Interval i lies between samples i and i+1: eight zigzag samples give intervals 0 to 6.
    std::vector<int> intervals;
    // Runs of turns at consecutive samples, as their first and last turning sample; the zigzag
    // turns at 1 through 5.
    std::vector<TurnRun> runs;
};

void PrintTo(const CrowdCase &c, std::ostream *os)
{
    *os << c.name;
}

class Crowding : public testing::TestWithParam<CrowdCase>
{ };

// Turns and crossings at neighbouring places ask for finer samples around them; only runs of
// turns at every sample count as detail the scan cannot follow.
TEST_P(Crowding, MarksWhereTheScanMayMissWhatTheCurveDoes)
{
    EXPECT_EQ(crowdedIntervals(GetParam().samples), GetParam().intervals);
    EXPECT_EQ(turnRuns(GetParam().samples), GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(Cases, Crowding,
    testing::Values(CrowdCase {"a resolved wave: crossings and turns three halves apart or more",
                        {-1, 0.5, 0.9, 0.4, -0.5, -1, -0.6, 0.2}, {}, {}},
        CrowdCase {"a zigzag: a turn at every sample", {0, 1, -1, 1, -1, 1, 0.5, 0.3},
            {0, 1, 2, 3, 4, 5, 6}, {{1, 5}}},
        CrowdCase {"a pole: its two sides", {1, 2, 10, -10, -2, -1}, {0, 1, 2, 3, 4}, {{2, 3}}},
        // sin(1/x) from 0.0095 by 0.000495: a crossing right before a turn, where the samples
        // alias a faster curve.
        CrowdCase {"aliasing", {-0.999, -0.506, 0.860, 0.114, -0.780, 0.976}, {0, 1, 2, 3, 4}, {}},
        CrowdCase {"rounding is no turn", {1, 1 + 1e-15L, 1, 1 + 1e-15L, 1, 1 + 1e-15L}, {}, {}}));

TEST(Brackets, TouchingZeroIsAsCloseAsTheNeighboursMove)
{
    // The minimum of 1e-6 is small beside how far its neighbours move, about 1e-4. Adding 1 keeps
    // those moves but lifts the minimum far from zero, and a negative centre makes a crossing
    // instead.
    const ScanSamples touching {1e-4, 1e-6, 3e-4}; // (x - 0.001)^2 sampled every 0.01
    const ScanSamples clear {1.0001, 1.000001, 1.0003}; // the same plus 1
    const ScanSamples crossing {1e-4, -1e-20, 1e-4}; // x^2 - 1E-20 crosses twice
    const Bracket minimum {Kind::Minimum, 0, 1, 2};
    EXPECT_TRUE(mayTouchZero(touching, minimum));
    EXPECT_FALSE(mayTouchZero(clear, minimum));
    EXPECT_FALSE(mayTouchZero(crossing, minimum));
}

TEST(Brackets, OrderAlongX)
{
    const Bracket zero {Kind::Zero, 3, 3, 3};
    const Bracket crossing {Kind::SignChange, 3, 3, 4};
    const Bracket pairMaximum {Kind::Maximum, 3, 4, 6};
    EXPECT_LT(zero.doubledPosition(), crossing.doubledPosition());
    EXPECT_LT(crossing.doubledPosition(), pairMaximum.doubledPosition());
    // The pair at samples 4 and 5 sits at 4.5, and doubling keeps that position an integer.
    EXPECT_EQ(pairMaximum.doubledPosition(), 9);
}

} // namespace
