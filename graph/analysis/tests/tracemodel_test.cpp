// The trace model over a plot without a screen: the search of the picture's points in slices,
// the trace's moves and what they show and say, the gestures' queue, a curve picked by a click
// and the trace's place copied.

#include "engine/expr.h"
#include "graph/analysis/tracemodel.h"
#include "graph/plot/plotgestures.h"
#include "graph/plot/plotmemory.h"
#include "testing/memoryclipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

const Extended root2 = 1.41421356237309504880L;

class TraceModelTest : public testing::Test
{
protected:
    MemoryPlotView view;
    Plot plot {view};
    TraceModel model {plot, view};

    TraceModelTest()
    {
        view.width = 400; // column c shows x = c / 20 - 10
        view.height = 200;
        // Keys search on until the traced drawing's points are found, however slow the build.
        model.setKeySearchBudget(std::chrono::hours(1));
    }
    void draw(const char *function, bool clearFirst = false)
    {
        view.function = function;
        if (clearFirst)
            plot.ResetPlot(false);
        else
            plot.DrawFunction();
        model.pictureChanged();
    }
    // New ranges typed and drawn with Enter.
    void setRanges(const char *xMin, const char *xMax, const char *yMin, const char *yMax)
    {
        view.setRangeText(RangeField::XMin, xMin);
        view.setRangeText(RangeField::XMax, xMax);
        view.setRangeText(RangeField::YMin, yMin);
        view.setRangeText(RangeField::YMax, yMax);
        plot.ResetPlot(false);
        model.pictureChanged();
    }
    double variable(const char *name)
    {
        view.expression.SetExpr(name);
        return view.expression.Answer();
    }
};

TEST_F(TraceModelTest, SearchesEachNewPictureInSlicesLeavingTheEngineAlone)
{
    draw("x^2-2", true);
    EXPECT_TRUE(model.searching());
    view.expression.SetExpr("x=7");
    int slices = 1;
    while (!model.searchUntil(PointSearch::Clock::time_point {})) {
        ++slices;
        EXPECT_EQ(variable("x"), 7);
    }
    EXPECT_GT(slices, 2000); // a step a slice, when each slice's time is up at once
    EXPECT_FALSE(model.searching());
    EXPECT_EQ(variable("x"), 7);
    ASSERT_TRUE(model.trace().pointsKnown());
    const std::vector<PointOfInterest> points = model.trace().tracedPoints();
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(double(points.front().x), -double(root2), 1e-9);

    // The same picture drawn again (Enter once more) keeps its points; new ranges search anew.
    draw("x^2-2");
    EXPECT_FALSE(model.searching());
    EXPECT_TRUE(model.trace().pointsKnown());
    model.zoomAtPixel(1, 200, 100);
    model.showRequestedRanges();
    EXPECT_TRUE(model.searching());
    EXPECT_FALSE(model.trace().pointsKnown());
}

TEST_F(TraceModelTest, PointKeysSpeakKindsAndValues)
{
    draw("x^2-2", true);
    // The search need not have run: the key searches on for the traced drawing.
    EXPECT_EQ(model.nextPoint().spoken, "x절편, x -1.41421, y 0");
    const TraceNews second = model.nextPoint(); // the minimum or the y-intercept
    EXPECT_EQ(second.readout->y.substr(0, 3), "-2 ");
    EXPECT_TRUE(second.spoken.ends_with(", y -2")) << second.spoken;
    EXPECT_EQ(model.previousPoint().spoken, "x절편, x -1.41421, y 0");
    EXPECT_EQ(model.previousPoint().spoken, "이전 관심점 없음");
    EXPECT_EQ(model.chooseFunction(-1).spoken, "x^2-2 (그래프 1/1)");

    draw("x");
    EXPECT_EQ(model.trace().traced(), 1);
    const TraceNews chosen = model.chooseFunction(-1);
    EXPECT_EQ(chosen.spoken, "x^2-2 (그래프 1/2)");
}

