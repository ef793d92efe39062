/*
 * Drives Plot through a view with no screen. Each test sets the fields, calls ResetPlot,
 * DrawFunction or readoutAt, then checks the state, the raster's pixels and the samples the view
 * recorded. Parameterized suites cover the ordering of the ranges, ranges that cannot be drawn,
 * and sample counts. Standalone tests hold roundPixel to rt::roundToInt32 and check resolveColor.
 */
#include "graph/plot/plot.h"
#include "graph/plot/plotmemory.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// Axes come out grey; lime is MemoryPlotView's default graph colour, resolved to RGB.
constexpr std::uint32_t grey = 0x808080;
constexpr std::uint32_t lime = 0x00FF00;

struct Sample
{
    std::string literal;
    std::int64_t px;
    std::int64_t py;
};

// A window without a screen that records every sample and every on-screen repaint.
class RecordingView : public MemoryPlotView
{
public:
    std::vector<Sample> samples;
    // Keeps each sample's x as text, together with its pixel, so tests can check the order of
    // sampling and where each sample lands.
    void samplePlotted(std::string_view literal, std::int64_t px, std::int64_t py) override
    {
        samples.push_back({std::string(literal), px, py});
    }
};

class CountingRaster : public MemoryRaster
{
public:
    int repaints = 0;
    // Counts repaintNow calls without showing anything.
    void repaintNow() override { ++repaints; }
};

class PlotTest : public ::testing::Test
{
protected:
    // y1 goes to YMax and y2 to YMin, so the defaults set the top field to 10 and the bottom one
    // to -10.
    void setRanges(RecordingView &v, const char *x1, const char *x2, const char *y1 = "10",
        const char *y2 = "-10")
    {
        v.setRangeText(RangeField::XMin, x1);
        v.setRangeText(RangeField::XMax, x2);
        v.setRangeText(RangeField::YMax, y1);
        v.setRangeText(RangeField::YMin, y2);
    }

    // Number of pixels of the raster that hold this colour.
    static int count(const MemoryRaster &r, std::uint32_t rgb)
    {
        int n = 0;
        for (const std::uint32_t p : r.pixels())
            n += p == rgb;
        return n;
    }

    RecordingView view;
    // view is declared before plot, so it is constructed before Plot is given it.
    Plot plot {view};
};

TEST_F(PlotTest, DefaultTransformOnTheDefaultImage)
{
    plot.ResetPlot(true);
    const PlotState &st = plot.state();
    // 451 x 205 is MemoryPlotView's default client size.
    EXPECT_EQ(st.ImageWidth, 451);
    EXPECT_EQ(st.ImageHeight, 205);
    EXPECT_EQ(st.XRange, 20.0L);
    EXPECT_EQ(st.YRange, 20.0L);
    EXPECT_EQ(st.XStep, 20.0L / 200);
    EXPECT_EQ(st.XScale, 451.0L / 20);
    EXPECT_EQ(st.YScale, 205.0L / 20);
    EXPECT_DOUBLE_EQ(static_cast<double>(st.XScale), 22.55);
    EXPECT_DOUBLE_EQ(static_cast<double>(st.YScale), 10.25);
    EXPECT_EQ(st.ZeroColumn, 226); // 225.5 rounds to even
    EXPECT_EQ(st.ZeroRow, 102); // 102.5 rounds to even
}

TEST_F(PlotTest, ClearingDrawsOnlyTheGreyAxesOnBlack)
{
    plot.ResetPlot(true);
    const MemoryRaster &r = view.image;
    ASSERT_EQ(r.width(), 451);
    ASSERT_EQ(r.height(), 205);
    // One full row and one full column of grey share their crossing pixel: 451 + 205 - 1 = 655.
    EXPECT_EQ(count(r, grey), 451 + 205 - 1);
    EXPECT_EQ(r.pixel(0, 102), grey);
    EXPECT_EQ(r.pixel(450, 102), grey);
    EXPECT_EQ(r.pixel(226, 0), grey);
    EXPECT_EQ(r.pixel(226, 204), grey);
    EXPECT_EQ(count(r, 0), 451 * 205 - (451 + 205 - 1));
    EXPECT_TRUE(view.samples.empty());
}

