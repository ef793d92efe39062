#pragma once

// Finding a window's controls in widget tests, and an error box that records what it shows.
// Header-only, for the Qt tests.

#include "ports/messagebox.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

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
// the log the test keeps, and answers OK.
class RecordingErrorBox : public MessageBox
{
public:
    explicit RecordingErrorBox(std::vector<std::string> &log)
        : m_log(log)
    { }
    MessageAnswer ask(const Message &message) override
    {
        m_log.push_back(message.text);
        return MessageAnswer::Ok;
    }

private:
    std::vector<std::string> &m_log;
};

} // namespace testsupport
