#include "ports/widgets/announcements.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QWidget>
#include <QtGlobal>

// QWidget::setAccessibleName and setAccessibleDescription send NameChanged and
// DescriptionChanged themselves.

void setAnnouncedName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setAnnouncedDescription(QWidget *widget, const QString &description)
{
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

void announceName(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
        return;
    }
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void announceNews(QWidget *carrier, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(carrier, text);
    QAccessible::updateAccessibility(&event);
#else
    // A screen reader that skips a description equal to the last one it heard still hears the
    // same news twice: a repeat alternates a trailing blank, which is not spoken.
    QString description = text;
    if (carrier->accessibleDescription() == description)
        description += QLatin1Char(' ');
    carrier->setAccessibleDescription(description);
#endif
}

void announceCheckChange(QAbstractItemView *view, const QModelIndex &index)
{
    QAccessibleInterface *viewInterface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = viewInterface ? viewInterface->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(index.row(), index.column()) : nullptr;
    if (!cell)
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}