// A key answers from the points found so far: right after a drawing, within its budget, the
// traced drawing (the one drawn last) is searched first, its intersections included, and the
// search goes on with the others' points behind it.
TEST_F(TraceModelTest, PointKeysAnswerFromThePointsFoundSoFar)
{
    draw("x^2-2", true);
    draw("x");
    const TraceNews first = model.nextPoint();
    EXPECT_EQ(first.spoken, "교점 x^2-2, x -1, y -1");
    EXPECT_TRUE(model.searching()); // the minimum of x^2-2 is not needed yet
    EXPECT_FALSE(model.trace().pointsKnown());
    EXPECT_EQ(model.chooseFunction(-1).spoken, "x^2-2 (그래프 1/2)");
    model.nextPoint(); // beyond -1, among x^2-2's points, after searching on for them
    EXPECT_FALSE(model.searching());

    // With no time to search, a key says that the points are still being looked for.
    model.setKeySearchBudget(std::chrono::milliseconds(0));
    draw("x^3", true);
    model.moveTraceTo(0);
    EXPECT_EQ(model.nextPoint().spoken, "관심점을 찾는 중입니다");
    EXPECT_EQ(model.previousPoint().spoken, "관심점을 찾는 중입니다");
    while (!model.searchUntil(PointSearch::Clock::time_point::max())) { }
    EXPECT_EQ(model.previousPoint().spoken, "이전 관심점 없음");
    EXPECT_EQ(model.nextPoint().readout->readout, "x절편: x = 0, f(x) = 0");
}

TEST_F(TraceModelTest, AStepAtAFailingXSaysWhyThereIsNoValue)
{
    draw("sqrt(x)", true);
    const TraceNews left = model.moveTraceTo(0);
    ASSERT_TRUE(left.readout);
    EXPECT_EQ(left.readout->y, "값 없음");
    EXPECT_EQ(left.spoken.substr(0, 17), "x -10, 값 없음");
    const TraceNews right = model.moveTraceTo(399); // x = 9.95
    // The neighbouring columns' values 3.146 and 3.162 need a fourth digit.
    EXPECT_EQ(right.spoken, "x 9.95, y 3.154");
    EXPECT_EQ(right.readout->x, "9.95");
    EXPECT_EQ(variable("x"), 9.95); // as the mouse's read-out leaves it
}

TEST_F(TraceModelTest, ZoomKeysZoomAboutTheTracesPoint)
{
    draw("x^2-2", true);
    model.nextPoint();
    const PointOfInterest root = *model.trace().point();
    EXPECT_TRUE(model.zoomAtTrace(1).requested);
    const PlotRanges expected
        = roundedView(zoomedAbout(defaultRanges(), root.x, 0, 1), 400, 200).ranges;
    EXPECT_EQ(model.rangesAhead(), expected);
    // A second press before the picture is drawn zooms about the same point.
    model.zoomAtTrace(1);
    EXPECT_EQ(
        model.rangesAhead(), roundedView(zoomedAbout(expected, root.x, 0, 1), 400, 200).ranges);
    const ViewNews news = model.showRequestedRanges();
    EXPECT_FALSE(model.rangesRequested());
    EXPECT_EQ(plot.record().size(), std::size_t(1));
    // The trace stays on its point, which is still on the picture, and reads it again.
    EXPECT_EQ(model.trace().point(), root);
    ASSERT_TRUE(news.readout);
    EXPECT_EQ(news.readout->readout, "x절편: x = -1.4142135623731, f(x) = 0");
    EXPECT_EQ(news.notice, "");
    while (!model.searchUntil(PointSearch::Clock::time_point::max())) { }
    EXPECT_EQ(model.trace().point()->kind, PointKind::XIntercept);
    EXPECT_TRUE(model.rings().front().current);
}