TEST_F(PlotTest, RangeWithoutZeroHasNoVerticalAxis)
{
    setRanges(view, "1", "5");
    plot.ResetPlot(true);
    EXPECT_EQ(plot.state().ZeroColumn, -113); // -1 * 451 / 4 = -112.75
    // Only the horizontal axis is drawn, because the vertical axis's column lies off the picture.
    EXPECT_EQ(count(view.image, grey), 451);
}

struct OrderCase
{
    const char *x1, *x2, *y1, *y2;
    const char *x1After, *y2After;
};

class RangeOrderTest : public PlotTest, public ::testing::WithParamInterface<OrderCase>
{ };

TEST_P(RangeOrderTest, MinimumNotBelowMaximumBecomesMaximumMinusOne)
{
    const OrderCase &c = GetParam();
    setRanges(view, c.x1, c.x2, c.y1, c.y2);
    plot.ResetPlot(true);
    EXPECT_EQ(view.rangeText(RangeField::XMin), c.x1After);
    EXPECT_EQ(view.rangeText(RangeField::YMin), c.y2After);
    EXPECT_GT(plot.state().XRange, 0);
    EXPECT_GT(plot.state().YRange, 0);
}

// Each case gives the field texts expected after the clearing. 3 and 2.5 give XMin 1.5, the
// maximum minus one. YMax -5 over YMin 5 gives YMin -6. A field already in order keeps its text,
// spaces included.
INSTANTIATE_TEST_SUITE_P(Cases, RangeOrderTest,
    ::testing::Values(OrderCase {"10", "10", "10", "-10", "9", "-10"},
        OrderCase {"-10", "10", "-5", "5", "-10", "-6"},
        OrderCase {"3", "2.5", "0", "0", "1.5", "-1"},
        OrderCase {" -10 ", "10", "10", "-10", " -10 ", "-10"}));

TEST_F(PlotTest, BadRangeFieldKeepsStateAndPicture)
{
    plot.ResetPlot(true);
    const PlotState before = plot.state();
    // The pixels are copied so they can be compared after the failed clearing.
    const std::vector<std::uint32_t> picture = view.image.pixels();
    // The new width would show in ImageWidth if the failed clearing had applied anything.
    view.width = 100;
    view.setRangeText(RangeField::YMax, "abc");
    try {
        plot.ResetPlot(false);
        FAIL() << "no error";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
    }
    EXPECT_EQ(plot.state().ImageWidth, before.ImageWidth);
    EXPECT_EQ(plot.state().XScale, before.XScale);
    EXPECT_EQ(view.image.pixels(), picture);
    EXPECT_TRUE(view.samples.empty());
}

TEST_F(PlotTest, LaterReadingErrorWinsOverTheOrderingError)
{
    // The ordering fails at re3; the reading then fails first at re1.
    setRanges(view, "x1", "x2");
    // The catch checks the message, and the rethrow lets EXPECT_THROW see the exception's type.
    EXPECT_THROW(
        {
            try {
                plot.ResetPlot(true);
            } catch (const EConvertError &e) {
                EXPECT_STREQ(e.what(), "'x1' is not a valid floating point value");
                throw;
            }
        },
        EConvertError);
}

struct BadRangeCase
{
    const char *x1, *x2, *y1, *y2;
    // Selects which exception the clearing is expected to raise.
    enum { Range, Overflow, Invalid } error;
};

class DegenerateRangeTest : public PlotTest, public ::testing::WithParamInterface<BadRangeCase>
{ };

