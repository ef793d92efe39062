// The sound of the audio trace: one voice (a tone with a touch of its octave, and a soft noise
// below y = 0), clicks at the x-intercepts, equal-power panning and the fades that keep every
// edge of sound from popping.

#include "graph/analysis/audiotrace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Levels as fractions of full scale. The tone's peak (its wave peaks near 1.10 times
// toneLevel), the noise's and a click's add up to about 0.87: headroom, never clipping.
constexpr double toneLevel = 0.42;
// The octave above, at a quarter of the fundamental, so that the low notes carry on small
// speakers; it adds no zero crossings to the wave.
constexpr double octaveLevel = 0.25;
constexpr double noiseLevel = 0.15;
constexpr double clickLevel = 0.25;
// A click: a 3 kHz burst of 4 ms under a Hann window, short enough to mark a point and
// high enough to stand out of the tone.
constexpr double clickPitch = 3000;
constexpr double clickSeconds = 0.004;
// Sound fades in and out over this at the edges of a gap: short enough to keep the gap's
// edges where they are, long enough that the step does not pop.
constexpr double gapFadeSeconds = 0.005;
// The fade in at the start and out at the end of a whole trace.
constexpr double traceFadeSeconds = 0.02;
// A trace step's tone: its length, rise and fall.
constexpr double stepToneSeconds = 0.1;
constexpr double stepToneRiseSeconds = 0.01;
constexpr double stepToneFallSeconds = 0.04;
// No sound is made longer than this, so that a runaway length cannot exhaust the memory.
constexpr double longestSoundSeconds = 600;

// Whether y sounds: a value that lies within the y range.
bool sounds(const std::optional<double> &y, double yMin, double yMax)
{
    return y && std::isfinite(*y) && *y >= yMin && *y <= yMax;
}

// The pitch of y in [yMin, yMax]: equal steps of y are equal musical intervals. The fraction is
// taken in extended precision, where yMax - yMin cannot overflow.
double pitchOf(double y, double yMin, double yMax)
{
    const Extended fraction
        = (static_cast<Extended>(y) - yMin) / (static_cast<Extended>(yMax) - yMin);
    const double clamped = std::clamp(static_cast<double>(fraction), 0.0, 1.0);
    return audioLowestPitch * std::pow(audioHighestPitch / audioLowestPitch, clamped);
}

bool usableRange(double yMin, double yMax)
{
    return std::isfinite(yMin) && std::isfinite(yMax) && yMax > yMin;
}

// Equal-power panning: the loudness stays the same as the sound moves across.
struct StereoGains
{
    double left;
    double right;
};

StereoGains panned(double xFraction)
{
    const double angle = std::clamp(xFraction, 0.0, 1.0) * std::numbers::pi / 2;
    return {std::cos(angle), std::sin(angle)};
}

// A gain that moves towards its target by at most one step a frame.
class Ramp
{
public:
    explicit Ramp(double seconds, int sampleRate)
        : m_step(1 / std::max(1.0, seconds * sampleRate))
    { }
    double moveTo(double target)
    {
        m_value += std::clamp(target - m_value, -m_step, m_step);
        return m_value;
    }

private:
    double m_step;
    double m_value = 0;
};

// Soft noise: white noise from a xorshift generator of fixed seed, through a one-pole
// low-pass that takes the hiss off its top. Always within -1..1.
class SoftNoise
{
public:
    double next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        const double white = m_state / 2147483647.5 - 1;
        m_value += smoothing * (white - m_value);
        return m_value;
    }

private:
    static constexpr double smoothing = 0.5;
    std::uint32_t m_state = 0x9E3779B9u;
    double m_value = 0;
};

// The voice of the trace: a tone whose phase runs on without a break as its pitch changes, and
// the noise of y < 0; each fades in and out on a ramp of its own.
class Voice
{
public:
    explicit Voice(int sampleRate)
        : m_sampleRate(sampleRate)
        , m_tone(gapFadeSeconds, sampleRate)
        , m_noise(gapFadeSeconds, sampleRate)
    { }

    // The next frame, before panning.
    double next(double pitch, bool sounding, bool belowZero)
    {
        const double tone = m_tone.moveTo(sounding ? 1 : 0);
        const double noise = m_noise.moveTo(sounding && belowZero ? 1 : 0);
        const double wave = std::sin(m_phase) + octaveLevel * std::sin(2 * m_phase);
        m_phase = std::fmod(m_phase + twoPi * pitch / m_sampleRate, twoPi);
        return toneLevel * tone * wave + noiseLevel * noise * m_hiss.next();
    }

private:
    double m_sampleRate;
    double m_phase = 0;
    Ramp m_tone;
    Ramp m_noise;
    SoftNoise m_hiss;
};

// The clicks, each centred on its frame, read frame after frame.
class Clicks
{
public:
    Clicks(std::vector<long> centres, int sampleRate)
        : m_centres(std::move(centres))
        , m_length(std::max(2L, std::lround(clickSeconds * sampleRate)))
        , m_sampleRate(sampleRate)
    {
        std::sort(m_centres.begin(), m_centres.end());
    }

