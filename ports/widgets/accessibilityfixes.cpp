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

// Passes every accessibility event on to the platform's bridge but the one a line edit sends as
// the focus leaves it and it drops its selection: Orca 43 speaks that as "Text unselected." on
// every move from one selected field to the next. Qt calls an update handler only while a
// screen reader is active; the platform's bridge is reached by taking the handler out for the
// time of one event.
void withoutDeselectionOnLeaving(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto *edit = qobject_cast<QLineEdit *>(event->object());
        if (edit && !edit->hasFocus() && !edit->hasSelectedText())
            return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(withoutDeselectionOnLeaving);
}

} // namespace

void installAccessibilityFixes()
{
    QAccessible::installFactory(fixedAccessible); // a second installation is ignored
    static bool handlerInstalled = false;
    if (!handlerInstalled) {
        QAccessible::installUpdateHandler(withoutDeselectionOnLeaving);
        handlerInstalled = true;
    }
    static QPointer<FocusBeforeCaret> focusBeforeCaret;
    if (!focusBeforeCaret && qApp) {
        focusBeforeCaret = new FocusBeforeCaret(qApp);
        qApp->installEventFilter(focusBeforeCaret);
    }
}
