#include "graph/widgets/slicedworkrunner.h"

#include "ports/widgets/application.h"

#include <QTimer>

#include <chrono>

namespace {

// A quarter of a frame: the slices and the window's own work between them keep a key's answer
// within a frame or two, and the work still gets most of the time while the user waits for it.
constexpr std::chrono::milliseconds sliceLength {4};

SlicedWork::Clock::time_point sliceEnd()
{
    return SlicedWork::Clock::now() + sliceLength;
}

} // namespace

SlicedWorkRunner::SlicedWorkRunner(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setSingleShot(true);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, [this] { guarded([this] { runSlice(); }); });
}

void SlicedWorkRunner::start(SlicedWork::Job job, SlicedWork::Step step)
{
    m_work.start(job, std::move(step));
    m_timer->start();
}

void SlicedWorkRunner::startNow(SlicedWork::Job job, SlicedWork::Step step)
{
    if (step(sliceEnd())) {
        m_work.cancel(job); // done at once; any older such job is replaced by it
        return;
    }
    start(job, std::move(step));
}

// The timer starts again before the slice runs, so that a slice that throws does not stop the
// jobs that are left.
void SlicedWorkRunner::runSlice()
{
    m_timer->start();
    if (!m_work.runUntil(sliceEnd()))
        m_timer->stop();
}
