#include "ports/widgets/announcements.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QVariant>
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

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

namespace {

const char newsName[] = "screenReaderNews";

void tellNobody(QAccessibleEvent *) { }

// The focused widget of carrier's window that can tell news by its description: Orca 43 speaks a
// description change of the object it has the focus on as it is, where a notification comes
// with the word "notification" before it. An item view's focus is on its current item, which
// has no description of its own to change.
QWidget *focusTellingNews(const QWidget *carrier)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != carrier->window() || qobject_cast<QAbstractItemView *>(focus))
        return nullptr;
    return focus;
}

// The widget carries the news as its description for the time of one event (marked by the
// property newsName); its own description comes back without a word to a screen reader.
void tellByDescription(QWidget *focus, const QString &text)
{
    const QString kept = focus->accessibleDescription();
    focus->setProperty(newsName, true);
    focus->setAccessibleDescription(text);
    focus->setProperty(newsName, QVariant());
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(tellNobody);
    focus->setAccessibleDescription(kept);
    QAccessible::installUpdateHandler(handler);
}

QAccessibleInterface *newsAccessible(const QString &className, QObject *object)
{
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
    if (QWidget *focus = focusTellingNews(carrier)) {
        tellByDescription(focus, text);
        return;
    }
    QWidget *news = newsOf(carrier->window());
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
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(cell, changed);
    QAccessible::updateAccessibility(&event);
}
