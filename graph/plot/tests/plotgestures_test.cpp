// The plot as gestures use it: the transform both ways, the ranges each gesture asks for, new
// ranges shown with the record drawn again, and joined samples.

#include "graph/plot/plot.h"
#include "graph/plot/plotgestures.h"
#include "graph/plot/plotline.h"
#include "graph/plot/plotmemory.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t black = 0x000000;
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

class ShowRanges : public ::testing::Test
{
protected:
    ShowRanges()
    {
        view.width = 463;
        view.height = 228;
    }

    // The picture of a fresh window with these fields: cleared, then each drawing drawn alone
    // at its own sample count and laid over it in order.
    std::vector<std::uint32_t> drawnOneByOne(
        const std::vector<std::string> &ranges, const PlotRecord &record, int sampleCount)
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
            single.ResetPlot(false);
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

TEST_F(ShowRanges, ReplaysThreeDrawingsOfTwoColoursAndBothCountsAsDrawnOneByOne)
{
    // Build a record of three drawings with both sample counts: each drawing takes the count
    // of the clearing before it, so the record is assembled by showing it on a plot whose
    // clearings are spaced out; showRanges keeps whatever the record holds.
    plot.ResetPlot(true);
    draw("x * sin(x)", colorLime); // 200 samples
    plot.setSampleCount(preciseSampleCount);
    plot.showRanges({-10, 10, -10, 10}); // cleared with 2000, the first drawing keeps 200
    draw("cos(x) * 5", redColor); // 2000 samples
    view.join = true;
    draw("x / 2", colorLime); // 2000 samples, joined
    ASSERT_EQ(plot.record(),
        (PlotRecord {{"x * sin(x)", colorLime, standardSampleCount, false},
            {"cos(x) * 5", redColor, preciseSampleCount, false},
            {"x / 2", colorLime, preciseSampleCount, true}}));

    plot.showRanges({-3.25L, 6, -2, 4.5L});
    EXPECT_EQ(fields(view), (std::vector<std::string> {"-3.25", "6", "-2", "4.5"}));
    EXPECT_EQ(view.image.pixels(), drawnOneByOne(fields(view), plot.record(), preciseSampleCount));
    EXPECT_GT(std::count(view.image.pixels().begin(), view.image.pixels().end(), red), 100);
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
