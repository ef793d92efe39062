/*
 * Plays sounds on one worker thread. play and stop only replace the pending request and bump
 * m_generation under the mutex; run waits for a request and hands it to playRequest. The
 * generation ties each sound to its request: playRequest checks it before every chunk, and finish
 * clears m_playing and reports a failure only while that generation is still current.
 */
#include "ports/pulsesound.h"

#include "ports/pulselibrary.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int channels = 2;

struct SimpleFree
{
    decltype(&pa_simple_free) free;
    void operator()(pa_simple *stream) const { free(stream); }
};
using Connection = std::unique_ptr<pa_simple, SimpleFree>;

// Samples [begin, begin + count) scaled by volume into chunk.
void scaleInto(std::vector<std::int16_t> &chunk, const std::vector<std::int16_t> &samples,
    std::size_t begin, std::size_t count, double volume)
{
    chunk.assign(samples.begin() + static_cast<std::ptrdiff_t>(begin),
        samples.begin() + static_cast<std::ptrdiff_t>(begin + count));
    // At full volume the samples are sent unchanged. Below that each one is rounded; for example,
    // 1001 at 0.5 becomes 501, since lround rounds half away from zero.
    if (volume >= 1)
        return;
    for (std::int16_t &sample : chunk)
        sample = static_cast<std::int16_t>(std::lround(sample * volume));
}

} // namespace

PulseSound::PulseSound(std::string streamName, std::string libraryName)
    : m_streamName(std::move(streamName))
    , m_libraryName(std::move(libraryName))
    , m_library(std::make_unique<PulseLibrary>())
{ }

PulseSound::~PulseSound()
{
    {
        // The new generation stops a sound being written at its next chunk, and m_quit ends run's
        // wait, so the join returns once the current request gives up.
        const std::lock_guard lock(m_mutex);
        m_quit = true;
        m_pending.reset();
        ++m_generation;
    }
    m_wake.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void PulseSound::play(std::vector<std::int16_t> samples, int sampleRate)
{
    const std::lock_guard lock(m_mutex);
    const std::uint64_t generation = ++m_generation;
    m_pending.reset();
    // A single sample is less than a frame, so such a call only stops what played.
    m_playing = samples.size() >= channels;
    if (!m_playing)
        return;
    m_pending = Request {std::move(samples), sampleRate, generation};
    if (!m_worker.joinable())
        m_worker = std::thread(&PulseSound::run, this);
    m_wake.notify_one();
}

void PulseSound::stop()
{
    const std::lock_guard lock(m_mutex);
    ++m_generation;
    m_pending.reset();
    m_playing = false;
}

bool PulseSound::playing() const
{
    const std::lock_guard lock(m_mutex);
    return m_playing;
}

void PulseSound::setVolume(double volume)
{
    // Values above 1 become 1; zero, negatives and NaN all fail the comparison and give 0.
    m_volume = volume > 0 ? std::min(volume, 1.0) : 0.0;
}

double PulseSound::volume() const
{
    return m_volume;
}

void PulseSound::setFailureHandler(std::function<void(const std::string &reason)> handler)
{
    const std::lock_guard lock(m_mutex);
    m_onFailure = std::move(handler);
}

void PulseSound::run()
{
    for (;;) {
        Request request;
        {
            std::unique_lock lock(m_mutex);
            // If a request is replaced before the worker wakes, it is overwritten, so only the
            // latest one plays.
            m_wake.wait(lock, [this] { return m_quit || m_pending; });
            if (m_quit)
                return;
            request = std::move(*m_pending);
            m_pending.reset();
        }
        playRequest(request);
    }
}

// Opened by the worker at its first sound; a library that cannot be opened is tried again at
// the next.
bool PulseSound::libraryOpened(std::uint64_t generation)
{
    if (m_library->simpleNew)
        return true;
    std::string failure;
    if (openPulseLibrary(m_libraryName.c_str(), *m_library, failure))
        return true;
    finish(generation, failure);
    return false;
}

void PulseSound::playRequest(const Request &request)
{
    const std::uint64_t generation = request.generation;
    if (!libraryOpened(generation))
        return;
    const PulseLibrary &pulse = *m_library;
    if (request.sampleRate <= 0 || static_cast<unsigned>(request.sampleRate) > PA_RATE_MAX) {
        finish(generation, pulse.strerror(PA_ERR_INVALID));
        return;
    }
    const pa_sample_spec format {
        PA_SAMPLE_S16NE, static_cast<std::uint32_t>(request.sampleRate), channels};
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    // A short target length keeps the server's buffer small, so a flush silences quickly; -1
    // leaves the other fields to the server's defaults.
    buffer.tlength
        = static_cast<std::uint32_t>(pulse.usecToBytes(bufferMilliseconds * 1000, &format));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    const Connection stream(pulse.simpleNew(nullptr, applicationName, PA_STREAM_PLAYBACK, nullptr,
                                m_streamName.c_str(), &format, nullptr, &buffer, &error),
        SimpleFree {pulse.simpleFree});
    if (!stream) {
        finish(generation, pulse.strerror(error));
        return;
    }

    const std::vector<std::int16_t> &samples = request.samples;
    // A trailing odd sample is dropped, so only whole frames are written.
    const std::size_t total = samples.size() - samples.size() % channels;
    // This is the chunk size in samples: 44100 Hz × 10 ms / 1000 gives 441 frames, which is 882
    // samples; a very low rate still gets one frame.
    const std::size_t step = static_cast<std::size_t>(
        std::max(1, request.sampleRate * chunkMilliseconds / 1000) * channels);
    std::vector<std::int16_t> chunk;
    for (std::size_t at = 0; at < total; at += step) {
        // A stop or a newer play changed the generation: the flush drops what the server holds,
        // and the Connection's destructor frees the stream.
        if (!current(generation)) {
            pulse.simpleFlush(stream.get(), nullptr);
            return;
        }
        const std::size_t count = std::min(step, total - at);
        // The volume is read for each chunk, so a change is heard within one chunk.
        scaleInto(chunk, samples, at, count, m_volume);
        if (pulse.simpleWrite(stream.get(), chunk.data(), count * sizeof chunk[0], &error) < 0) {
            finish(generation, pulse.strerror(error));
            return;
        }
    }
    if (pulse.simpleDrain(stream.get(), &error) < 0) {
        finish(generation, pulse.strerror(error));
        return;
    }
    finish(generation, std::nullopt);
}

void PulseSound::finish(std::uint64_t generation, const std::optional<std::string> &failure)
{
    std::function<void(const std::string &)> handler;
    {
        const std::lock_guard lock(m_mutex);
        if (!current(generation))
            return;
        m_playing = false;
        if (failure)
            handler = m_onFailure;
    }
    if (handler)
        handler(*failure);
}
