#include "ports/pulsesound.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int channels = 2;

struct SimpleFree
{
    void operator()(pa_simple *stream) const { pa_simple_free(stream); }
};
using Connection = std::unique_ptr<pa_simple, SimpleFree>;

// Samples [begin, begin + count) scaled by volume into chunk.
void scaleInto(std::vector<std::int16_t> &chunk, const std::vector<std::int16_t> &samples,
    std::size_t begin, std::size_t count, double volume)
{
    chunk.assign(samples.begin() + static_cast<std::ptrdiff_t>(begin),
        samples.begin() + static_cast<std::ptrdiff_t>(begin + count));
    if (volume >= 1)
        return;
    for (std::int16_t &sample : chunk)
        sample = static_cast<std::int16_t>(std::lround(sample * volume));
}

} // namespace

PulseSound::PulseSound(std::string streamName)
    : m_streamName(std::move(streamName))
{ }

PulseSound::~PulseSound()
{
    {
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
            m_wake.wait(lock, [this] { return m_quit || m_pending; });
            if (m_quit)
                return;
            request = std::move(*m_pending);
            m_pending.reset();
        }
        playRequest(request);
    }
}

void PulseSound::playRequest(const Request &request)
{
    const std::uint64_t generation = request.generation;
    if (request.sampleRate <= 0 || static_cast<unsigned>(request.sampleRate) > PA_RATE_MAX) {
        finish(generation, pa_strerror(PA_ERR_INVALID));
        return;
    }
    const pa_sample_spec format {
        PA_SAMPLE_S16NE, static_cast<std::uint32_t>(request.sampleRate), channels};
    pa_buffer_attr buffer;
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    buffer.tlength
        = static_cast<std::uint32_t>(pa_usec_to_bytes(bufferMilliseconds * 1000, &format));
    buffer.prebuf = static_cast<std::uint32_t>(-1);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    const Connection stream(pa_simple_new(nullptr, applicationName, PA_STREAM_PLAYBACK, nullptr,
        m_streamName.c_str(), &format, nullptr, &buffer, &error));
    if (!stream) {
        finish(generation, pa_strerror(error));
        return;
    }

    const std::vector<std::int16_t> &samples = request.samples;
    const std::size_t total = samples.size() - samples.size() % channels;
    const std::size_t step = static_cast<std::size_t>(
        std::max(1, request.sampleRate * chunkMilliseconds / 1000) * channels);
    std::vector<std::int16_t> chunk;
    for (std::size_t at = 0; at < total; at += step) {
        if (!current(generation)) {
            pa_simple_flush(stream.get(), nullptr);
            return;
        }
        const std::size_t count = std::min(step, total - at);
        scaleInto(chunk, samples, at, count, m_volume);
        if (pa_simple_write(stream.get(), chunk.data(), count * sizeof chunk[0], &error) < 0) {
            finish(generation, pa_strerror(error));
            return;
        }
    }
    if (pa_simple_drain(stream.get(), &error) < 0) {
        finish(generation, pa_strerror(error));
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
