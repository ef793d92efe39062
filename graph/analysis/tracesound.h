#pragma once

// The audio trace of a plot: the traced drawing played over the visible x range (H), stopped
// (H again, Esc), louder or softer (V, Shift+V), and the short tone of one place of the trace.
// The sound is made here in memory, in slices that a window runs between its events (a long
// function takes a while to sample), and played through the SoundOutput port
// (ports/soundoutput.h), which is asked for only when the first sound is made, so a window
// that never sounds never opens a sound device.

#include "graph/analysis/audiotrace.h"
#include "graph/analysis/tracemodel.h"

#include <functional>
#include <memory>
#include <string>

class SoundOutput;
class TExprCalc;

class TraceSound
{
public:
    // output: the port, asked for at the first sound; it outlives this.
    explicit TraceSound(std::function<SoundOutput &()> output);
    ~TraceSound();

    // Starts making the curve's audio trace over its ranges (graph/analysis/audiotrace.h,
    // lasting audioTraceSeconds), which renderUntil makes and plays; or, when a sound plays or
    // is being made, stops it.
    void playOrStop(const TracedCurve &curve);
    // Goes on making the sound started until deadline (at least one sample of the curve) and
    // plays it once made; true once nothing is left to make. Evaluating the curve leaves the
    // engine's state as it was.
    bool renderUntil(TExprCalc &calc, CurveSampling::Clock::time_point deadline);
    // Whether a sound is being made, and how much of it is made (0 to 1).
    bool rendering() const { return static_cast<bool>(m_render); }
    double renderedFraction() const;
    // Stops what plays and ends the making of a sound.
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

    struct Render;

    std::function<SoundOutput &()> m_getOutput;
    SoundOutput *m_output = nullptr;
    std::unique_ptr<Render> m_render;
};