// Wheel notches in and out about one pixel, or + and - about the trace, come back to the
// ranges typed, each view drawn before the next notch.
TEST_F(TraceModelTest, NotchesInAndOutComeBackToTheTypedRanges)
{
    draw("x * sin(x)", true);
    const std::vector<std::string> typed {"-10", "10", "-10", "10"};
    for (const auto &[column, row] : {std::pair(200, 100), {17, 180}, {333, 9}, {399, 0}}) {
        for (int notches = 1; notches <= 6; ++notches) {
            for (const int step : {1, -1}) {
                for (int i = 0; i < notches; ++i) {
                    ASSERT_TRUE(model.zoomAtPixel(step, column, row).requested);
                    model.showRequestedRanges();
                }
            }
            EXPECT_EQ(std::vector<std::string>(view.ranges.begin(), view.ranges.end()), typed)
                << column << ' ' << row << ' ' << notches;
        }
    }
    model.moveTraceTo(123);
    for (const int step : {1, 1, 1, 1, 1, -1, -1, -1, -1, -1}) {
        model.zoomAtTrace(step);
        model.showRequestedRanges();
    }
    EXPECT_EQ(std::vector<std::string>(view.ranges.begin(), view.ranges.end()), typed);
    // Several notches in one turn of the wheel count as as many steps.
    model.zoomAtPixel(3, 50, 60);
    model.zoomAtPixel(-3, 50, 60);
    model.showRequestedRanges();
    EXPECT_EQ(std::vector<std::string>(view.ranges.begin(), view.ranges.end()), typed);
}

// After a change of view the trace stands at the x it had while that lies on the picture (its
// column moves), else at the nearest edge; it stays on its point of interest while the point
// lies on the picture.
TEST_F(TraceModelTest, TheTraceKeepsItsPlaceAcrossViews)
{
    draw("x^2-2", true);
    model.moveTraceTo(210); // x = 0.5
    model.moveByTenths(1, 0);
    ViewNews news = model.showRequestedRanges();
    EXPECT_EQ(model.trace().column(), 170);
    ASSERT_TRUE(news.readout);
    EXPECT_EQ(news.readout->readout, "x = 0.5, f(x) = -1.75");
    for (int i = 0; i < 5; ++i) { // x from 2 to 22: 0.5 lies left of the picture
        model.moveByTenths(1, 0);
        news = model.showRequestedRanges();
    }
    EXPECT_EQ(model.trace().column(), 0);
    EXPECT_EQ(news.readout->x, "2");

    model.requestDefaultRanges();
    model.showRequestedRanges();
    model.moveTraceTo(0);
    model.nextPoint(); // x-intercept at -1.41421
    for (int i = 0; i < 5; ++i) { // y from 0 to 20: the intercept stays on the bottom edge
        model.moveByTenths(0, 1);
        news = model.showRequestedRanges();
        ASSERT_TRUE(model.trace().point()) << i;
    }
    EXPECT_EQ(news.readout->readout, "x절편: x = -1.4142135623731, f(x) = 0");
    model.moveByTenths(0, 1);
    news = model.showRequestedRanges();
    EXPECT_FALSE(model.trace().point());
    EXPECT_EQ(news.readout->x, "-1.4142135623731"); // read at the point's x, as a column
}

// What a screen reader hears of a view comes once it settles, however many views came first:
// the ranges and the trace's place, concisely.
TEST_F(TraceModelTest, ASettledViewIsToldOnce)
{
    draw("x^2-2", true);
    EXPECT_EQ(model.takeSettledNews(), ""); // a drawing is no gesture
    model.moveTraceTo(210);
    model.zoomAtTrace(1);
    model.showRequestedRanges();
    EXPECT_EQ(model.takeSettledNews(), "x 범위 -7.9 ~ 8.1, y 범위 -8.35 ~ 7.65. x 0.5, y -1.75");
    EXPECT_EQ(model.takeSettledNews(), "");

    for (int i = 0; i < 20; ++i) {
        model.zoomAtTrace(1);
        model.showRequestedRanges();
    }
    const std::string told = model.takeSettledNews();
    EXPECT_TRUE(told.starts_with("x 범위 0.4")) << told;
    EXPECT_TRUE(told.ends_with(". x 0.5, y -1.75")) << told;
    EXPECT_EQ(model.takeSettledNews(), "");
    // The trace moved since the view was shown: its place now is told.
    model.moveTraceTo(0);
    model.moveByTenths(1, 0);
    model.showRequestedRanges();
    const TraceNews step = model.moveTraceBy(1);
    EXPECT_TRUE(model.takeSettledNews().ends_with(". " + step.spoken)) << step.spoken;
}