// Ranges that cannot give a usable transform fail the clearing instead of looping or wrapping.
TEST_P(DegenerateRangeTest, ClearingFailsAndKeepsTheState)
{
    plot.ResetPlot(true);
    const PlotState before = plot.state();
    const BadRangeCase &c = GetParam();
    setRanges(view, c.x1, c.x2, c.y1, c.y2);
    switch (c.error) {
    case BadRangeCase::Range:
        EXPECT_THROW(plot.ResetPlot(false), ERangeError);
        break;
    case BadRangeCase::Overflow:
        EXPECT_THROW(plot.ResetPlot(false), EOverflow);
        break;
    case BadRangeCase::Invalid:
        EXPECT_THROW(plot.ResetPlot(false), EInvalidOp);
        break;
    }
    EXPECT_EQ(plot.state().XMin, before.XMin);
    EXPECT_EQ(plot.state().XStep, before.XStep);
    EXPECT_TRUE(view.samples.empty());
}

// At 1e30, subtracting one leaves the number unchanged in extended precision, so equal ends stay
// equal. Ends of ±1e4932 give a width beyond the largest extended value. A width of 1 at 1e10 puts
// the zero column near -4.5e12 (1e10 × 451), outside 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, DegenerateRangeTest,
    ::testing::Values(BadRangeCase {"1e30", "1e30", "10", "-10", BadRangeCase::Range},
        BadRangeCase {"-10", "10", "1e30", "1e30", BadRangeCase::Range},
        BadRangeCase {"-1e4932", "1e4932", "10", "-10", BadRangeCase::Overflow},
        BadRangeCase {"0", "1e-4940", "10", "-10", BadRangeCase::Overflow},
        BadRangeCase {"0", "1e-4950", "10", "-10", BadRangeCase::Range},
        BadRangeCase {"1e10", "10000000001", "10", "-10", BadRangeCase::Invalid}));

TEST_F(PlotTest, EmptyFunctionTextDoesNothingAtAll)
{
    plot.ResetPlot(true);
    const std::vector<std::uint32_t> picture = view.image.pixels();
    // Function text that is blank once trimmed makes clearing and drawing do nothing, so the width
    // of 10 never reaches ImageWidth.
    view.function = " \t ";
    view.width = 10;
    plot.ResetPlot(true);
    plot.ResetPlot(false);
    plot.DrawFunction();
    EXPECT_EQ(plot.state().ImageWidth, 451);
    EXPECT_EQ(view.image.pixels(), picture);
    EXPECT_FALSE(plot.readoutAt(5).has_value());
}

TEST_F(PlotTest, NothingIsDrawnBeforeTheFirstClearing)
{
    plot.DrawFunction();
    EXPECT_TRUE(view.samples.empty());
    EXPECT_FALSE(plot.readoutAt(0).has_value());
}

TEST_F(PlotTest, StandardDrawingTakes200SamplesEndingAt9Point9)
{
    plot.ResetPlot(false);
    ASSERT_EQ(view.samples.size(), 200u);
    EXPECT_EQ(view.samples.front().literal, "-10");
    EXPECT_EQ(view.samples.front().px, 0);
    EXPECT_EQ(view.samples[1].literal, "-9.9");
    // The hundredth x lands just above zero instead of on it. x advances by repeated addition of
    // XStep, and 0.1 has no exact binary form.
    EXPECT_EQ(view.samples[100].literal, "0.00000000000000000173472347597681");
    EXPECT_EQ(view.samples[100].px, 226);
    EXPECT_EQ(view.samples[100].py, 102);
    EXPECT_EQ(view.samples.back().literal, "9.9");
    // f(-10) = -10 sin(-10) = -5.44...; row 102 - Round(-55.76) = 158.
    EXPECT_EQ(view.samples.front().py, 158);
    EXPECT_EQ(view.image.pixel(0, 158), lime);
}

struct SamplingCase
{
    const char *x1, *x2;
    int sampleCount;
    std::size_t samples;
    const char *last;
};

class SamplingTest : public PlotTest, public ::testing::WithParamInterface<SamplingCase>
{ };

TEST_P(SamplingTest, RepeatedAdditionDecidesTheLastSample)
{
    const SamplingCase &c = GetParam();
    plot.setSampleCount(c.sampleCount);
    setRanges(view, c.x1, c.x2);
    plot.ResetPlot(false);
    ASSERT_EQ(view.samples.size(), c.samples);
    EXPECT_EQ(view.samples.back().literal, c.last);
}

