#pragma once

// Finding a window's controls in widget tests, and an error box that records what it shows.
// Header-only, for the Qt tests.

#include "ports/messagebox.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The control of type T named name below root; a missing control ends the test program.
template<typename T>
T *control(const QObject *root, const char *name)
{
    T *found = root->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// An error box for BriselApplication::setErrorBox: appends each text it is asked to show to
// the log the test keeps, runs afterEach (when given) as the user closes the box, and answers
// OK.
class RecordingErrorBox : public MessageBox
{
public:
    explicit RecordingErrorBox(
        std::vector<std::string> &log, std::function<void()> afterEach = nullptr)
        : m_log(log)
        , m_afterEach(std::move(afterEach))
    { }
    MessageAnswer ask(const Message &message) override
    {
        m_log.push_back(message.text);
        if (m_afterEach)
            m_afterEach();
        return MessageAnswer::Ok;
    }

private:
    std::vector<std::string> &m_log;
    std::function<void()> m_afterEach;
};

// The loop's turn after the events a test sent: the application shows the errors they met once
// the loop is back at its top level (ports/errorreports.h), as it does here.
inline void showWaitingErrors()
{
    QCoreApplication::sendPostedEvents();
}

} // namespace testsupport
