#pragma once

// The audio trace of a drawing: the curve played as sound, left to right over the visible x
// range in a few seconds. The pitch follows y over the visible y range (higher y, higher pitch),
// the sound moves from the left channel to the right as x grows, a soft noise is mixed in while
// y < 0, a short click marks each x-intercept, and it is silent where f fails or leaves the y
// range. Everything here is plain computation: the same samples go to the speakers
// (ports/soundoutput.h) and into a WAV file (brisel-cli sound), and tests check them in memory.
//
// Samples are 16-bit signed, interleaved left, right. The output is deterministic: the noise
// comes from a generator of its own with a fixed seed, never from the engine's RANDOM.

#include "graph/plot/plotstate.h"
#include "runtime/extended.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TExprCalc;

inline constexpr int audioSampleRate = 44100;
inline constexpr double audioTraceSeconds = 3.0;
// The shortest and longest trace that brisel-cli sound accepts, in seconds.
inline constexpr double audioTraceMinSeconds = 0.1;
inline constexpr double audioTraceMaxSeconds = 60;
// The curve is sampled once per this much sound: fine enough that pitch glides smoothly
// between samples, coarse enough that a 3-second trace costs some 600 evaluations.
inline constexpr double audioCurveSampleSeconds = 0.005;
// The pitches of the bottom and the top of the y range, in Hz: three octaves, all of them in
// the band that laptop speakers and headphones play well and the ear tells apart most finely.
inline constexpr double audioLowestPitch = 200;
inline constexpr double audioHighestPitch = 1600;

// The number of curve samples for a trace of `seconds`: one per audioCurveSampleSeconds, both
// ends of the x range included (601 for 3 seconds); at least 2.
int audioCurveSampleCount(double seconds);

// One sample of the curve: y is nullopt where f threw or set the error mark.
struct AudioCurveSample
{
    Extended x = 0;
    std::optional<double> y;
};

// f at `count` x evenly spaced from xMin to xMax, both included (xMin alone when count is 1,
// nothing when it is below 1). Each is evaluated as the drawing does: "x=" and the x literal,
// then the function, through calc. The engine's variables and random seed are as they were
// before when it returns.
std::vector<AudioCurveSample> sampleCurve(
    const std::string &function, Extended xMin, Extended xMax, int count, TExprCalc &calc);

// sampleCurve sample by sample, so that a window can sample a long function in slices between
// its events; the engine's state is put back after every slice.
class CurveSampling
{
public:
    using Clock = std::chrono::steady_clock;

    CurveSampling(std::string function, Extended xMin, Extended xMax, int count);
    // Samples until deadline (at least one sample, while any is left); true once all are made.
    bool advanceUntil(TExprCalc &calc, Clock::time_point deadline);
    bool finished() const { return made() >= m_count; }
    int made() const { return static_cast<int>(m_curve.size()); }
    int count() const { return m_count; }
    std::vector<AudioCurveSample> take() { return std::move(m_curve); }

private:
    std::vector<std::string> m_function; // the one function, as the sampler takes it
    Extended m_xMin;
    Extended m_xMax;
    int m_count;
    std::vector<AudioCurveSample> m_curve;
};

struct AudioTraceShape
{
    double yMin = -10; // the y range that the pitch spans; y outside it is silent
    double yMax = 10;
    double seconds = audioTraceSeconds;
    int sampleRate = audioSampleRate;
};

// The trace of a sampled curve, its samples' x spread evenly over shape.seconds: interleaved
// left, right, round(seconds * sampleRate) frames (at most 600 seconds' worth). interceptXs are the
// x of the clicks; those outside the curve's x range are left out. Pitch glides without a break in
// phase, and every start and end of sound (at either end of the trace and at every gap) fades over
// a few milliseconds, so that nothing pops. The sum of tone, noise and click stays below full
// scale. A y range that is empty or not finite gives silence.
std::vector<std::int16_t> renderAudioTrace(const std::vector<AudioCurveSample> &curve,
    const std::vector<Extended> &interceptXs, const AudioTraceShape &shape);

// The tone of one trace step: about 100 ms of the pitch of y in [yMin, yMax], panned by
// xFraction (0 left, 1 right), with the noise of the trace when y < 0; it rises and falls
// softly. Empty (nothing to play) when y lies outside the range or is not finite.
std::vector<std::int16_t> renderTraceTone(
    double y, double yMin, double yMax, double xFraction, int sampleRate);

// The whole trace of a function over the ranges of a picture, as the window plays it and
// brisel-cli sound writes it: sampleCurve over the x range (audioCurveSampleCount of seconds),
// then renderAudioTrace over the y range at audioSampleRate (renderTraceOver).
std::vector<std::int16_t> audioTraceOf(const std::string &function, const PlotRanges &ranges,
    const std::vector<Extended> &interceptXs, double seconds, TExprCalc &calc);
std::vector<std::int16_t> renderTraceOver(const std::vector<AudioCurveSample> &curve,
    const PlotRanges &ranges, const std::vector<Extended> &interceptXs, double seconds);

// A RIFF/WAVE file of 16-bit PCM stereo (interleaved left, right) at sampleRate, little-endian;
// a lone sample at the end (half a frame) is left out. A WAV file counts its bytes in 32 bits:
// samples must stay below 2^31 (some 6 hours at 44.1 kHz).
std::string encodeWav(const std::vector<std::int16_t> &samples, int sampleRate);
