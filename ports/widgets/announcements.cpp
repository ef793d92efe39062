#include "ports/widgets/announcements.h"

#include <QAccessible>
#include <QWidget>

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
