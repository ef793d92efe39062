#include "graph/analysis/pointsofinterest.h"

#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "graph/analysis/xliteral.h"
#include "runtime/numformat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

// How a failing expectation shows a point.
static void PrintTo(const PointOfInterest &p, std::ostream *os)
{
    *os << "{" << pointKindName(p.kind) << " x " << rt::formatGeneral(p.x) << " y "
        << rt::formatGeneral(p.y) << " functions " << p.function << "," << p.otherFunction << "}";
}

namespace {

constexpr Extended pi = 3.14159265358979323846264338327950288L;

using Points = std::vector<PointOfInterest>;

Points search(const std::vector<std::string> &functions, PlotRanges ranges = {})
{
    TExprCalc calc;
    return findPointsOfInterest(functions, ranges, calc);
}

// The points of one kind, in order.
std::vector<Extended> xsOf(const Points &points, PointKind kind)
{
    std::vector<Extended> xs;
    for (const PointOfInterest &p : points) {
        if (p.kind == kind)
            xs.push_back(p.x);
    }
    return xs;
}

std::vector<Extended> literalsOf(const std::vector<Extended> &values)
{
    std::vector<Extended> literals;
    for (const Extended v : values)
        literals.push_back(xLiteralValue(v));
    return literals;
}

// The solution of tan x = -x near start: an extremum of x sin x.
Extended xSinXExtremum(Extended start)
{
    Extended x = start;
    for (int i = 0; i < 50; ++i)
        x -= (std::tan(x) + x) / (1 / (std::cos(x) * std::cos(x)) + 1);
    return x;
}

void expectSortedByX(const Points &points)
{
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
        [](const PointOfInterest &a, const PointOfInterest &b) { return a.x < b.x; }));
}

TEST(PointsOfInterest, RootsAreTheLiteralsNextToTheSignChange)
{
    const Points points = search({"x^2-2"});
    expectSortedByX(points);
    EXPECT_EQ(xsOf(points, PointKind::XIntercept), literalsOf({-std::sqrt(2.0L), std::sqrt(2.0L)}));
    const PointOfInterest minimum {PointKind::Minimum, 0, -2, 0, -1};
    const PointOfInterest yIntercept {PointKind::YIntercept, 0, -2, 0, -1};
    EXPECT_EQ(points, (Points {points[0], yIntercept, minimum, points[3]}));
    EXPECT_EQ(points[0].y, 0); // an x-intercept lies on the axis
}

TEST(PointsOfInterest, ExtremaOfXSinXSolveTanXEqualsMinusX)
{
    const Points points = search({"x * sin(x)"});
    expectSortedByX(points);
    std::vector<Extended> roots;
    for (int k = -3; k <= 3; ++k)
        roots.push_back(k * pi);
    EXPECT_EQ(xsOf(points, PointKind::XIntercept), literalsOf(roots));

    const std::vector<Extended> maxima = xsOf(points, PointKind::Maximum);
    const std::vector<Extended> minima = xsOf(points, PointKind::Minimum);
    ASSERT_EQ(maxima.size(), 4u);
    ASSERT_EQ(minima.size(), 3u);
    const Extended expectedMaxima[] = {
        xSinXExtremum(-7.98L), xSinXExtremum(-2.03L), xSinXExtremum(2.03L), xSinXExtremum(7.98L)};
    const Extended expectedMinima[] = {xSinXExtremum(-4.91L), 0, xSinXExtremum(4.91L)};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(maxima[i], expectedMaxima[i], 1e-9L * std::fabs(expectedMaxima[i]));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(minima[i], expectedMinima[i], 1e-9L * std::fabs(expectedMinima[i]));
    for (const PointOfInterest &p : points) {
        if (p.kind == PointKind::Maximum || p.kind == PointKind::Minimum) {
            EXPECT_DOUBLE_EQ(p.y, static_cast<double>(p.x * std::sin(p.x)));
        }
    }
}

