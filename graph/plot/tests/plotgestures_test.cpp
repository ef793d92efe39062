// The plot as gestures use it: the transform both ways, the ranges each gesture asks for, new
// ranges shown with the record drawn again, and joined samples.

#include "graph/plot/plot.h"
#include "graph/plot/plotgestures.h"
#include "graph/plot/plotline.h"
#include "graph/plot/plotmemory.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t grey = 0x808080;
constexpr std::uint32_t lime = 0x00FF00;
constexpr std::uint32_t red = 0xFF0000;
constexpr WinColor redColor = 255;

void setRanges(
    MemoryPlotView &view, const char *xMin, const char *xMax, const char *yMin, const char *yMax)
{
    view.setRangeText(RangeField::XMin, xMin);
    view.setRangeText(RangeField::XMax, xMax);
    view.setRangeText(RangeField::YMin, yMin);
    view.setRangeText(RangeField::YMax, yMax);
}

std::vector<std::string> fields(const MemoryPlotView &view)
{
    return {view.ranges.begin(), view.ranges.end()};
}

TEST(PlotTransform, MapsTheEdgesBothWays)
{
    const struct
    {
        int width, height;
        const char *xMin, *xMax, *yMin, *yMax;
    } cases[] = {
        {451, 205, "-10", "10", "-10", "10"},
        {463, 228, "1", "5", "-3", "7"},
        {1, 1, "-1E-10", "1E-10", "1E20", "1E21"},
    };
    for (const auto &c : cases) {
        MemoryPlotView view;
        view.width = c.width;
        view.height = c.height;
        setRanges(view, c.xMin, c.xMax, c.yMin, c.yMax);
        Plot plot(view);
        plot.ResetPlot(true);
        const PlotState &st = plot.state();
        const PlotTransform transform(st);
        SCOPED_TRACE(c.xMin);
        EXPECT_EQ(transform.xAtColumn(0), st.XMin);
        EXPECT_NEAR(double(transform.xAtColumn(c.width)), double(st.XMax), 1E-15 * st.XRange);
        EXPECT_EQ(transform.yAtRow(0), st.YMax);
        EXPECT_NEAR(double(transform.yAtRow(c.height)), double(st.YMin), 1E-15 * st.YRange);
        EXPECT_EQ(transform.columnOf(st.XMin), 0);
        EXPECT_NEAR(double(transform.columnOf(st.XMax)), c.width, 1E-12);
        EXPECT_EQ(transform.rowOfValue(st.YMax), 0);
        EXPECT_NEAR(double(transform.rowOfValue(st.YMin)), c.height, 1E-12);
        // The drawing's rounded placement agrees with the unrounded inverse.
        EXPECT_EQ(transform.columnOfOffset(st.XRange), c.width);
        EXPECT_EQ(transform.columnOfOffset(0), 0);
    }
}

TEST(PlotGestures, ZoomKeepsThePointAndPansMoveByTheirMeasure)
{
    const PlotRanges start;
    EXPECT_EQ(zoomedAbout(start, 0, 0, 1), (PlotRanges {-8, 8, -8, 8}));
    EXPECT_EQ(zoomedAbout(start, 0, 0, -1), (PlotRanges {-12.5L, 12.5L, -12.5L, 12.5L}));
    const PlotRanges corner = zoomedAbout(start, 10, -10, 2); // two notches about a corner
    EXPECT_NEAR(double(corner.XMin), -2.8, 1E-15);
    EXPECT_EQ(corner.XMax, 10);
    EXPECT_EQ(corner.YMin, -10);
    EXPECT_NEAR(double(corner.YMax), 2.8, 1E-15);
    const PlotRanges there = zoomedAbout(start, 3, 4, 1); // 3 stays 13/20 of the way across
    EXPECT_DOUBLE_EQ(double((3 - there.XMin) / (there.XMax - there.XMin)), 13.0 / 20);
    EXPECT_DOUBLE_EQ(double((4 - there.YMin) / (there.YMax - there.YMin)), 14.0 / 20);

    PlotState state;
    state.ImageWidth = 200;
    state.ImageHeight = 100;
    state.XMin = state.YMin = -10;
    state.XMax = state.YMax = 10;
    state.XRange = state.YRange = 20;
    // Dragged 20 columns right and 10 rows down: the picture shows what lay left and above.
    EXPECT_EQ(draggedBy(state, 20, 10), (PlotRanges {-12, 8, -8, 12}));
    EXPECT_EQ(movedByTenths(start, 1, 0), (PlotRanges {-8, 12, -10, 10}));
    EXPECT_EQ(movedByTenths(start, 0, -1), (PlotRanges {-10, 10, -12, 8}));
    EXPECT_EQ(defaultRanges(), start);
}

