/*
 * Gives a QMenu and its actions accessible objects that a screen reader can walk both up and down.
 * MenuAccessible takes its children from menu()->actions() by index, and a QWidgetAction's default
 * widget stands for that action; its parent is the item that opens it. MenuItemAccessible wraps
 * one action together with the menu that shows it. It holds both through QPointer, so a deleted
 * menu or action makes it invalid instead of dangling. Its role, state, texts and actions are read
 * from the action on every call, and nothing is cached.
 */
#include "ports/widgets/menuitemaccessible.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidgetAction>
#include <QWindow>

#include <algorithm>

namespace {

// An item's text without its mnemonic marks ("&Open" is "Open", "&&" one "&").
QString withoutMnemonic(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each '&' that has a next character is dropped and that character kept, so "&&" gives one
        // "&" and "Save &As" gives "Save As"; a lone '&' at the end is kept, because i + 1 is then
        // past the end.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain += text[i];
    }
    return plain;
}

bool isShownItem(const QAction *action)
{
    // descriptionOf skips separators and hidden actions when it looks for a menu's first item.
    return !action->isSeparator() && action->isVisible();
}

} // namespace

MenuAccessible::MenuAccessible(QMenu *menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu)
{ }

QMenu *MenuAccessible::menu() const
{
    // The cast holds because the constructor hands QAccessibleWidget only a QMenu.
    return static_cast<QMenu *>(object());
}

QAccessibleInterface *MenuAccessible::childAt(int x, int y) const
{
    // x and y are screen coordinates, so they are mapped into the menu before the action there is
    // looked up; a point over no action gives null.
    QAction *action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
}

// An item that shows a widget of its own (QWidgetAction) is that widget.
QAccessibleInterface *MenuAccessible::child(int index) const
{
    const QList<QAction *> items = menu()->actions();
    // Indices follow menu()->actions() as a whole, separators and hidden actions included, so they
    // agree with childCount and indexOfChild.
    if (index < 0 || index >= items.size())
        return nullptr;
    if (auto *shown = qobject_cast<QWidgetAction *>(items[index]); shown && shown->defaultWidget())
        return QAccessible::queryAccessibleInterface(shown->defaultWidget());
    return QAccessible::queryAccessibleInterface(items[index]);
}

int MenuAccessible::childCount() const
{
    // Counts every action, separators and hidden ones too, so it matches the indices child and
    // indexOfChild use.
    return int(menu()->actions().size());
}

int MenuAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    const QList<QAction *> items = menu()->actions();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const auto *shown = qobject_cast<QWidgetAction *>(items[i]);
        // A child matches by its action or, for a QWidgetAction, by its default widget, which is
        // what child returns at that index.
        if (items[i] == child->object() || (shown && shown->defaultWidget() == child->object()))
            return int(i);
    }
    return -1;
}

QString MenuAccessible::text(QAccessible::Text t) const
{
    const QString own = QAccessibleWidget::text(t);
    // The title is used only when the Name is empty, so a name set on the menu widget wins; other
    // texts pass through unchanged.
    if (t == QAccessible::Name && own.isEmpty())
        return withoutMnemonic(menu()->title());
    return own;
}

// A menu opened from an item (of the menu bar or of another menu) belongs to that item.
QAccessibleInterface *MenuAccessible::parent() const
{
    QAction *opener = menu()->menuAction();
    // Each widget that carries the opener action, such as a menu bar or a parent menu, is asked
    // for its child at the opener's index.
    for (QObject *object : opener->associatedObjects()) {
        auto *holder = qobject_cast<QWidget *>(object);
        // The menu itself is skipped, and so is any object that is not a widget.
        if (!holder || holder == menu())
            continue;
        QAccessibleInterface *holderInterface = QAccessible::queryAccessibleInterface(holder);
        const int index = int(holder->actions().indexOf(opener));
        // When a holder has no accessible object or gives no item, the next holder is tried; when
        // none is left, the widget's default parent is used.
        if (QAccessibleInterface *item = holderInterface ? holderInterface->child(index) : nullptr)
            return item;
    }
    return QAccessibleWidget::parent();
}

MenuItemAccessible::MenuItemAccessible(QMenu *menu, QAction *action)
    : m_menu(menu)
    , m_action(action)
{ }

QMenu *MenuItemAccessible::menuOf(QAction *action)
{
    // Returns the first QMenu among the objects the action is added to; an action found only in
    // non-menu widgets gives null.
    for (QObject *object : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(object))
            return menu;
    }
    return nullptr;
}

