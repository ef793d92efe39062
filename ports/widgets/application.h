#pragma once

// The application object, shared by every window. Every error that escapes an event handler
// of any window (an engine fault on the sheet, a file error in the graph window, ...) ends in
// notify(), which shows it in the error box and lets the program go on with the next event.

#include "ports/messagebox.h"

#include <QApplication>

#include <exception>
#include <memory>

inline constexpr const char *ApplicationTitle = "Talvo Calculator";

class BriselApplication : public QApplication
{
public:
    BriselApplication(int &argc, char **argv);
    ~BriselApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Replaces the box the errors are shown in (a QMessageBox at first); tests install one
    // that records what it is asked.
    void setErrorBox(std::unique_ptr<MessageBox> box);
    // Shows error in the error box: its message, with a full stop when it sorts after '.',
    // captioned with the application title, an error icon and an OK button.
    void reportError(const std::exception &error);

    // The running application object; null when there is none or it is a plain QApplication.
    static BriselApplication *instance();

private:
    std::unique_ptr<MessageBox> m_errorBox;
};
