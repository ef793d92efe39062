#include "ports/widgets/accessibilityfixes.h"

#include "ports/widgets/lineeditaccessible.h"
#include "ports/widgets/menuitemaccessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

namespace {

QAccessibleInterface *fixedAccessible(const QString &, QObject *object)
{
    if (auto *edit = qobject_cast<QLineEdit *>(object))
        return new LineEditAccessible(edit);
    if (auto *menu = qobject_cast<QMenu *>(object))
        return new MenuAccessible(menu);
    if (auto *action = qobject_cast<QAction *>(object)) {
        QMenu *menu = MenuItemAccessible::menuOf(action);
        return menu ? new MenuItemAccessible(menu, action) : nullptr;
    }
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

void tellPlatform(QAccessibleEvent *event);

// Hands an event to the platform's bridge. Qt calls an update handler only while a screen reader
// is active; the bridge is reached by taking the handler out for the time of one event.
void passOn(QAccessibleEvent *event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(tellPlatform);
}

// A line edit drops its selection as the focus leaves it, and a field may put its caret back
// at the start once left: Orca 43 speaks either as "Text unselected." on every move from one
// selected field to the next. A field without the focus has no caret or selection to tell.
bool isDeselectionOnLeaving(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::TextSelectionChanged
        && event->type() != QAccessible::TextCaretMoved)
        return false;
    const auto *edit = qobject_cast<QLineEdit *>(event->object());
    return edit && !edit->hasFocus() && !edit->hasSelectedText();
}

// The menu open with an item chosen in it, if any.
QMenu *openMenuWithItem()
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && menu->activeAction() ? menu : nullptr;
}

// While a menu is open the window behind it may tell of its focus widget again (as Qt passes from
// one menu of the bar to the next, X gives the keyboard back to the window for a moment), and a
// screen reader would leave the menu for that widget: the menu's chosen item is told instead.
// A widget inside the menu (a QWidgetAction's, such as a colour palette) is no widget behind it.
bool isFocusBehindOpenMenu(const QAccessibleEvent *event)
{
    QMenu *menu = event->type() == QAccessible::Focus ? openMenuWithItem() : nullptr;
    QObject *object = event->object();
    if (!menu || !object || qobject_cast<QMenu *>(object) || object->inherits("QMenuBar"))
        return false;
    const auto *widget = qobject_cast<QWidget *>(object);
    return !widget || !menu->isAncestorOf(widget);
}

void tellMenuItem(QMenu *menu)
{
    QAccessibleEvent focus(menu, QAccessible::Focus);
    focus.setChild(int(menu->actions().indexOf(menu->activeAction())));
    passOn(&focus);
}

// The current item of an item view that tells of its own focus, if it has one: a screen reader
// would speak the view with its description (often a hint for the mouse) instead of the item
// the keyboard is on.
QAccessibleInterface *currentItemTakingFocus(const QAccessibleEvent *event)
{
    if (event->type() != QAccessible::Focus || event->child() >= 0)
        return nullptr;
    auto *view = qobject_cast<QAbstractItemView *>(event->object());
    if (!view || !view->currentIndex().isValid())
        return nullptr;
    QAccessibleInterface *viewInterface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = viewInterface ? viewInterface->tableInterface() : nullptr;
    const QModelIndex current = view->currentIndex();
    return table ? table->cellAt(current.row(), current.column()) : nullptr;
}

// Passes every accessibility event on to the platform's bridge but the ones above.
void tellPlatform(QAccessibleEvent *event)
{
    if (isDeselectionOnLeaving(event))
        return;
    if (isFocusBehindOpenMenu(event)) {
        tellMenuItem(openMenuWithItem());
        return;
    }
    if (QAccessibleInterface *item = currentItemTakingFocus(event)) {
        QAccessibleEvent focus(item, QAccessible::Focus);
        passOn(&focus);
        return;
    }
    passOn(event);
}

} // namespace

void installAccessibilityFixes()
{
    QAccessible::installFactory(fixedAccessible); // a second installation is ignored
    static bool handlerInstalled = false;
    if (!handlerInstalled) {
        QAccessible::installUpdateHandler(tellPlatform);
        handlerInstalled = true;
    }
    static QPointer<FocusBeforeCaret> focusBeforeCaret;
    if (!focusBeforeCaret && qApp) {
        focusBeforeCaret = new FocusBeforeCaret(qApp);
        qApp->installEventFilter(focusBeforeCaret);
    }
}