    // The clicks' sound at a frame; frames come in increasing order.
    double next(long frame)
    {
        while (m_passed < m_centres.size() && startOf(m_passed) + m_length <= frame)
            ++m_passed;
        double sum = 0;
        for (std::size_t i = m_passed; i < m_centres.size() && startOf(i) <= frame; ++i) {
            const long k = frame - startOf(i);
            const double window = 0.5 - 0.5 * std::cos(twoPi * k / (m_length - 1));
            sum += clickLevel * window * std::sin(twoPi * clickPitch * k / m_sampleRate);
        }
        return sum;
    }

private:
    long startOf(std::size_t i) const { return m_centres[i] - m_length / 2; }

    std::vector<long> m_centres;
    long m_length;
    double m_sampleRate;
    std::size_t m_passed = 0; // the clicks that have sounded to their end
};

// A raised-cosine rise from 0 to 1 over `frames`.
double rise(long frame, double frames)
{
    if (frame >= frames)
        return 1;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * frame / frames);
}

// Frames of a sound of `seconds`, which is cut to longestSoundSeconds.
long frameCount(double seconds, int sampleRate)
{
    if (!(seconds > 0) || sampleRate <= 0)
        return 0;
    return std::lround(std::min(seconds, longestSoundSeconds) * sampleRate);
}

std::int16_t toPcm(double value)
{
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
}

void appendFrame(std::vector<std::int16_t> &out, double mono, double xFraction)
{
    const StereoGains gains = panned(xFraction);
    out.push_back(toPcm(mono * gains.left));
    out.push_back(toPcm(mono * gains.right));
}

// Where the curve stands at a fraction of the trace: whether it sounds there, which it does
// only when both samples either side sound (a frame between a sample that sounds and one that
// does not is silent), and then its y, interpolated between them.
struct CurvePosition
{
    bool sounding = false;
    double y = 0;
};

CurvePosition positionOn(
    const std::vector<AudioCurveSample> &curve, double fraction, const AudioTraceShape &shape)
{
    const std::size_t last = curve.size() - 1;
    const double p = fraction * static_cast<double>(last);
    const std::size_t i = std::min(static_cast<std::size_t>(p), last == 0 ? 0 : last - 1);
    const std::size_t j = std::min(i + 1, last);
    if (!sounds(curve[i].y, shape.yMin, shape.yMax) || !sounds(curve[j].y, shape.yMin, shape.yMax))
        return {};
    const double t = std::clamp(p - static_cast<double>(i), 0.0, 1.0);
    return {true, *curve[i].y + t * (*curve[j].y - *curve[i].y)};
}

// The frames at which the intercepts lie, by their place in the curve's x range.
std::vector<long> interceptFrames(
    const std::vector<AudioCurveSample> &curve, const std::vector<Extended> &xs, long frames)
{
    std::vector<long> centres;
    const Extended first = curve.front().x;
    const Extended span = curve.back().x - first;
    if (!(span > 0))
        return centres;
    for (const Extended x : xs) {
        const Extended fraction = (x - first) / span;
        if (fraction >= 0 && fraction <= 1)
            centres.push_back(std::lround(static_cast<double>(fraction) * (frames - 1)));
    }
    return centres;
}

} // namespace

std::vector<std::int16_t> renderAudioTrace(const std::vector<AudioCurveSample> &curve,
    const std::vector<Extended> &interceptXs, const AudioTraceShape &shape)
{
    const long frames = frameCount(shape.seconds, shape.sampleRate);
    std::vector<std::int16_t> out;
    out.reserve(static_cast<std::size_t>(frames) * 2);
    const bool silent = curve.empty() || !usableRange(shape.yMin, shape.yMax);
    Clicks clicks(silent ? std::vector<long> {} : interceptFrames(curve, interceptXs, frames),
        shape.sampleRate);
    const double fadeFrames = traceFadeSeconds * shape.sampleRate;
    Voice voice(shape.sampleRate);
    double pitch = audioLowestPitch;
    for (long n = 0; n < frames; ++n) {
        const double fraction = frames > 1 ? static_cast<double>(n) / (frames - 1) : 0;
        const CurvePosition at = silent ? CurvePosition {} : positionOn(curve, fraction, shape);
        if (at.sounding)
            pitch = pitchOf(at.y, shape.yMin, shape.yMax);
        const double envelope = std::min(rise(n, fadeFrames), rise(frames - 1 - n, fadeFrames));
        const double mono = voice.next(pitch, at.sounding, at.y < 0) + clicks.next(n);
        appendFrame(out, envelope * mono, fraction);
    }
    return out;
}

std::vector<std::int16_t> renderTraceTone(
    double y, double yMin, double yMax, double xFraction, int sampleRate)
{
    std::vector<std::int16_t> out;
    if (!usableRange(yMin, yMax) || !sounds(y, yMin, yMax))
        return out;
    const long frames = frameCount(stepToneSeconds, sampleRate);
    out.reserve(static_cast<std::size_t>(frames) * 2);
    const double pitch = pitchOf(y, yMin, yMax);
    Voice voice(sampleRate);
    for (long n = 0; n < frames; ++n) {
        const double envelope = std::min(rise(n, stepToneRiseSeconds * sampleRate),
            rise(frames - 1 - n, stepToneFallSeconds * sampleRate));
        appendFrame(out, envelope * voice.next(pitch, true, y < 0), xFraction);
    }
    return out;
}
