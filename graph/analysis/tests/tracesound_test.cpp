// The audio trace's keys against a sound output that keeps what it is given.

#include "engine/expr.h"
#include "graph/analysis/tracesound.h"
#include "testing/fakesoundoutput.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceSound, PlaysTheCurveAndStopsOnTheSecondPress)
{
    testsupport::FakeSoundOutput output;
    int asked = 0;
    TraceSound sound([&]() -> SoundOutput & {
        ++asked;
        return output;
    });
    EXPECT_FALSE(sound.playing());
    sound.stop(); // nothing made yet: the port is not even asked for
    EXPECT_EQ(asked, 0);

    TExprCalc calc;
    calc.SetExpr("x=4");
    const TracedCurve curve {"x", {-10, 10, -10, 10}, {0}};
    sound.playOrStop(curve);
    EXPECT_TRUE(sound.rendering());
    EXPECT_TRUE(output.played.empty());
    EXPECT_TRUE(sound.renderUntil(calc, CurveSampling::Clock::time_point::max()));
    EXPECT_FALSE(sound.rendering());
    ASSERT_EQ(output.played.size(), std::size_t(1));
    EXPECT_FALSE(output.played.front().empty());
    EXPECT_EQ(output.played.front().size() % 2, std::size_t(0)); // left and right
    EXPECT_TRUE(sound.playing());
    calc.SetExpr("x");
    EXPECT_EQ(calc.Answer(), 4); // the curve was read without a trace in the engine

    sound.playOrStop(curve);
    EXPECT_FALSE(sound.playing());
    EXPECT_FALSE(sound.rendering());
    EXPECT_EQ(output.played.size(), std::size_t(1));
    EXPECT_EQ(asked, 1);
}

// A sound made in slices (a long function) shows how far it is, and H again or Esc ends the
// making: nothing plays.
TEST(TraceSound, TheMakingOfASoundGoesByItsSlicesAndCanBeStopped)
{
    testsupport::FakeSoundOutput output;
    TraceSound sound([&]() -> SoundOutput & { return output; });
    TExprCalc calc;
    const TracedCurve curve {"sin(x)", {-10, 10, -10, 10}, {}};
    const CurveSampling::Clock::time_point past {};
    sound.playOrStop(curve);
    EXPECT_FALSE(sound.renderUntil(calc, past));
    EXPECT_FALSE(sound.renderUntil(calc, past));
    EXPECT_DOUBLE_EQ(sound.renderedFraction(), 2.0 / 601);
    sound.playOrStop(curve); // H again
    EXPECT_FALSE(sound.rendering());
    EXPECT_TRUE(sound.renderUntil(calc, past));
    sound.playOrStop(curve);
    EXPECT_FALSE(sound.renderUntil(calc, past));
    sound.stop(); // Esc
    EXPECT_TRUE(sound.renderUntil(calc, past));
    EXPECT_TRUE(output.played.empty());
}

TEST(TraceSound, VolumeStepsByTenthsWithinItsRange)
{
    testsupport::FakeSoundOutput output;
    TraceSound sound([&]() -> SoundOutput & { return output; });
    EXPECT_EQ(sound.louder(), "음량 60%");
    EXPECT_DOUBLE_EQ(output.gain, 0.6);
    for (int i = 0; i < 5; ++i)
        sound.louder();
    EXPECT_EQ(sound.louder(), "음량 100%");
    for (int i = 0; i < 12; ++i)
        sound.softer();
    EXPECT_EQ(sound.softer(), "음량 0%");
    EXPECT_EQ(output.gain, 0);
}

TEST(TraceSound, AToneIsShortAndMadeOfItsPlace)
{
    testsupport::FakeSoundOutput output;
    TraceSound sound([&]() -> SoundOutput & { return output; });
    sound.playTone({5, 0.25}, {-10, 10, -10, 10});
    ASSERT_EQ(output.played.size(), std::size_t(1));
    const std::size_t frames = output.played.front().size() / 2;
    EXPECT_GT(frames, std::size_t(0));
    EXPECT_LT(frames, std::size_t(output.sampleRate)); // under a second
}

} // namespace