std::vector<std::string> texts(const PlotRanges &ranges)
{
    return {rt::formatGeneral(ranges.XMin), rt::formatGeneral(ranges.XMax),
        rt::formatGeneral(ranges.YMin), rt::formatGeneral(ranges.YMax)};
}

// Each end takes the fewest digits that keep it within half a pixel; 463 x 228 pixels.
TEST(RoundedView, EndsTakeTheFewestDigitsWithinHalfAPixel)
{
    const struct
    {
        PlotRanges exact;
        std::vector<std::string> rounded;
        ViewFit fit;
    } cases[] = {
        // One notch in about the middle pixel: half a pixel is 0.017 across, 0.035 up.
        {{-8.00431965442765L, 7.99568034557235L, -7.99990671018158L, 8.00009328981842L},
            {"-8", "8", "-8", "8"}, ViewFit::Faithful},
        // Dragged 46 columns: -11.987 is 0.013 from -12, less than half a pixel (0.0216).
        {{-11.9870410367171L, 8.01295896328294L, -7.98245614035088L, 12.0175438596491L},
            {"-12", "8", "-8", "12"}, ViewFit::Faithful},
        {{-11.9570410367171L, 8.04295896328294L, -7.98245614035088L, 12.0175438596491L},
            {"-11.96", "8.04", "-8", "12"}, ViewFit::Faithful},
        {{-10, 10, -10, 10}, {"-10", "10", "-10", "10"}, ViewFit::Faithful},
        {{0.001234567L, 0.001234569L, -1, 1}, {"0.001234567", "0.001234569", "-1", "1"},
            ViewFit::Faithful},
        {{1e20L, 1.0000001e20L, -1e-300L, 1e-300L}, {"1E20", "1.0000001E20", "-1E-300", "1E-300"},
            ViewFit::Faithful},
        // Near pi, 15 digits step by 1E-14: two of them across 463 columns are too coarse.
        {{3.141592653589793L, 3.141592653589813L, -1, 1},
            {"3.14159265358979", "3.14159265358981", "-1", "1"}, ViewFit::Coarse},
        // 228 rows over 1E-6 at y = 1 lie some 2.3E8 rows from y = 0, over 1E-8 some 2.3E10,
        // beyond the 32 bits of a row.
        {{-1, 1, 1, 1.000001L}, {"-1", "1", "1", "1.000001"}, ViewFit::Faithful},
        {{-1, 1, 1, 1.00000001L}, {"-1", "1", "1", "1.00000001"}, ViewFit::Unplaceable},
        {{-1, 1, -1.00000001L, -1}, {"-1", "1", "-1.00000001", "-1"}, ViewFit::Unplaceable},
        {{1, 1, -1, 1}, {"1", "1", "-1", "1"}, ViewFit::Collapsed},
        {{1, 1 + 1e-17L, -1, 1}, {"1", "1", "-1", "1"}, ViewFit::Collapsed},
        {{-1, 1, 0, 1e-310L}, {"-1", "1", "0", "1E-310"}, ViewFit::Collapsed},
        {{-1e308L, 1e308L, -1, 1}, {"-1E308", "1E308", "-1", "1"}, ViewFit::TooWide},
        {{-1, 1, 1e300L, 1e309L}, {"-1", "1", "1E300", "1E309"}, ViewFit::TooWide},
        {{-INFINITY, 0, -1, 1}, {"INF", "0", "-1", "1"}, ViewFit::TooWide},
        {{NAN, 0, -1, 1}, {"NAN", "0", "-1", "1"}, ViewFit::TooWide},
    };
    for (const auto &c : cases) {
        const RoundedView view = roundedView(c.exact, 463, 228);
        SCOPED_TRACE(texts(c.exact)[0]);
        EXPECT_EQ(view.fit, c.fit);
        EXPECT_EQ(texts(view.ranges), c.rounded);
    }
}

