#include "graph/analysis/audiotrace.h"

#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "graph/analysis/tests/audiomeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using audiomeasure::channel;
using audiomeasure::peak;
using audiomeasure::rms;

constexpr std::size_t traceFrames = 132300; // 3 s at 44.1 kHz

// The frame at a fraction of the default trace.
std::size_t frameAt(double fraction)
{
    return static_cast<std::size_t>(std::lround(fraction * (traceFrames - 1)));
}

// The pitch that y takes over [yMin, yMax]: three octaves up from 200 Hz, exponentially.
double expectedPitch(double y, double yMin, double yMax)
{
    return 200 * std::pow(8.0, (y - yMin) / (yMax - yMin));
}

class AudioTrace : public ::testing::Test
{
protected:
    void SetUp() override { parser::ResetEngine(); }
    void TearDown() override { parser::ResetEngine(); }

    std::vector<std::int16_t> traceOf(const std::string &function, const PlotRanges &ranges = {},
        const std::vector<Extended> &intercepts = {})
    {
        return audioTraceOf(function, ranges, intercepts, audioTraceSeconds, calc);
    }

    TExprCalc calc;
};

TEST_F(AudioTrace, SampleCurveEvaluatesAsTheDrawingAndLeavesNoTrace)
{
    calc.SetExpr("x=7");
    calc.SetExpr("random(1000)");
    calc.SetExpr("random(1000)");
    const double secondRandom = calc.Answer();
    parser::ResetEngine();
    calc.SetExpr("x=7");
    calc.SetExpr("random(1000)");

    const std::vector<AudioCurveSample> line = sampleCurve("x*2+random(1)", -10, 10, 5, calc);
    ASSERT_EQ(line.size(), 5u);
    const Extended xs[] = {-10, -5, 0, 5, 10};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(line[i].x, xs[i]) << i;
        EXPECT_EQ(line[i].y, static_cast<double>(xs[i] * 2)) << i;
    }
    calc.SetExpr("x");
    EXPECT_EQ(calc.Answer(), 7);
    calc.SetExpr("random(1000)");
    EXPECT_EQ(calc.Answer(), secondRandom);

    // Sample by sample, as a window makes a long function's sound: the same curve, and the
    // engine as it was between the slices.
    CurveSampling sampling("x*2", -10, 10, 5);
    int slices = 0;
    while (!sampling.advanceUntil(calc, CurveSampling::Clock::time_point {})) {
        EXPECT_EQ(sampling.made(), ++slices);
        calc.SetExpr("x");
        EXPECT_EQ(calc.Answer(), 7);
    }
    const std::vector<AudioCurveSample> sampled = sampling.take();
    ASSERT_EQ(sampled.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(sampled[i].y, line[i].y) << i;

    // sqrt of a negative number throws, ln(0) sets the error mark: both are gaps.
    const std::vector<AudioCurveSample> root = sampleCurve("sqrt(x)", -1, 1, 3, calc);
    EXPECT_EQ(root[0].y, std::nullopt);
    EXPECT_EQ(root[1].y, 0.0);
    EXPECT_EQ(root[2].y, 1.0);
    EXPECT_EQ(sampleCurve("ln(x)", 0, 1, 2, calc)[0].y, std::nullopt);

    EXPECT_EQ(sampleCurve("x", 2, 4, 1, calc).size(), 1u);
    EXPECT_TRUE(sampleCurve("x", 2, 4, 0, calc).empty());
    EXPECT_EQ(audioCurveSampleCount(audioTraceSeconds), 601);
    EXPECT_EQ(audioCurveSampleCount(0.1), 21);
}

// Pitch in ten windows, against its closed form: rising for x, falling for -x, over three
// octaves; the same again when the y range is moved.
TEST_F(AudioTrace, PitchFollowsY)
{
    struct Case
    {
        const char *function;
        PlotRanges ranges;
        double slope; // y = slope * x + offset
        double offset;
    };
    const Case cases[] = {
        {"x", {}, 1, 0},
        {"-x", {}, -1, 0},
        {"x/10+100", {-10, 10, 99, 101}, 0.1, 100},
    };
    for (const Case &c : cases) {
        const std::vector<double> sound = audiomeasure::mono(traceOf(c.function, c.ranges));
        ASSERT_EQ(sound.size(), traceFrames);
        for (int k = 0; k < 10; ++k) {
            const double fraction = (k + 0.5) / 10;
            const double x = static_cast<double>(c.ranges.XMin + fraction * 20);
            const double want = expectedPitch(c.slope * x + c.offset,
                static_cast<double>(c.ranges.YMin), static_cast<double>(c.ranges.YMax));
            const std::size_t window = 1764; // 40 ms
            const double got = audiomeasure::pitch(
                sound, frameAt(fraction) - window / 2, window, audioSampleRate);
            EXPECT_NEAR(got, want, want * 0.03) << c.function << " in window " << k;
        }
    }
}