TEST(PointsOfInterest, IntersectionsOfSineAndCosineLieAtAQuarterPiPlusKPi)
{
    const Points points = search({"sin(x)", "cos(x)"});
    expectSortedByX(points);
    std::vector<const PointOfInterest *> crossings;
    for (const PointOfInterest &p : points) {
        if (p.kind == PointKind::Intersection)
            crossings.push_back(&p);
    }
    ASSERT_EQ(crossings.size(), 6u); // k = -3 .. 2 inside -10 .. 10
    for (int k = -3; k <= 2; ++k) {
        const PointOfInterest &p = *crossings[k + 3];
        const Extended expected = pi / 4 + k * pi;
        const Extended literalUnit = std::fabs(adjacentLiteral(p.x, 1) - p.x);
        EXPECT_LE(std::fabs(p.x - expected), literalUnit) << k;
        EXPECT_EQ(p.function, 0);
        EXPECT_EQ(p.otherFunction, 1);
        EXPECT_NEAR(p.y, std::sin(static_cast<double>(p.x)), 1e-15);
    }
    // Each function's own points are there too: the roots of cos(x) at pi/2 + k pi.
    int cosineRoots = 0;
    for (const PointOfInterest &p : points)
        cosineRoots += p.kind == PointKind::XIntercept && p.function == 1;
    EXPECT_EQ(cosineRoots, 6);
}

TEST(PointsOfInterest, PolesAndJumpsAreNoRoots)
{
    std::vector<Extended> tanRoots;
    for (int k = -3; k <= 3; ++k)
        tanRoots.push_back(k * pi);
    const Points tangent = search({"tan(x)"});
    EXPECT_EQ(xsOf(tangent, PointKind::XIntercept), literalsOf(tanRoots));
    EXPECT_TRUE(xsOf(tangent, PointKind::Maximum).empty());
    EXPECT_TRUE(xsOf(tangent, PointKind::Minimum).empty());

    // 1/x: the pole at 0 is a gap on the scan; 1/(x - 0.005) has it between two samples.
    EXPECT_EQ(search({"1/x"}), Points {});
    EXPECT_EQ(search({"1/(x-0.005)"}, {-10, 10, -1000, 1000}),
        (Points {{PointKind::YIntercept, 0, -200, 0, -1}}));
    // round(x) - 0.3 jumps across 0 at x = 0.5; x - round(x) jumps from 0.5 to -0.5 there.
    EXPECT_EQ(search({"round(x)-0.3"}), (Points {{PointKind::YIntercept, 0, -0.3, 0, -1}}));
    const Points sawtooth = search({"x-round(x)"}, {-2, 2, -10, 10});
    EXPECT_EQ(xsOf(sawtooth, PointKind::XIntercept), (std::vector<Extended> {-2, -1, 0, 1, 2}));
}

struct TouchCase
{
    const char *function;
    Extended root;
    Extended tolerance; // relative, of x
};

void PrintTo(const TouchCase &c, std::ostream *os)
{
    *os << c.function;
}

class TouchingZeros : public testing::TestWithParam<TouchCase>
{ };

TEST_P(TouchingZeros, AreInterceptsAndMinima)
{
    const TouchCase &c = GetParam();
    const Points points = search({c.function});
    const std::vector<Extended> roots = xsOf(points, PointKind::XIntercept);
    const std::vector<Extended> minima = xsOf(points, PointKind::Minimum);
    ASSERT_EQ(roots.size(), 1u);
    ASSERT_EQ(minima.size(), 1u);
    EXPECT_NEAR(roots[0], c.root, c.tolerance * std::max<Extended>(1, c.root));
    EXPECT_EQ(minima[0], roots[0]);
}

TEST(PointsOfInterest, AMinimumJustBelowTheAxisCrossesIt)
{
    // x^2 - 1E-20, written without an exponent (1E-20 reads as 1E, no literal, minus 20).
    const Points points = search({"x*x-0.00000000000000000001"});
    EXPECT_EQ(xsOf(points, PointKind::XIntercept), literalsOf({-1e-10L, 1e-10L}));
    EXPECT_EQ(xsOf(points, PointKind::Minimum), std::vector<Extended> {0});
}

INSTANTIATE_TEST_SUITE_P(Cases, TouchingZeros,
    testing::Values(TouchCase {"x^2", 0, 0}, TouchCase {"(x-1)^2", 1, 0},
        // Never exactly 0 at a literal; expanded, rounding makes it rough as well.
        TouchCase {"(x-pi)^2", pi, 1e-9L}, TouchCase {"x^2-2*pi*x+pi^2", pi, 1e-9L},
        // f'' is 0 at the minimum; a kink.
        TouchCase {"(x-pi)^4", pi, 1e-9L}, TouchCase {"abs(x-pi)", pi, 1e-9L}));

