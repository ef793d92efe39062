#include "graph/analysis/tracesound.h"

#include "graph/analysis/audiotrace.h"
#include "ports/soundoutput.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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
    output().play(
        audioTraceOf(curve.function, curve.ranges, curve.interceptXs, audioTraceSeconds, calc),
        audioSampleRate);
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

// A place outside the y range has no tone: nothing plays.
void TraceSound::playTone(const TracePlace &place, const PlotRanges &ranges)
{
    std::vector<std::int16_t> tone = renderTraceTone(
        place.y, double(ranges.YMin), double(ranges.YMax), place.xFraction, audioSampleRate);
    if (!tone.empty())
        output().play(std::move(tone), audioSampleRate);
}