// A resize may bring the tallest picture: a view must place its rows there too. y from 1 to
// 1.000001 lies some 2.0E9 rows from y = 0 on 2000 rows, 2.28E9 on 2280, beyond 32 bits.
TEST(RoundedView, RowsMustFitTheTallestPictureToo)
{
    const PlotRanges exact {-1, 1, 1, 1.000001L};
    EXPECT_EQ(roundedView(exact, 463, 228).fit, ViewFit::Faithful);
    EXPECT_EQ(roundedView(exact, 463, 228, 2000).fit, ViewFit::Faithful);
    EXPECT_EQ(roundedView(exact, 463, 228, 2280).fit, ViewFit::Unplaceable);
    EXPECT_EQ(roundedView(exact, 463, 2280, 100).fit, ViewFit::Unplaceable);
}

// The significant digits of a number in the general format: 1760 has 3, 0.0072 has 2.
int significantDigits(const std::string &text)
{
    std::string digits;
    for (const char c : text.substr(0, text.find('E'))) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 1;
    return int(digits.find_last_not_of('0') - first + 1);
}

// Over many gestures: every end lies within half a pixel of the exact one, and one digit less
// would not.
TEST(RoundedView, NoEndCouldDoWithADigitLess)
{
    std::mt19937 random(21);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const Extended middle
            = std::pow(10.0L, Extended(unit(random) * 12 - 6)) * (unit(random) - 0.5L);
        const Extended width = std::pow(10.0L, Extended(unit(random) * 10 - 6));
        const PlotRanges exact {
            middle - width * unit(random), middle + width * unit(random) + width / 10, -1, 1};
        const RoundedView view = roundedView(exact, 463, 228);
        ASSERT_EQ(view.fit, ViewFit::Faithful) << double(middle) << ' ' << double(width);
        const Extended halfPixel = (exact.XMax - exact.XMin) / 463 / 2;
        for (const auto &[end, rounded] :
            {std::pair(exact.XMin, view.ranges.XMin), {exact.XMax, view.ranges.XMax}}) {
            EXPECT_LE(std::fabs(rounded - end), halfPixel);
            const int digits = significantDigits(rt::formatGeneral(rounded));
            if (digits > 1) {
                const Extended fewer = rt::strToFloat(rt::formatSignificant(end, digits - 1));
                EXPECT_GT(std::fabs(fewer - end), halfPixel) << rt::formatGeneral(rounded);
            }
        }
    }
}

// A notch in about any pixel and a notch out about the same pixel comes back to the fields the
// user typed, as the view after each is rounded.
TEST(RoundedView, ANotchInAndOutComesBackToTheTypedRanges)
{
    PlotState state;
    state.ImageWidth = 463;
    state.ImageHeight = 228;
    for (int column = 0; column <= 463; column += 7) {
        for (int row = 0; row <= 228; row += 19) {
            PlotRanges ranges = defaultRanges();
            for (const int step : {1, -1}) {
                const PlotState picture = state.showing(ranges);
                const PlotTransform at(picture);
                const RoundedView view = roundedView(
                    zoomedAbout(ranges, at.xAtColumn(column), at.yAtRow(row), step), 463, 228);
                ASSERT_EQ(view.fit, ViewFit::Faithful);
                ranges = view.ranges;
            }
            EXPECT_EQ(texts(ranges), (std::vector<std::string> {"-10", "10", "-10", "10"}))
                << column << ' ' << row;
        }
    }
}