QString MenuItemAccessible::descriptionOf(const QMenu *menu, const QAction *action)
{
    QStringList told;
    const QList<QAction *> items = menu->actions();
    // The first item is the first visible action that is not a separator, so a leading separator
    // does not keep the menu's name from being told; for a menu "&View" whose first shown item has
    // Ctrl+O, that item's description is the plain title with the menu suffix, then ", ", then the
    // native shortcut text.
    const auto first = std::find_if(items.begin(), items.end(), isShownItem);
    if (first != items.end() && *first == action && !menu->title().isEmpty())
        told << withoutMnemonic(menu->title()) + QStringLiteral(" 메뉴");
    // Every item that has a shortcut tells it, after the menu name when both are present.
    if (!action->shortcut().isEmpty())
        told << action->shortcut().toString(QKeySequence::NativeText);
    return told.join(QStringLiteral(", "));
}

bool MenuItemAccessible::isValid() const
{
    // A QPointer becomes null once its object is deleted, so each reader below checks this before
    // using either pointer.
    return m_menu && m_action;
}

QObject *MenuItemAccessible::object() const
{
    return m_action;
}

QWindow *MenuItemAccessible::window() const
{
    // The item has no window of its own; it uses its menu's window, or none when the menu is gone.
    return m_menu ? m_menu->windowHandle() : nullptr;
}

QAccessibleInterface *MenuItemAccessible::childAt(int, int) const
{
    // An item is a leaf for hit testing; points are resolved by MenuAccessible::childAt.
    return nullptr;
}

QAccessibleInterface *MenuItemAccessible::parent() const
{
    // Always the menu the item was made with, even when the action is also shown elsewhere.
    return QAccessible::queryAccessibleInterface(m_menu);
}

// A submenu's item holds the submenu.
QAccessibleInterface *MenuItemAccessible::child(int index) const
{
    // Only index 0 exists, and only when the action opens a submenu, which keeps this in step with
    // childCount and indexOfChild.
    if (index == 0 && m_action && m_action->menu())
        return QAccessible::queryAccessibleInterface(m_action->menu());
    return nullptr;
}

int MenuItemAccessible::childCount() const
{
    return m_action && m_action->menu() ? 1 : 0;
}

int MenuItemAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child && m_action && child->object() == m_action->menu() ? 0 : -1;
}

QString MenuItemAccessible::text(QAccessible::Text t) const
{
    if (!isValid())
        return QString();
    switch (t) {
    case QAccessible::Name:
        // Text after a tab is dropped, so "&Open\tCtrl+O" is named "Open".
        return withoutMnemonic(m_action->text().section(u'\t', 0, 0));
    case QAccessible::Description:
        return descriptionOf(m_menu, m_action);
    case QAccessible::Accelerator:
        return m_action->shortcut().toString(QKeySequence::NativeText);
    default:
        return QString();
    }
}

// Names come from the action, so attempts to set them are ignored.
void MenuItemAccessible::setText(QAccessible::Text, const QString &) { }

QRect MenuItemAccessible::rect() const
{
    if (!isValid())
        return QRect();
    const QRect place = m_menu->actionGeometry(m_action);
    // actionGeometry is in the menu's coordinates; moving it by the menu's screen origin gives the
    // global rectangle.
    return place.translated(m_menu->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role MenuItemAccessible::role() const
{
    // A null action also reads as a separator; a checkable action in an exclusive group is a radio
    // button, any other checkable action a check box.
    if (!m_action || m_action->isSeparator())
        return QAccessible::Separator;
    if (!m_action->isCheckable())
        return QAccessible::MenuItem;
    const QActionGroup *group = m_action->actionGroup();
    return group && group->isExclusive() ? QAccessible::RadioButton : QAccessible::CheckBox;
}

QAccessible::State MenuItemAccessible::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    // The item is invisible when the menu is closed or the action is hidden; separators count as
    // disabled, and therefore not focusable.
    s.invisible = !m_menu->isVisible() || !m_action->isVisible();
    s.disabled = !m_action->isEnabled() || m_action->isSeparator();
    s.focusable = !s.disabled;
    s.focused = m_menu->activeAction() == m_action;
    s.checkable = m_action->isCheckable();
    s.checked = m_action->isChecked();
    s.hasPopup = m_action->menu() != nullptr;
    return s;
}

void *MenuItemAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Only the action interface is offered; every other type gives null.
    if (t == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList MenuItemAccessible::actionNames() const
{
    // A disabled item offers no action; one that opens a submenu offers only showMenu, the rest
    // only press, and doAction accepts the same names.
    if (!isValid() || !m_action->isEnabled())
        return {};
    if (m_action->menu())
        return {showMenuAction()};
    return {pressAction()};
}

void MenuItemAccessible::doAction(const QString &actionName)
{
    if (!isValid() || !m_action->isEnabled())
        return;
    if (actionName == pressAction())
        m_action->trigger();
    else if (actionName == showMenuAction())
        m_menu->setActiveAction(m_action);
}

// Every action name gets the same binding, the action's own shortcut in native text.
QStringList MenuItemAccessible::keyBindingsForAction(const QString &) const
{
    if (!m_action || m_action->shortcut().isEmpty())
        return {};
    return {m_action->shortcut().toString(QKeySequence::NativeText)};
}
