#pragma once

// When the application's error reports are shown. An error box is modal: it runs an event loop
// of its own, and one opened from inside a handler lets every other event in while that
// handler is half done: a resize that has cleared the plot and not yet drawn it, a layout whose
// geometry is half set, a paint, a showing, a change of focus, a gesture's timer. Whatever those
// events do then works on half-made state (and Qt's own, under a layout, may not survive it).
// So a report made while an event is being dispatched waits, and is shown once the event loop
// is back at its top level, between events; a report made outside any event (a direct call) is
// shown at once. Boxes come one after another, never one inside another, each with the text it
// was given.
//
// Plain C++: the application object tells it when each event's dispatch starts and ends, shows
// a text through `show` and runs deliver() when asked through `requestDelivery`.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

class ErrorReports
{
public:
    // show: shows one text in the error box and returns once the box is closed.
    // requestDelivery: asks the event loop to call deliver() at its next turn, as an event of
    // its own.
    ErrorReports(
        std::function<void(const std::string &)> show, std::function<void()> requestDelivery);

    // Around the dispatch of every event, nested events included.
    void eventStarted() { ++m_depth; }
    void eventEnded();
    // Counts one event's dispatch for as long as it lives.
    class Dispatch
    {
    public:
        explicit Dispatch(ErrorReports &reports)
            : m_reports(reports)
        {
            m_reports.eventStarted();
        }
        ~Dispatch() { m_reports.eventEnded(); }
        Dispatch(const Dispatch &) = delete;
        Dispatch &operator=(const Dispatch &) = delete;

    private:
        ErrorReports &m_reports;
    };

    // A report: shown at once outside any event, else kept until the loop is back at its top
    // level. A text that already waits is not kept twice: the events that come before the
    // loop turns (a burst of mouse moves) would otherwise open one box each.
    void report(std::string text);

    // The call requested: shows every waiting report, one box after another, when the event
    // that runs it is the only one under way and no box is open; else leaves them waiting for
    // the loop's next return to its top level.
    void deliver();

    // The reports not shown yet.
    std::size_t waiting() const { return m_waiting.size(); }

private:
    void requestDelivery();
    void showWaiting();

    std::function<void(const std::string &)> m_show;
    std::function<void()> m_requestDelivery;
    std::deque<std::string> m_waiting;
    int m_depth = 0; // events under way, one inside another
    bool m_deliveryRequested = false;
    bool m_showing = false; // a box is open
};
