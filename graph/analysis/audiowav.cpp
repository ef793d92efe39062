// The WAV file of a trace: a RIFF header with one "fmt " chunk (PCM, 16 bits, two channels)
// and one "data" chunk, every number little-endian.

#include "graph/analysis/audiotrace.h"

namespace {

constexpr int channels = 2;
constexpr int bytesPerSample = 2;

void putLittleEndian(std::string &out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace

std::string encodeWav(const std::vector<std::int16_t> &samples, int sampleRate)
{
    // Whole frames only: a lone left sample at the end has no right one to go with.
    const std::size_t sampleCount = samples.size() - samples.size() % channels;
    const auto dataBytes = static_cast<std::uint32_t>(sampleCount * bytesPerSample);
    const auto rate = static_cast<std::uint32_t>(sampleRate);
    constexpr std::uint32_t blockAlign = channels * bytesPerSample;
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    putLittleEndian(out, 36 + dataBytes, 4); // what follows this field
    out += "WAVEfmt ";
    putLittleEndian(out, 16, 4); // the fmt chunk's size
    putLittleEndian(out, 1, 2); // PCM
    putLittleEndian(out, channels, 2);
    putLittleEndian(out, rate, 4);
    putLittleEndian(out, rate * blockAlign, 4); // bytes a second
    putLittleEndian(out, blockAlign, 2);
    putLittleEndian(out, 8 * bytesPerSample, 2);
    out += "data";
    putLittleEndian(out, dataBytes, 4);
    for (std::size_t i = 0; i < sampleCount; ++i)
        putLittleEndian(out, static_cast<std::uint16_t>(samples[i]), 2);
    return out;
}
