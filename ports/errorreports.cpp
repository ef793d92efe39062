#include "ports/errorreports.h"

#include <algorithm>
#include <utility>

ErrorReports::ErrorReports(
    std::function<void(const std::string &)> show, std::function<void()> requestDelivery)
    : m_show(std::move(show))
    , m_requestDelivery(std::move(requestDelivery))
{ }

// Back at the top level with reports waiting: they are shown at the loop's next turn, as an
// event of their own, once whatever Qt does after this event (the rest of a resize, the
// window system's next events) is done.
void ErrorReports::eventEnded()
{
    --m_depth;
    if (m_depth == 0 && !m_waiting.empty())
        requestDelivery();
}

void ErrorReports::report(std::string text)
{
    if (std::find(m_waiting.begin(), m_waiting.end(), text) == m_waiting.end())
        m_waiting.push_back(std::move(text));
    if (m_depth == 0 && !m_showing)
        showWaiting();
}

void ErrorReports::deliver()
{
    m_deliveryRequested = false;
    if (m_depth <= 1 && !m_showing)
        showWaiting();
}

void ErrorReports::requestDelivery()
{
    if (std::exchange(m_deliveryRequested, true))
        return;
    m_requestDelivery();
}

// Reports made while a box is open (by the events its own loop dispatches) wait for it and
// come next.
void ErrorReports::showWaiting()
{
    m_showing = true;
    try {
        while (!m_waiting.empty()) {
            const std::string text = std::move(m_waiting.front());
            m_waiting.pop_front();
            m_show(text);
        }
    } catch (...) {
        m_showing = false;
        throw;
    }
    m_showing = false;
}
