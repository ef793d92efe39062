#include "graph/analysis/tracesound.h"

#include "engine/enginesnapshot.h"
#include "graph/analysis/tracereading.h"
#include "ports/soundoutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Stand-in renderings until the audio trace's own (graph/analysis/audiotrace.h) is in: a sine
// whose pitch follows y over two octaves, panned left to right.
constexpr int sampleRate = 44100;
constexpr double traceSeconds = 3;
constexpr double lowPitch = 220;

double pitchOf(double y, const PlotRanges &ranges)
{
    const double fraction = double((y - ranges.YMin) / (ranges.YMax - ranges.YMin));
    return lowPitch * std::pow(4.0, std::clamp(fraction, 0.0, 1.0));
}

void appendTone(std::vector<std::int16_t> &samples, double pitch, double pan, int count,
    double &phase, bool silent)
{
    for (int i = 0; i < count; ++i) {
        phase += 2 * M_PI * pitch / sampleRate;
        const double s = silent ? 0 : 0.3 * std::sin(phase);
        samples.push_back(static_cast<std::int16_t>(32767 * s * (1 - pan)));
        samples.push_back(static_cast<std::int16_t>(32767 * s * pan));
    }
}

std::vector<std::int16_t> renderCurve(const TracedCurve &curve, TExprCalc &calc)
{
    const parser::EngineStateKeeper keeper;
    constexpr int steps = 300;
    const int perStep = static_cast<int>(sampleRate * traceSeconds / steps);
    std::vector<std::int16_t> samples;
    double phase = 0;
    for (int i = 0; i < steps; ++i) {
        const Extended x = curve.ranges.XMin + (curve.ranges.XMax - curve.ranges.XMin) * i / steps;
        const std::optional<double> y = valueAt(calc, curve.function, x).y;
        const bool silent = !y || *y < curve.ranges.YMin || *y > curve.ranges.YMax;
        appendTone(samples, silent ? lowPitch : pitchOf(*y, curve.ranges), double(i) / steps,
            perStep, phase, silent);
    }
    return samples;
}

std::vector<std::int16_t> renderTone(const TracePlace &place, const PlotRanges &ranges)
{
    std::vector<std::int16_t> samples;
    double phase = 0;
    appendTone(samples, pitchOf(place.y, ranges), place.xFraction, sampleRate / 10, phase, false);
    return samples;
}

} // namespace

TraceSound::TraceSound(std::function<SoundOutput &()> output)
    : m_getOutput(std::move(output))
{ }

SoundOutput &TraceSound::output()
{
    if (!m_output)
        m_output = &m_getOutput();
    return *m_output;
}

void TraceSound::playOrStop(const TracedCurve &curve, TExprCalc &calc)
{
    if (playing()) {
        stop();
        return;
    }
    output().play(renderCurve(curve, calc), sampleRate);
}

void TraceSound::stop()
{
    if (m_output)
        m_output->stop();
}

bool TraceSound::playing() const
{
    return m_output && m_output->playing();
}

std::string TraceSound::louder()
{
    return changeVolume(1);
}

std::string TraceSound::softer()
{
    return changeVolume(-1);
}

std::string TraceSound::changeVolume(int tenths)
{
    SoundOutput &sound = output();
    const long steps = std::clamp(std::lround(sound.volume() * 10) + tenths, 0L, 10L);
    sound.setVolume(double(steps) / 10);
    return "음량 " + std::to_string(steps * 10) + "%";
}

void TraceSound::playTone(const TracePlace &place, const PlotRanges &ranges)
{
    output().play(renderTone(place, ranges), sampleRate);
}