// Equal-power panning: left alone at the start, right alone at the end, both alike in the
// middle, and the power the same wherever the sound is.
TEST_F(AudioTrace, SoundMovesFromLeftToRight)
{
    const std::vector<std::int16_t> trace = traceOf("0");
    const std::vector<double> left = channel(trace, 0);
    const std::vector<double> right = channel(trace, 1);
    auto levels = [&](double fraction) {
        const std::size_t at = frameAt(fraction);
        return std::pair {rms(left, at - 1000, at + 1000), rms(right, at - 1000, at + 1000)};
    };
    const auto start = levels(0.03);
    EXPECT_GT(start.first, 10 * start.second);
    const auto end = levels(0.97);
    EXPECT_GT(end.second, 10 * end.first);
    const auto middle = levels(0.5);
    EXPECT_NEAR(middle.first, middle.second, 0.02 * middle.first);
    for (double fraction : {0.03, 0.25, 0.75, 0.97}) {
        const auto l = levels(fraction);
        EXPECT_NEAR(std::hypot(l.first, l.second), std::hypot(middle.first, middle.second),
            0.02 * middle.first)
            << fraction;
    }
}

// Silent where f fails or leaves the y range, sounding elsewhere; margins of 1 % (30 ms) leave
// room for the fades.
TEST_F(AudioTrace, SilentWhereTheCurveIsNot)
{
    struct Case
    {
        const char *function;
        PlotRanges ranges;
        std::vector<std::pair<double, double>> silent; // fractions of the trace
        std::vector<std::pair<double, double>> sounding;
    };
    const double edge = (10 - std::sqrt(10.0)) / 20; // x^2 leaves [-10, 10] at |x| = sqrt(10)
    const Case cases[] = {
        {"sqrt(x)", {}, {{0, 0.5}}, {{0.51, 1}}},
        {"ln(x)", {}, {{0, 0.5}}, {{0.51, 1}}},
        {"x^2", {}, {{0, edge - 0.01}, {1 - edge + 0.01, 1}}, {{edge + 0.01, 1 - edge - 0.01}}},
        {"x", {-10, 10, -5, 10}, {{0, 0.24}}, {{0.26, 1}}},
        {"sqrt(4-x^2)", {}, {{0, 0.39}, {0.61, 1}}, {{0.41, 0.59}}},
    };
    for (const Case &c : cases) {
        const std::vector<double> sound = audiomeasure::mono(traceOf(c.function, c.ranges));
        for (const auto &[from, to] : c.silent)
            EXPECT_EQ(peak(sound, frameAt(from), frameAt(to)), 0)
                << c.function << " from " << from << " to " << to;
        for (const auto &[from, to] : c.sounding) {
            for (double f = from; f + 0.01 <= to; f += 0.01)
                EXPECT_GT(rms(sound, frameAt(f), frameAt(f + 0.01)), 0.1)
                    << c.function << " at " << f;
        }
    }
}