// A view the fields cannot hold is refused, told once until a view is asked for again, and
// changes nothing; the wheel goes deep into sin(x) at pi first, where the axis no longer fits
// 32 bits, without any error.
TEST_F(TraceModelTest, ViewsThatCannotBeShownAreRefusedAndToldOnce)
{
    draw("sin(x)", true);
    GestureAnswer answer;
    int notches = 0;
    for (; notches < 400 && answer.refusal.empty(); ++notches) {
        const PlotState &st = plot.state();
        const PlotTransform at(st);
        answer = model.zoomAtPixel(1, int(std::lround(double(at.columnOf(3.14159L)))),
            int(std::lround(double(at.rowOfValue(0)))));
        model.showRequestedRanges();
    }
    EXPECT_EQ(answer.refusal, "더 확대할 수 없습니다");
    EXPECT_TRUE(answer.tell);
    EXPECT_FALSE(answer.requested);
    EXPECT_GT(notches, 100);
    EXPECT_LT(double(plot.state().XRange), 1e-11);
    EXPECT_NEAR(double(plot.state().XMin), 3.14159, 1e-4);
    const std::array<std::string, 4> deepest = view.ranges;
    answer = model.zoomAtTrace(1);
    EXPECT_EQ(answer.refusal, "더 확대할 수 없습니다");
    EXPECT_FALSE(answer.tell); // told already
    EXPECT_FALSE(model.rangesRequested());
    EXPECT_EQ(view.ranges, deepest);
    EXPECT_TRUE(model.zoomAtPixel(-1, 200, 100).requested);
    EXPECT_TRUE(model.zoomAtPixel(1, 200, 100).requested);
    EXPECT_TRUE(model.zoomAtPixel(1, 200, 100).tell); // a view was asked for since
    EXPECT_EQ(model.showRequestedRanges().notice, "더 확대할 수 없습니다");

    // Too wide to zoom out, too far to move.
    setRanges("-1e308", "1e308", "-1", "1");
    EXPECT_EQ(model.zoomAtPixel(-1, 200, 100).refusal, "더 축소할 수 없습니다");
    setRanges("1e308", "1.7e308", "-1", "1");
    EXPECT_TRUE(model.moveByTenths(1, 0).requested);
    EXPECT_EQ(model.moveByTenths(1, 0).refusal, "더 옮길 수 없습니다");
    model.showRequestedRanges();
    EXPECT_EQ(view.ranges[1], "1.77E308");
}

// Into the top of sin(x) the wheel stops at the last view in which the drawing can place the
// curve (its rows are measured from y = 0 in 32 bits), rather than show an empty picture and
// name sin(x) as a drawing that failed.
TEST_F(TraceModelTest, AZoomInStopsWhereTheCurveCouldNoLongerBePlaced)
{
    draw("sin(x)", true);
    const Extended top = M_PIl / 2;
    GestureAnswer answer;
    for (int notches = 0; notches < 200 && answer.refusal.empty(); ++notches) {
        const PlotTransform at(plot.state());
        answer = model.zoomAtPixel(1, int(std::lround(double(at.columnOf(top)))),
            int(std::lround(double(at.rowOfValue(1)))));
        EXPECT_EQ(model.showRequestedRanges().notice, "") << notches;
    }
    EXPECT_EQ(answer.refusal, "더 확대할 수 없습니다");
    const PlotState &state = plot.state();
    EXPECT_GT(
        double(state.YMax) * state.ImageHeight / double(state.YRange), INT32_MAX / 1.25 / 1.25);
    const std::vector<std::uint32_t> &pixels = view.image.pixels();
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), resolveColor(colorLime)), 0);
}