TEST(PointsOfInterest, GapsAreNoValues)
{
    // sqrt(x) ends on the axis at 0, on the scan's sample and between two of them.
    EXPECT_EQ(xsOf(search({"sqrt(x)"}), PointKind::XIntercept), std::vector<Extended> {0});
    EXPECT_EQ(xsOf(search({"sqrt(x)"}, {-1, 1.005L, -10, 10}), PointKind::XIntercept),
        std::vector<Extended> {0});
    // Not exactly 0 at any literal: the first literal above pi, where its values begin.
    EXPECT_EQ(xsOf(search({"sqrt(x-pi)"}), PointKind::XIntercept),
        std::vector<Extended> {adjacentLiteral(xLiteralValue(pi), 1)});
    // ln(x) falls without end towards its gap: only its root at 1, and no y-intercept.
    EXPECT_EQ(search({"ln(x)"}), (Points {{PointKind::XIntercept, 1, 0, 0, -1}}));
    // A gap of error marks inside: sqrt(abs(x)-1) ends on the axis at -1 and 1.
    EXPECT_EQ(
        xsOf(search({"sqrt(abs(x)-1)"}), PointKind::XIntercept), (std::vector<Extended> {-1, 1}));
}

TEST(PointsOfInterest, EndlessRootsGiveAtMostTheCap)
{
    for (const PlotRanges ranges : {PlotRanges {}, PlotRanges {-0.01L, 0.01L, -10, 10}}) {
        const Points points = search({"sin(1/x)"}, ranges);
        EXPECT_GT(points.size(), 10u);
        EXPECT_LE(points.size(), maxPointsPerFunction);
        for (const PointOfInterest &p : points) {
            if (p.kind == PointKind::XIntercept) { // a root of sin(1/x) is 1/(k pi)
                EXPECT_NEAR(1 / (pi * std::round(1 / (pi * p.x))), p.x, 1e-12L);
            }
        }
    }
}

TEST(PointsOfInterest, YInterceptIsFAtZeroInsideTheRanges)
{
    EXPECT_EQ(xsOf(search({"x+3"}), PointKind::YIntercept), std::vector<Extended> {0});
    EXPECT_TRUE(xsOf(search({"x+3"}, {1, 5, -10, 10}), PointKind::YIntercept).empty());
    EXPECT_TRUE(xsOf(search({"x+30"}), PointKind::YIntercept).empty()); // above the y range
    EXPECT_EQ(search({"x+3"}, {-1.003L, 2.5L, -10, 10}),
        (Points {{PointKind::YIntercept, 0, 3, 0, -1}})); // 0 is no scan sample
}

TEST(PointsOfInterest, OnlyPointsInsideBothRanges)
{
    const Points points = search({"x * sin(x)"}, {-5, 5, -1, 1});
    for (const PointOfInterest &p : points) {
        EXPECT_GE(p.x, -5);
        EXPECT_LE(p.x, 5);
        EXPECT_GE(p.y, -1);
        EXPECT_LE(p.y, 1);
    }
    EXPECT_EQ(xsOf(points, PointKind::Maximum).size(), 0u); // at 1.82, above the y range
    EXPECT_EQ(xsOf(points, PointKind::XIntercept).size(), 3u);
}

TEST(PointsOfInterest, TouchingAndIdenticalCurves)
{
    // x^2 touches the axis, drawn as 0*x; (x-pi)^2 does so where no literal is exactly pi.
    EXPECT_EQ(xsOf(search({"x^2", "0*x"}), PointKind::Intersection), std::vector<Extended> {0});
    const std::vector<Extended> touch = xsOf(search({"0*x", "(x-pi)^2"}), PointKind::Intersection);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_NEAR(touch[0], pi, 1e-9L * pi);
    // sin(x) touches 1 at pi/2 + 2 k pi, and two parallel lines never meet.
    const std::vector<Extended> tops = xsOf(search({"sin(x)", "1"}), PointKind::Intersection);
    ASSERT_EQ(tops.size(), 3u);
    EXPECT_NEAR(tops[1], pi / 2, 1e-9L);
    EXPECT_TRUE(xsOf(search({"x", "x+1"}), PointKind::Intersection).empty());
    // A curve is no intersection of itself; they part where one leaves the other.
    EXPECT_TRUE(xsOf(search({"x", "x"}), PointKind::Intersection).empty());
    EXPECT_EQ(
        xsOf(search({"abs(x)+x", "0*x"}), PointKind::Intersection), std::vector<Extended> {0});
}

TEST(PointsOfInterest, BlankFunctionsHaveNone)
{
    const Points points = search({" \t", "x-1", ""});
    EXPECT_EQ(points,
        (Points {{PointKind::YIntercept, 0, -1, 1, -1}, {PointKind::XIntercept, 1, 0, 1, -1}}));
    EXPECT_EQ(search({}), Points {});
}

