// The trace's place (column, traced drawing, point of interest) and the texts it shows and
// speaks.

#include "graph/analysis/trace.h"
#include "graph/analysis/tracetext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A picture of -10 to 10 on both axes, 400 columns: column c shows x = c / 20 - 10.
PlotState picture()
{
    // A width of 400 gives 20 columns per unit of x, and a height of 201 leaves row 100 at y = 0.
    PlotState state;
    state.ImageWidth = 400;
    state.ImageHeight = 201;
    state = state.showing({-10, 10, -10, 10});
    state.Cleared = true;
    return state;
}

// x^2-2 (function 0) and x (function 1), with their points as a search gives them.
const std::vector<std::string> twoFunctions {"x^2-2", "x"};
const Extended root2 = 1.41421356237309504880L;
// Each entry gives kind, x, y and the function it belongs to; an intersection also names the
// second function. The entries are sorted by x.
const std::vector<PointOfInterest> twoFunctionsPoints {
    {PointKind::XIntercept, -root2, 0, 0},
    {PointKind::Intersection, -1, -1, 0, 1},
    {PointKind::XIntercept, 0, 0, 1},
    {PointKind::YIntercept, 0, -2, 0},
    {PointKind::Minimum, 0, -2, 0},
    {PointKind::YIntercept, 0, 0, 1},
    {PointKind::XIntercept, root2, 0, 0},
    {PointKind::Intersection, 2, 2, 0, 1},
};

PlotTrace traceOfTwo()
{
    PlotTrace trace;
    trace.setPicture(picture(), twoFunctions);
    trace.setPoints(twoFunctionsPoints);
    return trace;
}

// This steps until the trace refuses to go on and leaves the trace on the last point it reached.
std::vector<PointKind> kindsVisited(PlotTrace &trace, bool forward)
{
    std::vector<PointKind> kinds;
    while (forward ? trace.nextPoint() : trace.previousPoint())
        kinds.push_back(trace.point()->kind);
    return kinds;
}

TEST(PlotTrace, StepsThroughTheTracedFunctionsPointsBothWays)
{
    PlotTrace trace = traceOfTwo();
    // Before any choice, the trace follows the function drawn last.
    EXPECT_EQ(trace.traced(), 1); // the last drawn
    trace.trace(0);
    // Before the trace was moved, ] starts at the left; points at one x are stops of their own.
    using K = PointKind;
    // Only function 0's points are visited. The x-intercept at 0 belongs to x alone and is
    // skipped, while the minimum and the y-intercept at x = 0 count as two stops.
    EXPECT_EQ(kindsVisited(trace, true),
        (std::vector<K> {K::XIntercept, K::Intersection, K::YIntercept, K::Minimum, K::XIntercept,
            K::Intersection}));
    EXPECT_EQ(trace.point()->x, 2);
    // The trace's column follows its point: x = 2 gives (2 + 10) * 20 = 240.
    EXPECT_EQ(trace.column(), 240); // the point's column
    EXPECT_EQ(kindsVisited(trace, false),
        (std::vector<K> {
            K::XIntercept, K::Minimum, K::YIntercept, K::Intersection, K::XIntercept}));

    // From a column, the first point beyond its x; [ before anything goes to the last point.
    trace.moveTo(190); // x = -0.5
    ASSERT_TRUE(trace.nextPoint());
    EXPECT_EQ(trace.point()->kind, PointKind::YIntercept);
    PlotTrace fresh = traceOfTwo();
    fresh.trace(0);
    ASSERT_TRUE(fresh.previousPoint());
    EXPECT_EQ(fresh.point()->x, 2);
}

TEST(PlotTrace, ChoosingAnotherFunctionKeepsOnlyAPointItShares)
{
    PlotTrace trace = traceOfTwo();
    EXPECT_FALSE(trace.chooseFunction(1)); // the last one already
    // Function 1 has these points: intersection at -1, x-intercept at 0, y-intercept at 0 and
    // intersection at 2. The first of them is at -1.
    trace.nextPoint(); // x's first point: the intersection at -1
    EXPECT_EQ(trace.point()->kind, PointKind::Intersection);
    // Here -1 steps back from function 1 to function 0.
    EXPECT_TRUE(trace.chooseFunction(-1));
    EXPECT_EQ(trace.traced(), 0);
    EXPECT_EQ(trace.point()->kind, PointKind::Intersection); // shared by both
    trace.nextPoint();
    EXPECT_EQ(trace.point()->kind, PointKind::YIntercept);
    EXPECT_TRUE(trace.chooseFunction(1));
    // The point is dropped, but the column stays at 200, which is x = 0.
    EXPECT_FALSE(trace.point()); // x^2-2's y-intercept is not x's
    EXPECT_EQ(trace.column(), 200);
    EXPECT_FALSE(trace.chooseFunction(5));
}