// A zoom out takes back the last zoom in while it starts from the view that zoom ended in and
// about a place within a pixel of that zoom's; else it forgets every step.
TEST(ZoomSteps, TakeBackTheLastZoomInOnly)
{
    const PlotRanges typed {-10, 10, -10, 10};
    const PlotRanges in1 {-8, 8, -8, 8};
    const PlotRanges in2 {-6.4L, 6.4L, -6.4L, 6.4L};
    ZoomSteps steps;
    steps.zoomedIn(typed, in1, 231.5L, 114);
    steps.zoomedIn(in1, in2, 231, 114);
    EXPECT_EQ(steps.zoomOut(in2, 231.9L, 113.2L), in1);
    EXPECT_EQ(steps.zoomOut(in1, 231, 114), typed);
    EXPECT_EQ(steps.zoomOut(typed, 231, 114), std::nullopt); // nothing left

    steps.zoomedIn(typed, in1, 231, 114);
    EXPECT_EQ(steps.zoomOut(in1, 229, 114), std::nullopt); // about another place
    EXPECT_EQ(steps.zoomOut(in1, 231, 114), std::nullopt); // forgotten
    steps.zoomedIn(typed, in1, 231, 114);
    steps.zoomedIn(in1, in2, 231, 114);
    EXPECT_EQ(steps.zoomOut(in1, 231, 114), std::nullopt); // the view moved on since
    EXPECT_EQ(steps.zoomOut(in2, 231, 114), std::nullopt);
}

