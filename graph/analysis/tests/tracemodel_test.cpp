// The trace model over a plot without a screen: the search of the picture's points in slices,
// the trace's moves and what they show and say, the gestures' queue, a curve picked by a click
// and the trace's place copied.

#include "engine/expr.h"
#include "graph/analysis/tracemodel.h"
#include "graph/plot/plotgestures.h"
#include "runtime/numformat.h"
#include "graph/plot/plotmemory.h"
#include "testing/memoryclipboard.h"

#include <gtest/gtest.h>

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
    while (!model.searchSlice(50))
        ++slices;
    EXPECT_GT(slices, 0);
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
    // The search need not have run: the key finishes it.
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
    model.zoomAtTrace(1);
    const PlotRanges expected = zoomedAbout(defaultRanges(), model.trace().point()->x, 0, 1);
    EXPECT_EQ(model.rangesAhead(), expected);
    // A second press before the picture is drawn zooms about the same column's x.
    model.zoomAtTrace(1);
    EXPECT_NE(model.rangesAhead(), expected);
    model.showRequestedRanges();
    EXPECT_FALSE(model.rangesRequested());
    EXPECT_EQ(plot.record().size(), std::size_t(1));
    EXPECT_FALSE(model.trace().point()); // the points of the new picture are not known yet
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

namespace {
TEST_F(TraceModelTest, ScratchGesture)
{
    draw("x * sin(x)", true);
    GestureAnswer a = model.zoomAtPixel(1, 200, 100);
    EXPECT_TRUE(a.requested) << a.refusal;
    ASSERT_TRUE(model.rangesAhead());
    EXPECT_EQ(double(model.rangesAhead()->XMin), -8.0);
    const RoundedView rv = roundedView({-8, 8, -8, 8}, 400, 200);
    EXPECT_EQ(double(rv.ranges.XMin), -8.0) << int(rv.fit);
    EXPECT_EQ(model.showRequestedRanges().notice, "");
    EXPECT_EQ(view.ranges[0], "-8");
}
} // namespace
