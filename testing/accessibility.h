#pragma once

// What a screen reader finds in a window: the accessible objects below it, walked in-process
// through Qt's accessibility interfaces (no bus needed, offscreen works). Header-only, for the
// widget tests.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace accessibility {

// Roles a user operates: buttons, fields, lists, tabs, menus and the like.
inline bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::MenuBar:
    case QAccessible::MenuItem:
    case QAccessible::ToolBar:
    case QAccessible::Link:
        return true;
    default:
        return false;
    }
}

// "objectName (role)" of the object behind iface, for messages.
inline QString describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    const QString name
        = object && !object->objectName().isEmpty() ? object->objectName() : QStringLiteral("?");
    return QStringLiteral("%1 (role %2, text \"%3\")")
        .arg(name)
        .arg(int(iface->role()))
        .arg(iface->text(QAccessible::Name).isEmpty() ? iface->text(QAccessible::Description)
                                                      : iface->text(QAccessible::Name));
}

// Calls visit(iface) for iface and every accessible object below it, depth first.
template<class Visit>
void walk(QAccessibleInterface *iface, Visit &&visit, int depth = 0)
{
    if (!iface || depth > 64)
        return;
    visit(iface);
    const int count = iface->childCount();
    for (int i = 0; i < count; ++i)
        walk(iface->child(i), visit, depth + 1);
}

// Every interactive object below window (hidden pages included) that has no accessible name.
inline QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    walk(QAccessible::queryAccessibleInterface(window), [&unnamed](QAccessibleInterface *iface) {
        if (isInteractive(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(iface);
    });
    return unnamed;
}

} // namespace accessibility
