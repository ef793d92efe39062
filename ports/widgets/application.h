#pragma once

// The application object, shared by every window, and the one application-wide error handler.
//
// Qt does not carry exceptions through its event loop: an error thrown by our code must be
// caught where Qt calls into it (an event handler, a slot, a timer) and handed to
// reportError() there. guarded() does both. notify() catches what escapes all the same, as a
// last resort, and reports it alike. A report made while an event is being dispatched is shown
// once the event loop is back at its top level (ports/errorreports.h): no error box ever opens
// inside a resize, a layout, a paint, a showing, a change of focus or a timer.

#include "ports/errorreports.h"
#include "ports/messagebox.h"

#include <QApplication>

#include <exception>
#include <memory>

inline constexpr const char *ApplicationTitle = "Talvo Calculator";

// Reports error in the error box of the running BriselApplication: at once when no event is being
// dispatched, else once the event loop is back at its top level. Without one (a plain
// QApplication in a test) the message goes to standard error instead.
void reportError(const std::exception &error) noexcept;

// Runs action, the body of something Qt calls (an event handler, a slot, a timer), and
// reports any error it throws, so that nothing unwinds into Qt.
template<class Action>
void guarded(Action &&action) noexcept
{
    try {
        action();
    } catch (const std::exception &error) {
        reportError(error);
    }
}

class BriselApplication : public QApplication
{
public:
    BriselApplication(int &argc, char **argv);
    ~BriselApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Replaces the box the errors are shown in (a QMessageBox at first); tests install one
    // that records what it is asked.
    void setErrorBox(std::unique_ptr<MessageBox> box);
    // Reports error in the error box: its message, with a full stop when it sorts after '.',
    // captioned with the application title, an error icon and an OK button; shown at once
    // outside any event, else once the event loop is back at its top level.
    void reportError(const std::exception &error);

    // The running application object; null when there is none or it is a plain QApplication.
    static BriselApplication *instance();

private:
    std::unique_ptr<MessageBox> m_errorBox;
    ErrorReports m_reports;
};
