#pragma once

// SlicedWorkRunner: runs a window's long work (graph/analysis/slicedwork.h) a slice of about
// 4 ms at each turn of the event loop, so that keys, paints and the screen reader are answered
// between the slices. Errors of a slice that Qt's timer runs go to the application's error
// report.

#include "graph/analysis/slicedwork.h"

#include <QObject>

class QTimer;

class SlicedWorkRunner : public QObject
{
    Q_OBJECT
public:
    explicit SlicedWorkRunner(QObject *parent = nullptr);

    // Runs step from the loop's next turn on; replaces that job under way.
    void start(SlicedWork::Job job, SlicedWork::Step step);
    // As start, but the first slice runs now: work the user waits for that takes less than a
    // slice is done when this returns, as if it were not sliced. Errors of that slice pass to
    // the caller.
    void startNow(SlicedWork::Job job, SlicedWork::Step step);
    void cancel(SlicedWork::Job job) { m_work.cancel(job); }
    bool running(SlicedWork::Job job) const { return m_work.running(job); }

private:
    void runSlice();

    SlicedWork m_work;
    QTimer *m_timer = nullptr;
};
