#pragma once

// A sound output that plays nothing: it keeps what it is given, "plays" until stopped (or, when
// the test says so, fails at once as a machine without a sound server does). Header-only.

#include "ports/soundoutput.h"

#include <string>
#include <utility>

namespace testsupport {

class FakeSoundOutput : public SoundOutput
{
public:
    std::vector<std::vector<std::int16_t>> played; // every sound played, in order
    int sampleRate = 0; // of the last one
    int stops = 0;
    bool isPlaying = false;
    double gain = 0.5;
    // When not empty, every play fails with this reason, told through the failure handler.
    std::string failWith;

    void play(std::vector<std::int16_t> samples, int rate) override
    {
        played.push_back(std::move(samples));
        sampleRate = rate;
        isPlaying = failWith.empty();
        if (!failWith.empty() && m_failure)
            m_failure(failWith);
    }
    void stop() override
    {
        ++stops;
        isPlaying = false;
    }
    bool playing() const override { return isPlaying; }
    void setVolume(double volume) override { gain = volume; }
    double volume() const override { return gain; }
    void setFailureHandler(std::function<void(const std::string &reason)> handler) override
    {
        m_failure = std::move(handler);
    }

private:
    std::function<void(const std::string &)> m_failure;
};

} // namespace testsupport
