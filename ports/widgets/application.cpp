/*
 * Builds the application object, which owns the error box and the queue of reports, and sends
 * every caught exception there. The first callback shows a report's text in the box. The second
 * posts a queued call, so delivery waits for the event loop. notify holds a Dispatch of the
 * reports for each event it passes on.
 */
#include "ports/widgets/application.h"

#include "ports/widgets/qtmessagebox.h"
#include "runtime/errors.h"

#include <cstdio>

void reportError(const std::exception &error) noexcept
{
    try {
        if (BriselApplication *app = BriselApplication::instance())
            app->reportError(error);
        else
            std::fprintf(stderr, "%s\n", errorBoxText(error.what()).c_str());
    } catch (...) {
        // Nothing more can be done for an error while an error is being shown.
    }
}

BriselApplication::BriselApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_errorBox(std::make_unique<QtMessageBox>())
    , m_reports(
          [this](const std::string &text) {
              m_errorBox->ask({ApplicationTitle, text, MessageIcon::Error, MessageButtons::Ok});
          },
          [this] {
              // Queued, so deliver runs from the event loop after the event now being dispatched
              // has returned.
              QMetaObject::invokeMethod(
                  this, [this] { m_reports.deliver(); }, Qt::QueuedConnection);
          })
{
    setApplicationName(QString::fromUtf8(ApplicationTitle));
}

BriselApplication::~BriselApplication() = default;

bool BriselApplication::notify(QObject *receiver, QEvent *event)
{
    // Lives for the whole of this dispatch, so a report made while the event is handled waits for
    // the loop.
    const ErrorReports::Dispatch dispatch(m_reports);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(error);
        return true;
    }
}

void BriselApplication::setErrorBox(std::unique_ptr<MessageBox> box)
{
    m_errorBox = std::move(box);
}

void BriselApplication::reportError(const std::exception &error)
{
    m_reports.report(errorBoxText(error.what()));
}

BriselApplication *BriselApplication::instance()
{
    return dynamic_cast<BriselApplication *>(QCoreApplication::instance());
}
