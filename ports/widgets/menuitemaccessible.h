#pragma once

// What a screen reader finds in an item of a QMenu, as Qt's own accessible menu item offers it
// (name, place, state, pressing), and what Orca 43 on Qt 6.4 misses there:
//
// - A check item is a check box and a radio item (one of an exclusive group) a radio button, so
//   that its state is spoken both ways: Qt 6.4 sends no "checkable" state, and Orca speaks a
//   plain menu item's check state only when it is checked.
// - The description names the item's key ("Ctrl+O"), which Orca does not read from Qt's key
//   binding, and, on the first item of a menu, the menu ("파일 메뉴"): Orca speaks no popup menu
//   as the context of its items, and a menu opened from the keyboard shows its first item at
//   once.
//
// A menu (MenuAccessible) finds its items by their objects whatever their role: Qt's own menu
// object knows only items of the role MenuItem, and Orca drops an item whose place in its menu
// is unknown. The items of a menu bar keep Qt's own object.

#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>

class QAction;
class QMenu;

class MenuAccessible : public QAccessibleWidget
{
public:
    explicit MenuAccessible(QMenu *menu);

    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    QAccessibleInterface *parent() const override;

private:
    QMenu *menu() const;
};

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    MenuItemAccessible(QMenu *menu, QAction *action);

    // The menu that shows action, if it is shown in one.
    static QMenu *menuOf(QAction *action);
    // The description told with action in menu: the menu on its first item, then the key.
    static QString descriptionOf(const QMenu *menu, const QAction *action);

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    QPointer<QMenu> m_menu;
    QPointer<QAction> m_action;
};