TEST(PlotTrace, ANewPictureTracesWhatWasJustDrawnAndKeepsTheColumnInside)
{
    PlotTrace trace = traceOfTwo();
    trace.trace(0);
    trace.moveTo(399);
    trace.previousPoint();
    PlotState narrower = picture();
    narrower.ImageWidth = 101;
    // With 101 columns, the old column 399 is clamped to the last one, 100. The points are cleared
    // until a new search supplies them.
    trace.setPicture(narrower, twoFunctions); // the same functions: the choice stays
    EXPECT_EQ(trace.traced(), 0);
    EXPECT_EQ(trace.column(), 100);
    EXPECT_FALSE(trace.point());
    EXPECT_FALSE(trace.pointsKnown());
    EXPECT_TRUE(trace.tracedPoints().empty());

    trace.setPicture(narrower, {"x^2-2", "x", "sin(x)"});
    // Another list of functions makes the trace follow its last one, and an empty list gives -1,
    // where the keys do nothing.
    EXPECT_EQ(trace.traced(), 2);
    trace.setPicture(narrower, {"x"});
    EXPECT_EQ(trace.traced(), 0);
    trace.setPicture(narrower, {});
    EXPECT_EQ(trace.traced(), -1);
    EXPECT_FALSE(trace.nextPoint());
    EXPECT_FALSE(trace.chooseFunction(1));
}

TEST(PlotTrace, MovesStayInsideTheRaster)
{
    PlotTrace trace = traceOfTwo();
    trace.moveBy(-1); // from the middle
    EXPECT_EQ(trace.column(), 199);
    trace.moveBy(-1000);
    EXPECT_EQ(trace.column(), 0);
    // Even the largest int lands on the last column, 399.
    trace.moveBy(2147483647);
    EXPECT_EQ(trace.column(), 399);
    trace.moveTo(-5);
    EXPECT_EQ(trace.column(), 0);
}

// digitsToTellApart returns the significant digits needed to tell a value from its neighbour one
// spacing away, kept between 3 and 15. For 3.14159 with spacing 1e-9 it needs digits down to 1e-9:
// 3.141592654, which is 10 digits.
TEST(TraceText, DigitsTellNeighbouringColumnsApart)
{
    const struct
    {
        Extended value, spacing;
        int digits;
    } cases[] = {
        {0.0215982721382289L, 0.0431965442764579L, 3}, // at least 3
        {0.000466449092104496L, 0.00373L, 3},
        {-10, 0.0431965442764579L, 4}, // -10.00: shows as -10
        {3.14159265358979L, 1e-9L, 10},
        {1e6, 1e-20L, 15}, // at most 15
        {0, 0.1L, 3},
        {5, 0, 3}, // a flat curve
        {INFINITY, 1, 3},
    };
    for (const auto &c : cases)
        EXPECT_EQ(digitsToTellApart(c.value, c.spacing), c.digits) << double(c.value);
}