TEST(PlotGestures, AxisPixelsRoundAsTheClearingDoesAndGoOnBeyond32Bits)
{
    const struct
    {
        Extended value;
        std::int64_t pixel;
    } cases[] = {
        {225.5L, 226},
        {102.5L, 102},
        {-112.75L, -113},
        {-0.5L, 0},
        {2147483646.5L, 2147483646}, // as roundPixel still
        {2147483648.0L, 2147483648},
        {-2.0e10L, -20000000000},
        {-20000000000.5L, -20000000000}, // halves to even
        {0x1p62L, std::int64_t(1) << 62},
        {-1e30L, -(std::int64_t(1) << 62)},
        {INFINITY, std::int64_t(1) << 62},
        {-INFINITY, -(std::int64_t(1) << 62)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(axisPixel(c.value), c.pixel) << double(c.value);
    for (const Extended within : {225.5L, 102.5L, -112.75L, 2147483646.5L, -2147483648.0L})
        EXPECT_EQ(axisPixel(within), roundPixel(within));
}

class ShowRanges : public ::testing::Test
{
protected:
    ShowRanges()
    {
        view.width = 463;
        view.height = 228;
    }

    // The picture of a fresh window with these fields: cleared, then each drawing drawn alone
    // at its own sample count and laid over it in order. Where failures are allowed, a drawing
    // that fails keeps the pixels it set before it failed, as the window's does.
    enum class Failures { Refused, Allowed };
    std::vector<std::uint32_t> drawnOneByOne(const std::vector<std::string> &ranges,
        const PlotRecord &record, int sampleCount, Failures failures = Failures::Refused)
    {
        MemoryPlotView fresh = emptyLike(ranges);
        Plot plot(fresh);
        plot.setSampleCount(sampleCount);
        plot.ResetPlot(true);
        std::vector<std::uint32_t> picture = fresh.image.pixels();
        const std::vector<std::uint32_t> cleared = picture;
        for (const Drawing &drawing : record) {
            MemoryPlotView alone = emptyLike(ranges);
            alone.function = drawing.function;
            alone.color = drawing.color;
            alone.join = drawing.joined;
            Plot single(alone);
            single.setSampleCount(drawing.sampleCount);
            try {
                single.ResetPlot(false);
            } catch (const EInvalidOp &) {
                if (failures == Failures::Refused)
                    throw;
            }
            for (std::size_t i = 0; i < picture.size(); ++i) {
                if (alone.image.pixels()[i] != cleared[i])
                    picture[i] = alone.image.pixels()[i];
            }
        }
        return picture;
    }

    MemoryPlotView emptyLike(const std::vector<std::string> &ranges) const
    {
        MemoryPlotView other;
        other.width = view.width;
        other.height = view.height;
        setRanges(
            other, ranges[0].c_str(), ranges[1].c_str(), ranges[2].c_str(), ranges[3].c_str());
        return other;
    }

    void draw(const char *function, WinColor color)
    {
        view.function = function;
        view.color = color;
        plot.DrawFunction();
    }

    MemoryPlotView view;
    Plot plot {view};
};

TEST_F(ShowRanges, RecordNotesEachDrawingSinceTheClearing)
{
    plot.ResetPlot(true);
    EXPECT_TRUE(plot.record().empty());
    draw("x * sin(x)", colorLime);
    view.join = true;
    draw("  cos(x)", redColor);
    plot.setSampleCount(preciseSampleCount); // applies from the next clearing
    draw("   ", redColor); // draws nothing, noted nowhere
    EXPECT_EQ(plot.record(),
        (PlotRecord {{"x * sin(x)", colorLime, standardSampleCount, false},
            {"  cos(x)", redColor, standardSampleCount, true}}));
    view.function = "x";
    plot.ResetPlot(false);
    EXPECT_EQ(plot.record(), (PlotRecord {{"x", redColor, preciseSampleCount, true}}));
    plot.ResetPlot(true);
    EXPECT_TRUE(plot.record().empty());
}

// The record is drawn again with the options in force: three drawings taken at 200 samples,
// one of them joined, come back at 2000 samples and all joined once those options are chosen,
// as a fresh window with those options would draw them one by one.
TEST_F(ShowRanges, DrawsTheRecordAgainWithTheOptionsInForce)
{
    plot.ResetPlot(true);
    draw("x * sin(x)", colorLime);
    view.join = true;
    draw("cos(x) * 5", redColor);
    view.join = false;
    draw("x / 2", colorLime);
    ASSERT_EQ(plot.record(),
        (PlotRecord {{"x * sin(x)", colorLime, standardSampleCount, false},
            {"cos(x) * 5", redColor, standardSampleCount, true},
            {"x / 2", colorLime, standardSampleCount, false}}));

    plot.setSampleCount(preciseSampleCount);
    view.join = true;
    EXPECT_TRUE(plot.showRanges({-3.25L, 6, -2, 4.5L}).empty());
    EXPECT_EQ(fields(view), (std::vector<std::string> {"-3.25", "6", "-2", "4.5"}));
    EXPECT_EQ(plot.record(),
        (PlotRecord {{"x * sin(x)", colorLime, preciseSampleCount, true},
            {"cos(x) * 5", redColor, preciseSampleCount, true},
            {"x / 2", colorLime, preciseSampleCount, true}}));
    EXPECT_EQ(view.image.pixels(), drawnOneByOne(fields(view), plot.record(), preciseSampleCount));
    EXPECT_GT(std::count(view.image.pixels().begin(), view.image.pixels().end(), red), 100);

    // And back to plain dots at 200 samples.
    plot.setSampleCount(standardSampleCount);
    view.join = false;
    plot.showRanges({-3.25L, 6, -2, 4.5L});
    EXPECT_EQ(plot.record().back(), (Drawing {"x / 2", colorLime, standardSampleCount, false}));
    EXPECT_EQ(view.image.pixels(), drawnOneByOne(fields(view), plot.record(), standardSampleCount));
}

// A drawing that fails in the new ranges (exp(x) four notches out: its rows no longer fit 32
// bits) ends as DrawFunction's would and is named; the drawings after it are drawn all the same.
TEST_F(ShowRanges, ADrawingThatFailsIsNamedAndTheOthersAreDrawn)
{
    plot.ResetPlot(true);
    draw("x * sin(x)", colorLime);
    draw("exp(x)", redColor);
    draw("x / 2", colorLime);
    const PlotRanges out = zoomedAbout(plot.state().ranges(), 0, 0, -4);
    const std::vector<DrawingFailure> failures = plot.showRanges(out);
    EXPECT_EQ(failures, (std::vector<DrawingFailure> {{1, "Invalid floating point operation"}}));
    EXPECT_EQ(plot.record().size(), 3u);
    EXPECT_EQ(view.image.pixels(),
        drawnOneByOne(fields(view), plot.record(), standardSampleCount, Failures::Allowed));
    EXPECT_GT(std::count(view.image.pixels().begin(), view.image.pixels().end(), red), 0);
}

// Views the range fields' clearing can show come out the same through a gesture; further in,
// where the clearing cannot place an axis in 32 bits, a gesture shows the view without it.
TEST_F(ShowRanges, AFarAxisIsLeftOutWhereTheClearingWouldFail)
{
    const std::vector<std::vector<std::string>> shownByBoth {
        {"-10", "10", "-10", "10"},
        {"1", "5", "-3", "7"}, // no vertical axis
        {"0", "4", "0", "3"}, // axes on the picture's edges
        {"-1000000", "-999999", "-1000000", "1000000"},
        {"3.14159", "3.1416", "-1E-5", "1E-5"},
    };
    for (const std::vector<std::string> &ranges : shownByBoth) {
        MemoryPlotView typed = emptyLike(ranges);
        Plot fromFields(typed);
        fromFields.ResetPlot(false);
        plot.ResetPlot(false);
        plot.showRanges({rt::strToFloat(ranges[0]), rt::strToFloat(ranges[1]),
            rt::strToFloat(ranges[2]), rt::strToFloat(ranges[3])});
        EXPECT_EQ(fields(view), ranges);
        EXPECT_EQ(view.image.pixels(), typed.image.pixels()) << ranges[0];
    }

    // sin(x) over 7e-8 about 3.1416: x = 0 would lie some 2E10 columns to the left.
    const std::vector<std::string> deep {"3.14159261", "3.14159268", "-3e-8", "3e-8"};
    MemoryPlotView typed = emptyLike(deep);
    typed.function = "sin(x)";
    EXPECT_THROW(Plot(typed).ResetPlot(false), EInvalidOp);
    view.function = "sin(x)";
    plot.ResetPlot(false);
    EXPECT_TRUE(plot.showRanges({3.14159261L, 3.14159268L, -3e-8L, 3e-8L}).empty());
    EXPECT_EQ(plot.state().ZeroColumn, axisPixel(-3.14159261L * plot.state().XScale));
    EXPECT_LT(plot.state().ZeroColumn, -(std::int64_t(1) << 32));
    // The horizontal axis and the curve crossing it near pi, no vertical axis.
    const int axisRow = int(plot.state().ZeroRow);
    EXPECT_EQ(view.image.pixel(0, axisRow), grey);
    EXPECT_GT(std::count(view.image.pixels().begin(), view.image.pixels().end(), lime), 100);
    for (int row = 0; row < view.height; row += 7) {
        int greys = 0;
        for (int column = 0; column < view.width; ++column)
            greys += view.image.pixel(column, row) == grey;
        EXPECT_EQ(greys, row == axisRow ? view.width : 0) << row;
    }
}

// A resize clears from the fields: while they show the view a gesture showed, it is cleared and
// drawn at any size, far as its axes lie; the same far view typed fails as the clearing does.
TEST_F(ShowRanges, AViewShownByAGestureIsClearedAndDrawnAtAnySize)
{
    view.function = "sin(x)";
    plot.ResetPlot(false);
    ASSERT_TRUE(plot.showRanges({3.14159261L, 3.14159268L, -3e-8L, 3e-8L}).empty());
    for (const auto &[width, height] : {std::pair(1280, 1000), {3840, 2100}, {451, 205}}) {
        view.width = width;
        view.height = height;
        plot.ResetPlot(false);
        EXPECT_EQ(plot.state().ImageWidth, width);
        EXPECT_LT(plot.state().ZeroColumn, -(std::int64_t(1) << 32));
        EXPECT_EQ(plot.record().size(), 1u);
        EXPECT_GT(std::count(view.image.pixels().begin(), view.image.pixels().end(), lime), 100)
            << width;
    }
    view.setRangeText(RangeField::XMin, "3.1415926");
    EXPECT_THROW(plot.ResetPlot(false), EInvalidOp);
    EXPECT_EQ(plot.state().ImageWidth, 451); // the last clearing's state stays whole
}

TEST_F(ShowRanges, FieldsHoldWhatTheyReadBackAndAZoomInOutReturnsToThem)
{
    setRanges(view, "-10", "10", "-10", "10");
    plot.ResetPlot(false);
    // About an off-centre pixel, one notch in and one out.
    const PlotTransform at(plot.state());
    const Extended x = at.xAtColumn(100), y = at.yAtRow(40);
    plot.showRanges(zoomedAbout(plot.state().ranges(), x, y, 1));
    const std::vector<std::string> zoomed = fields(view);
    EXPECT_NE(zoomed[0], "-10");
    // What the fields hold reads back as what the picture shows: Enter would give the same.
    MemoryPlotView again = emptyLike(zoomed);
    Plot fromFields(again);
    fromFields.ResetPlot(false);
    EXPECT_EQ(again.image.pixels(), view.image.pixels());

    const PlotTransform after(plot.state());
    plot.showRanges(zoomedAbout(plot.state().ranges(), after.xAtColumn(100), after.yAtRow(40), -1));
    EXPECT_EQ(fields(view), (std::vector<std::string> {"-10", "10", "-10", "10"}));
}

TEST_F(ShowRanges, RangesTheFieldsCannotHoldChangeNothing)
{
    plot.ResetPlot(false);
    const std::vector<std::uint32_t> picture = view.image.pixels();
    // Zoomed in beyond the fields' 15 digits, the x range collapses.
    EXPECT_THROW(plot.showRanges({1, 1 + 1E-17L, -1, 1}), ERangeError);
    EXPECT_THROW(plot.showRanges({-INFINITY, 0, -1, 1}), EOverflow);
    EXPECT_EQ(fields(view), (std::vector<std::string> {"-10", "10", "-10", "10"}));
    EXPECT_EQ(view.image.pixels(), picture);
    EXPECT_EQ(plot.record().size(), 1u);
}

TEST(PlotJoin, JoinsNeighboursButLeavesPolesAndFailuresOpen)
{
    const PlacedSample a {10, 50, true};
    EXPECT_TRUE(joinsSamples(a, {11, 250, true}, 200));
    EXPECT_FALSE(joinsSamples(a, {11, 251, true}, 200));
    EXPECT_FALSE(joinsSamples(a, {11, 52, false}, 200));
    EXPECT_FALSE(joinsSamples({10, 50, false}, {11, 52, true}, 200));

    MemoryRaster raster;
    raster.reset(10, 10);
    drawLine(raster, 10, 10, {-5, -5, true}, {20, 20, true}, lime); // clipped to the diagonal
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(raster.pixel(i, i), lime) << i;
    EXPECT_EQ(raster.pixelsSet(), 10);
    drawLine(raster, 10, 10, {-5, 20, true}, {20, 30, true}, red); // wholly outside
    EXPECT_EQ(raster.pixelsSet(), 10);
}

// tan(x) over the default ranges: joined, the curve is unbroken between the poles and no wall
// runs down a pole's column.
TEST(PlotJoin, TangentHasNoWallAtItsPoles)
{
    MemoryPlotView view;
    view.function = "tan(x)";
    view.join = true;
    Plot plot(view);
    plot.setSampleCount(preciseSampleCount);
    plot.ResetPlot(false);
    const PlotTransform transform(plot.state());
    for (const Extended pole : {-M_PIl / 2, M_PIl / 2, 3 * M_PIl / 2}) {
        const int column = int(std::lround(double(transform.columnOf(pole))));
        int lit = 0;
        for (int row = 0; row < view.height; ++row) {
            for (int c = column - 1; c <= column + 1; ++c)
                lit += view.image.pixel(c, row) == lime;
        }
        EXPECT_LT(lit, view.height / 2) << double(pole);
    }
    // Between two poles every column holds part of the curve.
    const int from = int(transform.columnOf(-M_PIl / 2)) + 2;
    const int to = int(transform.columnOf(M_PIl / 2)) - 2;
    for (int column = from; column <= to; ++column) {
        bool found = false;
        for (int row = 0; row < view.height && !found; ++row)
            found = view.image.pixel(column, row) == lime;
        EXPECT_TRUE(found) << column;
    }

    // Not joined, the same drawing is the plain dots.
    MemoryPlotView dots;
    dots.function = "tan(x)";
    Plot dotted(dots);
    dotted.setSampleCount(preciseSampleCount);
    dotted.ResetPlot(false);
    EXPECT_LT(std::count(dots.image.pixels().begin(), dots.image.pixels().end(), lime),
        std::count(view.image.pixels().begin(), view.image.pixels().end(), lime));
    EXPECT_EQ(std::count(dots.image.pixels().begin(), dots.image.pixels().end(), black)
            + std::count(dots.image.pixels().begin(), dots.image.pixels().end(), lime)
            + std::count(dots.image.pixels().begin(), dots.image.pixels().end(), 0x808080u),
        long(dots.image.pixels().size()));
}

} // namespace
