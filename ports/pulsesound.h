#pragma once

// SoundOutput through PulseAudio's simple API, which PipeWire's PulseAudio server answers too.
// A worker thread of the object's own connects, writes and drains; the caller's play, stop and
// volume only leave word for it and return at once, also while it waits for the server.
//
// Each sound gets a connection of its own, closed when it ends. The server holds little ahead
// of what is heard (bufferMilliseconds), and the samples go to it in short chunks, each scaled
// by the volume as it leaves: a stop (the server's buffer flushed) or a change of volume is
// heard within some 50 ms.

#include "ports/soundoutput.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct PulseLibrary;

class PulseSound : public SoundOutput
{
public:
    // The name the sound server shows for the program (in a mixer such as pavucontrol).
    static constexpr char applicationName[] = "Brisel";
    // The shared library of PulseAudio's simple API.
    static constexpr char simpleLibrary[] = "libpulse-simple.so.0";

    // streamName: what the mixer shows for the sound beside the program's name. libraryName:
    // the shared library of PulseAudio's simple API, opened at the first sound; one that
    // cannot be opened fails that sound with the loader's reason.
    explicit PulseSound(
        std::string streamName = "그래프 소리", std::string libraryName = simpleLibrary);
    // Stops what plays and waits for the worker to end; once it returns the failure handler is
    // not called any more. A connection being made is waited for: libpulse gives up on a
    // server that takes the connection but does not answer after its own time-out (30 s).
    ~PulseSound() override;
    PulseSound(const PulseSound &) = delete;
    PulseSound &operator=(const PulseSound &) = delete;

    // Fewer than one frame plays nothing (and stops what played). A sample rate the server
    // cannot take ends in the failure handler ("Invalid argument"), as does a server that
    // cannot be reached (pa_strerror's text, e.g. "Connection refused").
    void play(std::vector<std::int16_t> samples, int sampleRate) override;
    void stop() override;
    // True from play until the sound has been heard to its end, stopped or has failed.
    bool playing() const override;
    // Clamped to 0..1.
    void setVolume(double volume) override;
    double volume() const override;
    // The handler runs on the worker thread and must not wait for the caller's thread. Only
    // the failure of the latest sound is reported; a sound stopped or replaced is forgotten.
    void setFailureHandler(std::function<void(const std::string &reason)> handler) override;

    // What the server holds ahead of what is heard, and what is written at once, in ms.
    static constexpr int bufferMilliseconds = 40;
    static constexpr int chunkMilliseconds = 10;

private:
    struct Request
    {
        std::vector<std::int16_t> samples;
        int sampleRate = 0;
        std::uint64_t generation = 0;
    };

    void run();
    bool libraryOpened(std::uint64_t generation);
    void playRequest(const Request &request);
    // Whether the sound of that generation is still the one wanted.
    bool current(std::uint64_t generation) const { return m_generation.load() == generation; }
    // The sound of that generation has ended, with a failure's reason or without.
    void finish(std::uint64_t generation, const std::optional<std::string> &failure);

    const std::string m_streamName;
    const std::string m_libraryName;
    std::unique_ptr<PulseLibrary> m_library; // the worker's own, once opened
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex:
    std::optional<Request> m_pending;
    std::function<void(const std::string &)> m_onFailure;
    bool m_playing = false;
    bool m_quit = false;
    std::thread m_worker; // started by the first play
    // Written under m_mutex, read by the worker between chunks without it:
    std::atomic<std::uint64_t> m_generation {0};
    std::atomic<double> m_volume {1.0};
};
