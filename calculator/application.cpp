/*
 * A QApplication that turns a std::exception escaping any event handler into a message in a
 * replaceable ErrorBox, a modal Qt message box by default.
 */
#include "calculator/application.h"

#include "runtime/errors.h"

#include <QMessageBox>

namespace {

class MessageErrorBox : public ErrorBox
{
public:
    void show(const std::string &text) override
    {
        QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ApplicationTitle),
            QString::fromStdString(text), QMessageBox::Ok, QApplication::activeWindow());
        // exec blocks in a local event loop until the user presses OK.
        box.exec();
    }
};

} // namespace

BriselApplication::BriselApplication(int &argc, char **argv)
    : QApplication(argc, argv)
    , m_errorBox(std::make_unique<MessageErrorBox>())
{
    setApplicationName(QString::fromUtf8(ApplicationTitle));
}

BriselApplication::~BriselApplication() = default;

bool BriselApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        // Catching here keeps the exception from unwinding out of Qt's event loop, and returning
        // true counts the event as handled. Exceptions not derived from std::exception pass
        // through.
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportError(error);
        return true;
    }
}

void BriselApplication::setErrorBox(std::unique_ptr<ErrorBox> box)
{
    m_errorBox = std::move(box);
}

void BriselApplication::reportError(const std::exception &error)
{
    m_errorBox->show(errorBoxText(error.what()));
}

BriselApplication *BriselApplication::instance()
{
    // Null when the application object is a plain QCoreApplication or QApplication rather than a
    // BriselApplication.
    return dynamic_cast<BriselApplication *>(QCoreApplication::instance());
}
