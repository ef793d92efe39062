/*
 * Sets accessible names and descriptions so that a screen reader hears of the change, and sends
 * news, check changes and repeated names that Qt would not send on its own. From Qt 6.8 news goes
 * out as an announcement event. Before that, each window reuses one hidden child widget of no
 * size, which a factory reports as a notification, and the widget is shown again under the new
 * text.
 */
#include "ports/widgets/announcements.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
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
    // A changed name is sent by setAccessibleName itself; returning here keeps the event from
    // going out twice.
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
        return;
    }
    // The name is already equal, so setAccessibleName would send nothing; the event is sent by
    // hand so the same answer is heard again.
    QAccessibleEvent event(widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

namespace {

const char newsName[] = "screenReaderNews";

QAccessibleInterface *newsAccessible(const QString &className, QObject *object)
{
    // Only a plain QWidget with the news object name becomes a notification; every other object
    // gets Qt's own interface through the null return.
    if (className == QLatin1String("QWidget") && object->objectName() == QLatin1String(newsName))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

QWidget *newsOf(QWidget *window)
{
    auto *news = window->findChild<QWidget *>(QLatin1String(newsName), Qt::FindDirectChildrenOnly);
    if (!news) {
        QAccessible::installFactory(newsAccessible); // a second installation is ignored
        news = new QWidget(window);
        news->setObjectName(QLatin1String(newsName));
        news->setGeometry(0, 0, 0, 0);
        news->setAttribute(Qt::WA_TransparentForMouseEvents);
        news->hide();
    }
    return news;
}

} // namespace

#endif

void announceNews(QWidget *carrier, const QString &text)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent event(carrier, text);
    QAccessible::updateAccessibility(&event);
#else
    QWidget *news = newsOf(carrier->window());
    // Hiding first makes the show below a new showing each time, so the same text twice still
    // appears as a fresh notification.
    news->hide();
    news->setAccessibleName(text);
    news->show();
#endif
}

void announceCheckChange(QAbstractItemView *view, const QModelIndex &index)
{
    QAccessibleInterface *viewInterface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = viewInterface ? viewInterface->tableInterface() : nullptr;
    QAccessibleInterface *cell = table ? table->cellAt(index.row(), index.column()) : nullptr;
    if (!cell)
        return;
    // Only the checked flag is set, so the event names that one state as changed and the reader
    // asks the cell for its new value.
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}
