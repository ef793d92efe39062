#pragma once

// Measures of rendered sound, for the tests and for checks by hand on a recording: one channel
// of interleaved stereo, its level in a window, and the pitch in a window by autocorrelation.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace audiomeasure {

// One channel (0 left, 1 right) of interleaved 16-bit stereo, as fractions of full scale.
inline std::vector<double> channel(const std::vector<std::int16_t> &stereo, int which)
{
    std::vector<double> out;
    out.reserve(stereo.size() / 2);
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
        out.push_back(stereo[i + static_cast<std::size_t>(which)] / 32768.0);
    return out;
}

// Both channels added, frame by frame.
inline std::vector<double> mono(const std::vector<std::int16_t> &stereo)
{
    std::vector<double> out;
    out.reserve(stereo.size() / 2);
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2)
        out.push_back((stereo[i] + stereo[i + 1]) / 32768.0);
    return out;
}

// The root mean square of frames [begin, end).
inline double rms(const std::vector<double> &signal, std::size_t begin, std::size_t end)
{
    end = std::min(end, signal.size());
    if (begin >= end)
        return 0;
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i)
        sum += signal[i] * signal[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

// The largest magnitude in frames [begin, end).
inline double peak(const std::vector<double> &signal, std::size_t begin, std::size_t end)
{
    double most = 0;
    for (std::size_t i = begin; i < std::min(end, signal.size()); ++i)
        most = std::max(most, std::fabs(signal[i]));
    return most;
}

// The pitch in Hz of frames [begin, begin + length), between 100 Hz and 4 kHz: the shortest
// lag whose normalised autocorrelation comes within 10 % of the best, refined by a parabola
// through its neighbours. 0 for a silent window.
inline double pitch(
    const std::vector<double> &signal, std::size_t begin, std::size_t length, int sampleRate)
{
    const std::size_t shortest = static_cast<std::size_t>(sampleRate / 4000);
    const std::size_t longest = static_cast<std::size_t>(sampleRate / 100);
    if (begin + length + longest + 1 > signal.size())
        return 0;
    auto correlation = [&](std::size_t lag) {
        double product = 0, energyA = 0, energyB = 0;
        for (std::size_t i = begin; i < begin + length; ++i) {
            product += signal[i] * signal[i + lag];
            energyA += signal[i] * signal[i];
            energyB += signal[i + lag] * signal[i + lag];
        }
        return energyA > 0 && energyB > 0 ? product / std::sqrt(energyA * energyB) : 0.0;
    };
    std::vector<double> r(longest + 2, 0.0);
    double best = 0;
    for (std::size_t lag = shortest; lag <= longest + 1; ++lag) {
        r[lag] = correlation(lag);
        best = std::max(best, r[lag]);
    }
    if (best <= 0)
        return 0;
    for (std::size_t lag = shortest + 1; lag <= longest; ++lag) {
        if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            const double curve = r[lag - 1] - 2 * r[lag] + r[lag + 1];
            const double shift = curve < 0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / curve : 0;
            return sampleRate / (static_cast<double>(lag) + shift);
        }
    }
    return 0;
}

} // namespace audiomeasure
