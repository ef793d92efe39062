#include "ports/widgets/accessibilityfixes.h"

#include "ports/widgets/lineeditaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

QAccessibleInterface *fixedAccessible(const QString &, QObject *object)
{
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new LineEditAccessible(edit);
    auto *stack = qobject_cast<QStackedWidget *>(object);
    if (stack && qobject_cast<QTabWidget *>(stack->parent()))
        return new QAccessibleWidget(stack, QAccessible::Client);
    return nullptr;
}

// Holds back the FocusIn of a line edit that Tab reached until Qt has told of the focus; the
// field then selects its text and tells of its caret and selection.
class FocusBeforeCaret : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_replaying || event->type() != QEvent::FocusIn)
            return false;
        auto *edit = qobject_cast<QLineEdit *>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (!edit || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason))
            return false;
        QTimer::singleShot(0, edit, [this, edit, reason] {
            if (!edit->hasFocus())
                return;
            m_replaying = true;
            QFocusEvent again(QEvent::FocusIn, reason);
            QCoreApplication::sendEvent(edit, &again);
            m_replaying = false;
        });
        return true;
    }

private:
    bool m_replaying = false;
};

} // namespace

void installAccessibilityFixes()
{
    QAccessible::installFactory(fixedAccessible); // a second installation is ignored
    static QPointer<FocusBeforeCaret> focusBeforeCaret;
    if (!focusBeforeCaret && qApp) {
        focusBeforeCaret = new FocusBeforeCaret(qApp);
        qApp->installEventFilter(focusBeforeCaret);
    }
}