TEST(TraceText, AStepSpeaksShortAndShowsEveryDigit)
{
    TraceReading reading;
    reading.x = 0.0215982721382289L;
    reading.xSpacing = 0.0431965442764579L;
    reading.y = 0.000466449092104496;
    reading.yChange = 0.00373;
    // The spoken text uses the digits that tell columns apart: x 0.0216 for the 0.0432 spacing and
    // y 0.000466 for the 0.00373 change. The x and y fields keep every digit.
    TraceTexts texts = columnTexts(reading, '.');
    EXPECT_EQ(texts.spoken, "x 0.0216, y 0.000466");
    EXPECT_EQ(texts.x, "0.0215982721382289");
    EXPECT_EQ(texts.y, "0.000466449092104496");
    EXPECT_EQ(texts.readout, "x = 0.0215982721382289, f(x) = 0.000466449092104496");
    EXPECT_EQ(columnTexts(reading, ',').spoken, "x 0,0216, y 0,000466");

    // With no y, the failure text is spoken and read out after the no-value text.
    reading.x = -1;
    reading.y.reset();
    reading.failure = "Invalid floating point operation";
    texts = columnTexts(reading, '.');
    EXPECT_EQ(texts.spoken, "x -1, 값 없음, Invalid floating point operation");
    EXPECT_EQ(texts.y, "값 없음");
    EXPECT_EQ(texts.readout, "x = -1, f(x) 값 없음: Invalid floating point operation");
}

TEST(TraceText, APointSpeaksItsKindAndSixDigits)
{
    const TraceTexts root = pointTexts(twoFunctionsPoints[6], twoFunctions, 0, '.');
    // A point is spoken with six significant digits and shown with fourteen, and its y field names
    // its kind.
    EXPECT_EQ(root.spoken, "x절편, x 1.41421, y 0");
    EXPECT_EQ(root.x, "1.4142135623731");
    EXPECT_EQ(root.y, "0 (x절편)");
    EXPECT_EQ(root.readout, "x절편: x = 1.4142135623731, f(x) = 0");
    // An intersection names the other function, whichever side the trace follows.
    EXPECT_EQ(pointTexts(twoFunctionsPoints[7], twoFunctions, 0, '.').spoken, "교점 x, x 2, y 2");
    EXPECT_EQ(
        pointTexts(twoFunctionsPoints[7], twoFunctions, 1, '.').spoken, "교점 x^2-2, x 2, y 2");
    // The traced function's position is counted from 1 among the drawn functions.
    EXPECT_EQ(tracedFunctionText(twoFunctions, 0), "x^2-2 (그래프 1/2)");
    EXPECT_EQ(tracedFunctionText({}, -1), "그린 함수 없음");
    // The copied text is x and y separated by a tab, in full precision and with the given
    // separator.
    EXPECT_EQ(copiedPointText(root2, 0.5, ','), "1,4142135623731\t0,5");
}

TEST(TraceText, RangesAreSpokenWithTheDigitsThatTellTheirEndsApart)
{
    const struct
    {
        PlotRanges ranges;
        const char *spoken;
    } cases[] = {
        {{-8, 8, -8, 8}, "x 범위 -8 ~ 8, y 범위 -8 ~ 8"},
        {{-7.99568034557235L, 8.00431965442765L, -10, 10}, "x 범위 -8 ~ 8, y 범위 -10 ~ 10"},
        {{3.14159L, 3.1416L, -1e-5L, 1e-5L}, "x 범위 3.14159 ~ 3.1416, y 범위 -1E-5 ~ 1E-5"},
        {{0, 1e20L, 5, 5.5L}, "x 범위 0 ~ 1E20, y 범위 5 ~ 5.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spokenRanges(c.ranges, '.'), c.spoken);
    EXPECT_EQ(spokenRanges({-0.5L, 0.5L, -1, 1}, ','), "x 범위 -0,5 ~ 0,5, y 범위 -1 ~ 1");
}

TEST(TraceText, FailedDrawingsAreNamedOnceEach)
{
    // Failures refer to drawings by their index in the record, and names are trimmed, so "
    // exp(x)" at index 1 reads "exp(x)".
    const PlotRecord record {{"x * sin(x)"}, {"  exp(x)"}, {"x^10"}, {"exp(x)"}};
    EXPECT_EQ(failedDrawingsText({}, record), "");
    EXPECT_EQ(failedDrawingsText({{1, "Invalid floating point operation"}}, record),
        "다 그리지 못한 함수: exp(x) (Invalid floating point operation)");
    // Indices 1 and 3 both name exp(x), which appears once. In this case only the first failure's
    // message follows the names.
    EXPECT_EQ(
        failedDrawingsText({{1, "Invalid floating point operation"}, {2, "Floating point overflow"},
                               {3, "Invalid floating point operation"}},
            record),
        "다 그리지 못한 함수: exp(x), x^10 (Invalid floating point operation)");
}

} // namespace
