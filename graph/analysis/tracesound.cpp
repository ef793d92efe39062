/*
 * Turns the traced curve into sound and plays it. playOrStop either stops what plays or renders,
 * or starts sampling the curve. renderUntil then advances that sampling in slices until a
 * deadline, and once it is complete renders the samples with the intercepts and plays them. The
 * sound output is taken lazily from the callback on first use. Volume moves in tenths, and a
 * single tone can sound the trace's place.
 */
#include "graph/analysis/tracesound.h"

#include "graph/analysis/audiotrace.h"
#include "ports/soundoutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A sound being made: the curve sampled so far.
struct TraceSound::Render
{
    TracedCurve curve;
    CurveSampling sampling;
};

TraceSound::TraceSound(std::function<SoundOutput &()> output)
    : m_getOutput(std::move(output))
{ }

TraceSound::~TraceSound() = default;

// The callback is called at most once; its output is cached.
SoundOutput &TraceSound::output()
{
    if (!m_output)
        m_output = &m_getOutput();
    return *m_output;
}

void TraceSound::playOrStop(const TracedCurve &curve)
{
    // The same call toggles between starting and stopping.
    if (playing() || rendering()) {
        stop();
        return;
    }
    m_render = std::make_unique<Render>(Render {curve,
        CurveSampling(curve.function, curve.ranges.XMin, curve.ranges.XMax,
            audioCurveSampleCount(audioTraceSeconds))});
}

bool TraceSound::renderUntil(TExprCalc &calc, CurveSampling::Clock::time_point deadline)
{
    if (!m_render)
        return true;
    if (!m_render->sampling.advanceUntil(calc, deadline))
        return false;
    // Moving the render out leaves m_render empty, so later renderUntil calls return true at once.
    const std::unique_ptr<Render> made = std::move(m_render);
    output().play(renderTraceOver(made->sampling.take(), made->curve.ranges,
                      made->curve.interceptXs, audioTraceSeconds),
        audioSampleRate);
    return true;
}

double TraceSound::renderedFraction() const
{
    if (!m_render)
        return 0;
    // max(1, ...) guards a zero sample count.
    return double(m_render->sampling.made()) / std::max(1, m_render->sampling.count());
}

void TraceSound::stop()
{
    m_render.reset();
    // Stopping never fetches the output; it only stops one already taken.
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
    // Example: volume 0.95 rounds to 10, plus 1 clamps to 10, giving "음량 100%". Volume 0.3 minus 1
    // gives 2, "음량 20%".
    const long steps = std::clamp(std::lround(sound.volume() * 10) + tenths, 0L, 10L);
    sound.setVolume(double(steps) / 10);
    return "음량 " + std::to_string(steps * 10) + "%";
}

// A place outside the y range has no tone: nothing plays.
void TraceSound::playTone(const TracePlace &place, const PlotRanges &ranges)
{
    std::vector<std::int16_t> tone = renderTraceTone(
        place.y, double(ranges.YMin), double(ranges.YMax), place.xFraction, audioSampleRate);
    if (!tone.empty())
        output().play(std::move(tone), audioSampleRate);
}