// The rounding of the running sum decides whether XMax itself is sampled. Step 0.01 over -1 to 1
// takes a 201st sample at 1, while 0.1 over -10 to 10 stops at 9.9.
INSTANTIATE_TEST_SUITE_P(Cases, SamplingTest,
    ::testing::Values(SamplingCase {"-10", "10", 200, 200, "9.9"},
        SamplingCase {"-1", "1", 200, 201, "1"}, SamplingCase {"-10", "10", 2000, 2000, "9.99"}));

TEST_F(PlotTest, NewSampleCountAppliesFromTheNextClearing)
{
    plot.ResetPlot(true);
    // setSampleCount only changes the next clearing; DrawFunction keeps the StepCount of the last
    // one.
    plot.setSampleCount(preciseSampleCount);
    plot.DrawFunction();
    EXPECT_EQ(view.samples.size(), 200u);
    view.samples.clear();
    plot.ResetPlot(false);
    EXPECT_EQ(view.samples.size(), 2000u);
}

TEST_F(PlotTest, FailingEvaluationEndsTheDrawingSilently)
{
    // sqrt fails at the first sample, x = -10, and the drawing stops there without an error. Over
    // 0 to 10 every sample evaluates.
    view.function = "sqrt(x)";
    plot.ResetPlot(false);
    EXPECT_TRUE(view.samples.empty());
    EXPECT_EQ(count(view.image, lime), 0);

    setRanges(view, "0", "10");
    plot.ResetPlot(false);
    EXPECT_EQ(view.samples.size(), 200u);
    EXPECT_GT(count(view.image, lime), 0);
}

TEST_F(PlotTest, RowBeyond32BitsRaisesInvalidOpOnce)
{
    // At x = -10, 1e10 × 10.25 = 1.025e11 rows lies beyond 32 bits, so roundPixel throws on the
    // first sample and the drawing stops.
    view.function = "x^10";
    EXPECT_THROW(plot.ResetPlot(false), EInvalidOp);
    EXPECT_TRUE(view.samples.empty());
    EXPECT_EQ(count(view.image, lime), 0);
    EXPECT_TRUE(plot.state().Cleared); // the clearing itself succeeded
}

TEST_F(PlotTest, PointsOutsideTheRasterAreReportedButNotSet)
{
    view.function = "1e6";
    plot.ResetPlot(false);
    ASSERT_EQ(view.samples.size(), 200u);
    // 1e6 × 10.25 = 10250000 rows above the axis row 102, far above the raster.
    EXPECT_EQ(view.samples.front().py, 102 - 10250000);
    EXPECT_EQ(count(view.image, lime), 0);
}

TEST_F(PlotTest, DrawingAddsToThePictureInTheGraphColour)
{
    plot.ResetPlot(false);
    const int limes = count(view.image, lime);
    view.function = "9"; // above every point of x * sin(x) on this range
    view.color = 255; // red as a Windows colour value
    plot.DrawFunction();
    EXPECT_EQ(count(view.image, lime), limes);
    // Each of the 200 samples sets its own pixel, because columns lie 2.255 apart and joining is
    // off. The row is 102 - Round(9 × 10.25 = 92.25) = 10.
    EXPECT_EQ(count(view.image, 0xFF0000), 200);
    EXPECT_EQ(view.image.pixel(0, 102 - 92), 0xFF0000u);
}

TEST_F(PlotTest, ShowProgressRepaintsAfterEveryPoint)
{
    // Swaps in a raster that counts repaints, since repaintNow does nothing on MemoryRaster.
    class ProgressView : public MemoryPlotView
    {
    public:
        CountingRaster counting;
        PlotRaster &raster() override { return counting; }
    } v;
    Plot progressPlot(v);
    progressPlot.ResetPlot(false);
    // With the option off, a whole drawing repaints nothing.
    EXPECT_EQ(v.counting.repaints, 0);
    v.progress = true;
    progressPlot.DrawFunction();
    EXPECT_EQ(v.counting.repaints, 200);
}