// A drawing that fails in the new ranges is named in the notice and in what is told; the
// others are drawn.
TEST_F(TraceModelTest, ADrawingThatFailsIsNamedAfterEachView)
{
    draw("x * sin(x)", true);
    draw("exp(x)");
    model.moveTraceTo(200);
    model.zoomAtPixel(-4, 200, 100);
    const ViewNews news = model.showRequestedRanges();
    EXPECT_EQ(news.notice, "다 그리지 못한 함수: exp(x) (Invalid floating point operation)");
    EXPECT_EQ(plot.record().size(), std::size_t(2));
    EXPECT_TRUE(model.takeSettledNews().ends_with(
        ". 다 그리지 못한 함수: exp(x) (Invalid floating point operation)"));
    model.moveByTenths(1, 0);
    EXPECT_EQ(model.showRequestedRanges().notice, news.notice);
    model.requestDefaultRanges();
    EXPECT_EQ(model.showRequestedRanges().notice, "");
}

TEST_F(TraceModelTest, TheDragsReadoutHasNoError)
{
    draw("sqrt(x)", true);
    view.function = "sqrt(x)";
    const std::optional<TraceTexts> left = model.readingAt(0);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->readout, "x = -10, f(x) 값 없음: Invalid floating point operation");
    EXPECT_EQ(model.readingAt(300)->y, "2.23606797749979");
}

TEST_F(TraceModelTest, AClickPicksTheNearestCurve)
{
    draw("5", true);
    draw("-5");
    draw("x");
    EXPECT_EQ(model.trace().traced(), 2);
    // y = 4.5 lies at row 55 (row r shows y = 10 - r / 10).
    const std::optional<TraceNews> picked = model.pickCurve(100, 55, 8);
    ASSERT_TRUE(picked);
    EXPECT_EQ(model.trace().traced(), 0);
    EXPECT_EQ(picked->spoken, "5 (그래프 1/3)");
    EXPECT_EQ(model.trace().column(), 100);
    EXPECT_EQ(picked->readout->y, "5");
    EXPECT_FALSE(model.pickCurve(100, 30, 8)); // y = 7: no curve within 8 pixels
    model.pickCurve(290, 60, 8); // the line y = x passes 4.5 pixels away, y = 5 10 away
    EXPECT_EQ(model.trace().traced(), 2);
}

TEST_F(TraceModelTest, RingsMarkTheTracedPointsAndHoverReadsThem)
{
    draw("x^2-2", true);
    model.nextPoint();
    const std::vector<PointRing> rings = model.rings();
    ASSERT_GE(rings.size(), std::size_t(3));
    EXPECT_NEAR(rings.front().column, double((10 - root2) * 20), 1e-6);
    EXPECT_NEAR(rings.front().row, 100, 1e-6);
    EXPECT_TRUE(rings.front().current);
    EXPECT_FALSE(rings.back().current);
    const std::optional<TraceTexts> near = model.ringNear(231, 102, 4);
    ASSERT_TRUE(near);
    EXPECT_EQ(near->readout, "x절편: x = 1.4142135623731, f(x) = 0");
    EXPECT_FALSE(model.ringNear(231, 110, 4));
}

TEST_F(TraceModelTest, CopiesTheTracesPlaceInFullPrecision)
{
    testsupport::MemoryClipboard clipboard;
    draw("x^2-2", true);
    EXPECT_EQ(model.copyPlace(clipboard).spoken, "복사할 값이 없습니다");
    EXPECT_EQ(clipboard.content, "");
    model.moveTraceTo(210); // x = 0.5
    EXPECT_EQ(model.copyPlace(clipboard).spoken, "복사함");
    EXPECT_EQ(clipboard.content, "0.5\t-1.75");
    model.nextPoint();
    model.copyPlace(clipboard);
    EXPECT_EQ(clipboard.content, "1.4142135623731\t0");
}

TEST_F(TraceModelTest, TheTracedCurveCarriesItsInterceptsForTheSound)
{
    EXPECT_FALSE(model.tracedCurve());
    draw("x^2-2", true);
    const std::optional<TracedCurve> curve = model.tracedCurve();
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->function, "x^2-2");
    EXPECT_EQ(curve->ranges, defaultRanges());
    ASSERT_EQ(curve->interceptXs.size(), std::size_t(2));
    EXPECT_NEAR(double(curve->interceptXs[1]), double(root2), 1e-9);
    model.moveTraceTo(300); // x = 5
    EXPECT_EQ(model.place()->y, 23);
    EXPECT_DOUBLE_EQ(model.place()->xFraction, 0.75);
}

} // namespace
