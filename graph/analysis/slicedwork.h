#pragma once

// SlicedWork: the long work of a window done in slices between its events (the search for
// points of interest, the table of values, the sound of a long function), so that the window
// answers every key within a frame or two whatever the length of the function. Each job works
// until the time it is given and returns; the window runs a slice of a few milliseconds at
// each turn of its event loop. One job runs at a time, the most urgent first: the sound the user
// asked to hear, then the table asked for, then the search, which nobody waits for.

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

class SlicedWork
{
public:
    using Clock = std::chrono::steady_clock;
    enum class Job { Sound, Table, Search }; // most urgent first
    // Works on until deadline (at least one step of the job) and returns true once finished.
    using Step = std::function<bool(Clock::time_point deadline)>;

    // Starts job, replacing that job under way.
    void start(Job job, Step step);
    // Ends job where it stands; nothing happens when it does not run.
    void cancel(Job job);
    bool running(Job job) const { return m_steps[index(job)] != nullptr; }
    bool busy() const;

    // Works on the most urgent job until deadline; when it finishes before that, the next one
    // takes the rest. A job may start or cancel jobs from its step. A step that throws ends its
    // job, and the error passes on. Returns busy().
    bool runUntil(Clock::time_point deadline);

private:
    static std::size_t index(Job job) { return static_cast<std::size_t>(job); }

    // Shared with a slice under way, which a step that replaces its own job must not destroy.
    std::array<std::shared_ptr<Step>, 3> m_steps;
    std::array<unsigned, 3> m_starts {}; // how often each was started, to tell a restart
};