TEST_F(PlotTest, ReadoutShowsXAndF)
{
    plot.ResetPlot(true);
    const std::optional<Readout> atStart = plot.readoutAt(0);
    ASSERT_TRUE(atStart);
    EXPECT_EQ(atStart->x, "-10");
    EXPECT_EQ(atStart->y, "-5.4402111088937");
    view.function = "x";
    // Column 451 is the right edge, where x is exactly XMax.
    const std::optional<Readout> mid = plot.readoutAt(451);
    ASSERT_TRUE(mid);
    EXPECT_EQ(mid->x, "10");
    EXPECT_EQ(mid->y, "10");
    view.separator = ',';
    // -10 + 20 / 451 to 15 significant digits, written with the view's separator.
    EXPECT_EQ(plot.readoutAt(1)->x, "-9,95565410199557");
}

TEST_F(PlotTest, ReadoutErrorsPassThrough)
{
    plot.ResetPlot(true);
    view.function = "sqrt(x)";
    // readoutAt raises the evaluation error instead of returning an empty result.
    EXPECT_ANY_THROW(plot.readoutAt(0));
}

// Pixel coordinates round as the run-time rounding does: halves to even, EInvalidOp beyond
// 32 bits, for NaN and for the infinities.
TEST(PixelRounding, AgreesWithTheRuntimeRounding)
{
    const Extended inf = std::numeric_limits<Extended>::infinity();
    std::vector<Extended> values = {0, -0.0L, 0.5L, -0.5L, std::nextafter(0.5L, 1.0L),
        std::nextafter(0.5L, 0.0L), 2147483647.0L, 2147483647.49L, 2147483647.5L, -2147483648.0L,
        -2147483648.5L, -2147483648.51L, 2147483648.0L, -2147483649.0L,
        std::numeric_limits<Extended>::denorm_min(), inf, -inf,
        std::numeric_limits<Extended>::quiet_NaN(), std::numeric_limits<Extended>::max()};
    for (int k = -3000; k <= 3000; ++k) {
        // k + 0.5 tries every half for ties to even, k × 22.55 tries the default x scale, and k /
        // 128 tries exact binary fractions.
        for (const Extended v : {k + 0.5L, k * 22.55L, std::ldexp(Extended(k), -7)})
            values.push_back(v);
    }
    // A fixed seed makes the run repeatable. Random 64-bit integers are scaled by 2^-70 to 2^-31,
    // so magnitudes reach up to about 2^32, around the 32-bit limit.
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i)
        values.push_back(std::ldexp(static_cast<Extended>(static_cast<std::int64_t>(random())),
            static_cast<int>(random() % 40) - 70));
    for (const Extended v : values) {
        // expected stays empty when the runtime rounding throws, and then roundPixel must throw as
        // well.
        std::optional<std::int32_t> expected;
        try {
            expected = rt::roundToInt32(v);
        } catch (const EInvalidOp &) { }
        if (expected)
            EXPECT_EQ(roundPixel(v), *expected) << std::hexfloat << v;
        else
            EXPECT_THROW(roundPixel(v), EInvalidOp) << std::hexfloat << v;
    }
}

TEST(PlotColour, WindowsColourValuesResolveToRgb)
{
    // Windows colour values keep red in the low byte, so 255 resolves to red and 16711680 to blue.
    // Values with the top bit set resolve as the last two lines show.
    EXPECT_EQ(resolveColor(65280), 0x00FF00u);
    EXPECT_EQ(resolveColor(255), 0xFF0000u);
    EXPECT_EQ(resolveColor(16711680), 0x0000FFu);
    EXPECT_EQ(resolveColor(8323199), 0x7F007Fu);
    EXPECT_EQ(resolveColor(static_cast<WinColor>(0x80000005)), 0xFFFFFFu); // clWindow
    EXPECT_EQ(resolveColor(static_cast<WinColor>(0x800000FF)), 0u);
}

} // namespace
