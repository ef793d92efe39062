#pragma once

// The audio trace of a plot: the traced drawing played over the visible x range (H), stopped
// (H again, Esc), louder or softer (V, Shift+V), and the short tone of one place of the trace.
// The sound is made here in memory and played through the SoundOutput port
// (ports/soundoutput.h), which is asked for only when the first sound is made, so a window
// that never sounds never opens a sound device.

#include "graph/analysis/tracemodel.h"

#include <functional>
#include <string>

class SoundOutput;
class TExprCalc;

class TraceSound
{
public:
    // output: the port, asked for at the first sound; it outlives this.
    explicit TraceSound(std::function<SoundOutput &()> output);

    // Plays the curve's audio trace over its ranges (graph/analysis/audiotrace.h, lasting
    // audioTraceSeconds), or stops the sound when one plays. Evaluating the curve leaves the
    // engine's state as it was.
    void playOrStop(const TracedCurve &curve, TExprCalc &calc);
    void stop();
    bool playing() const;
    // One step louder or softer (of tenths, within 0 to 1); returns what to tell: "음량 60%".
    std::string louder();
    std::string softer();
    // The tone of a place of the trace over the y range shown; none outside it.
    void playTone(const TracePlace &place, const PlotRanges &ranges);

private:
    SoundOutput &output();
    std::string changeVolume(int tenths);

    std::function<SoundOutput &()> m_getOutput;
    SoundOutput *m_output = nullptr;
};
