/*
 * Samples a function evenly over an x range and renders those samples over the picture's y range.
 * CurveSampling makes the samples in deadline-bounded slices, each evaluated through a Sampler.
 * sampleCurve drives it to the end in one call, and audioTraceOf joins the sample count,
 * sampleCurve and renderTraceOver.
 */
#include "graph/analysis/audiotrace.h"

#include "engine/enginesnapshot.h"
#include "graph/analysis/sampler.h"

#include <algorithm>
#include <cmath>

int audioCurveSampleCount(double seconds)
{
    // The cap keeps a runaway duration from asking for millions of evaluations; it lies far
    // beyond audioTraceMaxSeconds.
    constexpr double most = 1e6;
    // The negated test also catches NaN, so a zero, negative or NaN duration still gets the two
    // end samples.
    if (!(seconds > 0))
        return 2;
    // For 3 seconds: 3 / 0.005 = 600 intervals, so 601 samples.
    const double intervals = std::round(std::min(seconds / audioCurveSampleSeconds, most));
    return std::max(2, static_cast<int>(intervals) + 1);
}

CurveSampling::CurveSampling(std::string function, Extended xMin, Extended xMax, int count)
    : m_function {std::move(function)}
    , m_xMin(xMin)
    , m_xMax(xMax)
    , m_count(std::max(0, count))
{
    m_curve.reserve(static_cast<std::size_t>(m_count));
}

bool CurveSampling::advanceUntil(TExprCalc &calc, Clock::time_point deadline)
{
    if (finished())
        return true;
    // keeper puts the engine's state back at the end of each slice.
    const parser::EngineStateKeeper keeper;
    Sampler sampler(calc, m_function);
    do {
        // A blend of the two ends rather than a running sum: both ends are met exactly and no
        // error piles up along the range.
        const int i = made();
        // A count of 1 gives t = 0, so the lone sample sits at xMin with no division by zero.
        const Extended t = m_count == 1 ? 0 : static_cast<Extended>(i) / (m_count - 1);
        const Extended x = (1 - t) * m_xMin + t * m_xMax;
        m_curve.push_back({x, sampler.valueAt(0, x)});
    } while (!finished() && Clock::now() < deadline);
    return finished();
}

std::vector<AudioCurveSample> sampleCurve(
    const std::string &function, Extended xMin, Extended xMax, int count, TExprCalc &calc)
{
    CurveSampling sampling(function, xMin, xMax, count);
    // A deadline of time_point::max() makes the first call produce every sample.
    while (!sampling.advanceUntil(calc, CurveSampling::Clock::time_point::max())) { }
    return sampling.take();
}

std::vector<std::int16_t> audioTraceOf(const std::string &function, const PlotRanges &ranges,
    const std::vector<Extended> &interceptXs, double seconds, TExprCalc &calc)
{
    return renderTraceOver(
        sampleCurve(function, ranges.XMin, ranges.XMax, audioCurveSampleCount(seconds), calc),
        ranges, interceptXs, seconds);
}

std::vector<std::int16_t> renderTraceOver(const std::vector<AudioCurveSample> &curve,
    const PlotRanges &ranges, const std::vector<Extended> &interceptXs, double seconds)
{
    // The Extended ranges are narrowed to double for the renderer.
    const AudioTraceShape shape {static_cast<double>(ranges.YMin), static_cast<double>(ranges.YMax),
        seconds, audioSampleRate};
    return renderAudioTrace(curve, interceptXs, shape);
}
