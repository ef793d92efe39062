#include "ports/widgets/accessibilityfixes.h"

#include "ports/widgets/lineeditaccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>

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

class FocusFirst : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit *>(watched)) {
            QAccessibleEvent focus(watched, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        return false;
    }
};

} // namespace

void installAccessibilityFixes()
{
    QAccessible::installFactory(fixedAccessible); // a second installation is ignored
    static QPointer<FocusFirst> focusFirst;
    if (!focusFirst && qApp) {
        focusFirst = new FocusFirst(qApp);
        qApp->installEventFilter(focusFirst);
    }
}
