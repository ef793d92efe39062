#pragma once

// A guard for tests of saves into a FIFO: a save that wrongly waits for a reader is ended by
// this watchdog after 10 s, which opens the FIFO for reading and drains it; the test then fails
// instead of hanging.

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <unistd.h>

namespace testsupport {

class FifoWatchdog
{
public:
    explicit FifoWatchdog(const std::filesystem::path &fifo)
        : m_thread([this, fifo] {
            for (int i = 0; i < 100 && !m_done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (m_done)
                return;
            m_fired = true;
            const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            char sink[65536];
            while (!m_done)
                (void)::read(reader, sink, sizeof sink);
            ::close(reader);
        })
    { }
    ~FifoWatchdog() { stop(); }
    FifoWatchdog(const FifoWatchdog &) = delete;
    FifoWatchdog &operator=(const FifoWatchdog &) = delete;

    // Whether it had to end a wait.
    bool stop()
    {
        m_done = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_fired;
    }

private:
    std::atomic<bool> m_done {false};
    std::atomic<bool> m_fired {false};
    std::thread m_thread;
};

} // namespace testsupport