// The noise sounds while y < 0 only: traces at one pitch (the middle of their y ranges) are
// the same for y = 0 and y = 1, and y = -1 adds a soft noise to them.
TEST_F(AudioTrace, NoiseOnlyBelowZero)
{
    const std::vector<std::int16_t> atZero = traceOf("0", {-10, 10, -1, 1});
    const std::vector<std::int16_t> above = traceOf("1", {-10, 10, 0, 2});
    const std::vector<std::int16_t> below = traceOf("-1", {-10, 10, -2, 0});
    EXPECT_EQ(above, atZero);
    std::vector<double> noise;
    const std::vector<double> a = channel(above, 0), b = channel(below, 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        noise.push_back(b[i] - a[i]);
    const double noiseLevel = rms(noise, frameAt(0.1), frameAt(0.2));
    EXPECT_GT(noiseLevel, 0.02);
    EXPECT_LT(noiseLevel, 0.5 * rms(a, frameAt(0.1), frameAt(0.2))); // soft, under the tone

    EXPECT_EQ(renderTraceTone(1, 0, 2, 0.5, audioSampleRate),
        renderTraceTone(0, -1, 1, 0.5, audioSampleRate));
    EXPECT_NE(renderTraceTone(-1, -2, 0, 0.5, audioSampleRate),
        renderTraceTone(1, 0, 2, 0.5, audioSampleRate));
}

// A click sounds at each intercept inside the x range, and nowhere else.
TEST_F(AudioTrace, ClickAtEachIntercept)
{
    const std::vector<double> plain = channel(traceOf("x/2"), 0);
    const std::vector<double> clicked = channel(traceOf("x/2", {}, {-5, 2.5, 20, -30}), 0);
    ASSERT_EQ(plain.size(), clicked.size());
    std::vector<double> clicks;
    for (std::size_t i = 0; i < plain.size(); ++i)
        clicks.push_back(clicked[i] - plain[i]);
    std::size_t from = 0;
    for (double fraction : {0.25, 0.625}) {
        const std::size_t at = frameAt(fraction);
        EXPECT_EQ(peak(clicks, from, at - 100), 0) << "before " << fraction;
        EXPECT_GT(peak(clicks, at - 100, at + 100), 0.05) << "at " << fraction;
        from = at + 100;
    }
    EXPECT_EQ(peak(clicks, from, clicks.size()), 0);
}

// Sound starts and ends softly: at both ends of the trace and at the edge of a gap.
TEST_F(AudioTrace, EdgesOfSoundFade)
{
    const std::vector<double> sound = audiomeasure::mono(traceOf("sqrt(x)"));
    std::size_t onset = frameAt(0.5);
    while (onset < sound.size() && sound[onset] == 0)
        ++onset;
    ASSERT_LT(onset, frameAt(0.51));
    const double full = peak(sound, onset + 441, onset + 1323);
    EXPECT_LT(peak(sound, onset, onset + 20), 0.1 * full);

    const std::vector<double> x = audiomeasure::mono(traceOf("x"));
    EXPECT_EQ(x.front(), 0);
    EXPECT_LT(peak(x, 0, 20), 0.05 * peak(x, 1323, 2646));
    EXPECT_LT(peak(x, x.size() - 20, x.size()), 0.05 * peak(x, x.size() - 2646, x.size() - 1323));
}

// Tone, noise and a click together stay below full scale; the same curve sounds the same.
TEST_F(AudioTrace, HeadroomAndDeterminism)
{
    const std::vector<Extended> clicks = {-9, -7, -5, -3, -1, 1, 3, 5, 7, 9};
    const std::vector<std::int16_t> trace = traceOf("x", {}, clicks);
    EXPECT_LT(peak(channel(trace, 0), 0, traceFrames), 0.9);
    EXPECT_LT(peak(channel(trace, 1), 0, traceFrames), 0.9);
    EXPECT_EQ(traceOf("x", {}, clicks), trace);
}

TEST_F(AudioTrace, TraceToneOfOneStep)
{
    const std::vector<std::int16_t> tone = renderTraceTone(5, -10, 10, 0, audioSampleRate);
    ASSERT_EQ(tone.size(), 2u * 4410);
    const std::vector<double> left = channel(tone, 0);
    EXPECT_EQ(peak(channel(tone, 1), 0, 4410), 0); // all the way left
    EXPECT_NEAR(audiomeasure::pitch(left, 1000, 1764, audioSampleRate), expectedPitch(5, -10, 10),
        expectedPitch(5, -10, 10) * 0.01);
    EXPECT_EQ(left.front(), 0);
    EXPECT_LT(std::fabs(left.back()), 0.01);

    EXPECT_TRUE(renderTraceTone(11, -10, 10, 0.5, audioSampleRate).empty());
    EXPECT_TRUE(renderTraceTone(NAN, -10, 10, 0.5, audioSampleRate).empty());
    EXPECT_TRUE(renderTraceTone(0, 1, 1, 0.5, audioSampleRate).empty());
}

// The RIFF header of 16-bit PCM stereo, every number little-endian, then the samples.
TEST(EncodeWav, HeaderAndSamples)
{
    const std::string wav = encodeWav({1, -2, 0x1234, -32768, 7}, 44100);
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(wav[at + i]);
        return v;
    };
    auto u16 = [&](std::size_t at) { return u32(at) & 0xFFFF; };
    ASSERT_EQ(wav.size(), 44u + 8);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(u32(4), 36u + 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u); // PCM
    EXPECT_EQ(u16(22), 2u); // channels
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(28), 44100u * 4); // bytes a second
    EXPECT_EQ(u16(32), 4u); // bytes a frame
    EXPECT_EQ(u16(34), 16u); // bits a sample
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32(40), 8u); // two frames; the lone 7 is left out
    EXPECT_EQ(wav.substr(44), std::string("\x01\x00\xFE\xFF\x34\x12\x00\x80", 8));
}

} // namespace