TEST(PointsOfInterest, KindsHaveTheirNames)
{
    EXPECT_STREQ(pointKindName(PointKind::XIntercept), "x-intercept");
    EXPECT_STREQ(pointKindName(PointKind::Intersection), "intersection");
    EXPECT_STREQ(pointKindLabel(PointKind::Maximum), "극대");
    EXPECT_STREQ(pointKindLabel(PointKind::YIntercept), "y절편");
}

TEST(PointSearch, SlicesGiveTheSamePointsAndLeaveNoTrace)
{
    parser::ResetEngine();
    TExprCalc calc;
    calc.SetExpr("x=5");
    calc.SetExpr("a=2");
    const std::vector<std::string> functions {"a*sin(x)", "x/4", "random(3)*0+x"};

    PointSearch search(functions, PlotRanges {});
    int slices = 0;
    while (!search.advance(calc, 300)) {
        ++slices;
        EXPECT_EQ(parser::FindVariable("x").Value, 5);
        EXPECT_EQ(parser::VariableCount(), 2u);
    }
    EXPECT_TRUE(search.finished());
    EXPECT_GT(slices, 3 * 2 * 2000 / 300 - 1); // every slice did about 300 evaluations
    EXPECT_EQ(search.points(), findPointsOfInterest(functions, PlotRanges {}, calc));
    EXPECT_FALSE(search.points().empty());

    // The random generator goes on as if nothing had been evaluated.
    calc.SetExpr("random(1000000)");
    const double drawn = calc.Answer();
    parser::ResetEngine();
    calc.SetExpr("random(1000000)");
    EXPECT_EQ(drawn, calc.Answer());
    // The variables' values took part: a*sin(x) peaks at 2.
    for (const PointOfInterest &p : search.points()) {
        if (p.kind == PointKind::Maximum) {
            EXPECT_DOUBLE_EQ(p.y, 2);
        }
    }
}

TEST(PointSearch, EverySliceMakesProgress)
{
    TExprCalc calc;
    PointSearch search({"x^2-2"}, PlotRanges {});
    int slices = 0;
    while (!search.advance(calc, 0))
        ++slices;
    EXPECT_EQ(search.points().size(), 4u);
    EXPECT_GT(slices, 2000);
    EXPECT_TRUE(search.advance(calc, 100)); // finished stays finished
}

// The function searched first has all its points, its intersections included, while the others
// still wait for theirs; in the end the points are the same whichever came first.
TEST(PointSearch, TheFirstFunctionsPointsAreFoundFirst)
{
    TExprCalc calc;
    const std::vector<std::string> functions {
        "x * sin(x)", "cos(x) * 5", "x^2 / 10 - 5", "sqrt(abs(x)) * 2", "sin(x) + cos(2*x)"};
    const Points all = search(functions);
    const auto concerning = [](const Points &points, int f) {
        Points theirs;
        std::copy_if(points.begin(), points.end(), std::back_inserter(theirs),
            [f](const PointOfInterest &p) { return p.function == f || p.otherFunction == f; });
        return theirs;
    };
    for (int first = 0; first < int(functions.size()); ++first) {
        SCOPED_TRACE(functions[std::size_t(first)]);
        PointSearch run(functions, PlotRanges {}, first);
        while (!run.finishedFor(first))
            run.advance(calc, 0);
        EXPECT_FALSE(run.finished());
        for (int other = 0; other < int(functions.size()); ++other)
            EXPECT_EQ(run.finishedFor(other), other == first) << other;
        const Points soFar = run.pointsSoFar();
        expectSortedByX(soFar);
        EXPECT_EQ(concerning(soFar, first), concerning(all, first));
        EXPECT_LT(soFar.size(), all.size());
        while (!run.advance(calc, 1000)) { }
        EXPECT_EQ(run.points(), all);
        EXPECT_EQ(run.pointsSoFar(), all);
    }
}

TEST(PointSearch, EmptyOrBrokenRangesHaveNoPoints)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    for (const PlotRanges ranges : {PlotRanges {1, 1, -10, 10}, PlotRanges {2, 1, -10, 10},
             PlotRanges {-inf, 1, -10, 10}, PlotRanges {-1e4932L, 1e4932L, -10, 10}})
        EXPECT_EQ(search({"x"}, ranges), Points {});
}

} // namespace
