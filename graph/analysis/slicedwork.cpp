/*
 * Keeps one step per job in a slot whose index is the job's urgency. runUntil visits the slots in
 * that order and moves to the next job only when one finishes before the deadline.
 */
#include "graph/analysis/slicedwork.h"

#include <algorithm>
#include <utility>

void SlicedWork::start(Job job, Step step)
{
    m_steps[index(job)] = std::make_shared<Step>(std::move(step));
    ++m_starts[index(job)];
}

void SlicedWork::cancel(Job job)
{
    m_steps[index(job)] = nullptr;
}

bool SlicedWork::busy() const
{
    return std::any_of(m_steps.begin(), m_steps.end(),
        [](const std::shared_ptr<Step> &step) { return step != nullptr; });
}

// The slice keeps its step alive: the step may replace or cancel its own job.
bool SlicedWork::runUntil(Clock::time_point deadline)
{
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        if (!m_steps[i])
            continue;
        // A start count that changes during the call means the step restarted its own job; that
        // new step is then kept rather than cleared.
        const unsigned started = m_starts[i];
        const std::shared_ptr<Step> step = m_steps[i];
        bool finished = true;
        try {
            finished = (*step)(deadline);
        } catch (...) {
            if (m_starts[i] == started)
                m_steps[i] = nullptr;
            throw;
        }
        if (finished && m_starts[i] == started)
            m_steps[i] = nullptr;
        if (!finished || Clock::now() >= deadline)
            break;
    }
    return busy();
}
