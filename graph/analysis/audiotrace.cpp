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
    if (!(seconds > 0))
        return 2;
    const double intervals = std::round(std::min(seconds / audioCurveSampleSeconds, most));
    return std::max(2, static_cast<int>(intervals) + 1);
}

std::vector<AudioCurveSample> sampleCurve(
    const std::string &function, Extended xMin, Extended xMax, int count, TExprCalc &calc)
{
    std::vector<AudioCurveSample> curve;
    if (count < 1)
        return curve;
    curve.reserve(static_cast<std::size_t>(count));
    const parser::EngineStateKeeper keeper;
    const std::vector<std::string> functions {function};
    Sampler sampler(calc, functions);
    for (int i = 0; i < count; ++i) {
        // A blend of the two ends rather than a running sum: both ends are met exactly and no
        // error piles up along the range.
        const Extended t = count == 1 ? 0 : static_cast<Extended>(i) / (count - 1);
        const Extended x = (1 - t) * xMin + t * xMax;
        curve.push_back({x, sampler.valueAt(0, x)});
    }
    return curve;
}

std::vector<std::int16_t> audioTraceOf(const std::string &function, const PlotRanges &ranges,
    const std::vector<Extended> &interceptXs, double seconds, TExprCalc &calc)
{
    const std::vector<AudioCurveSample> curve
        = sampleCurve(function, ranges.XMin, ranges.XMax, audioCurveSampleCount(seconds), calc);
    const AudioTraceShape shape {static_cast<double>(ranges.YMin), static_cast<double>(ranges.YMax),
        seconds, audioSampleRate};
    return renderAudioTrace(curve, interceptXs, shape);
}
