#pragma once

// Sound out of the desktop's speakers: interleaved 16-bit stereo frames (left, right), played
// on a thread of the port's own so that a window never waits for the sound server. The graph
// window plays its audio trace through it; tests hand in a fake that keeps what it was given.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Stops what plays and starts playing samples (interleaved left, right) at sampleRate.
    // Returns at once; the sound plays to its end unless stopped.
    virtual void play(std::vector<std::int16_t> samples, int sampleRate) = 0;
    // Stops at once; nothing happens when nothing plays.
    virtual void stop() = 0;
    // Whether a sound is playing now.
    virtual bool playing() const = 0;
    // The gain applied to what plays, 0 (silent) to 1 (the samples as given); it applies at once,
    // also to a sound already playing.
    virtual void setVolume(double volume) = 0;
    virtual double volume() const = 0;
    // Called, on the port's thread, when a sound cannot be played: the reason in English as the
    // sound system gives it ("Connection refused"). A window hands it on to its own thread.
    virtual void setFailureHandler(std::function<void(const std::string &reason)> handler) = 0;
};
