#pragma once

// The accessibility events Qt sends while a widget test runs, as a screen reader's bridge
// receives them. Qt hands events to its bridges whether or not a screen reader listens (an
// update handler would hear nothing offscreen); this bridge is a static plugin, so a test
// program that links testing_widgets imports it once, in one of its files:
//
//     Q_IMPORT_PLUGIN(AccessibilityEventRecorder)

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace testsupport {

struct AccessibilityEvent
{
    QObject *object = nullptr;
    QAccessible::Event type = QAccessible::NameChanged;
    QString name; // the object's accessible name when the event was sent
    QString description; // and its accessible description
    QString message; // the text of an announcement (Qt 6.8 and later)
    QAccessible::Role role = QAccessible::NoRole; // the object's role when the event was sent

    bool operator==(const AccessibilityEvent &other) const = default;
};

// Every event since the last clear, in order.
QList<AccessibilityEvent> &accessibilityEvents();
// The events of one type for object, in order.
QList<AccessibilityEvent> eventsOf(const QObject *object, QAccessible::Event type);
// The news told since the last clear (ports/widgets/announcements.h, announceNews), in order:
// the names of the notifications shown, or from Qt 6.8 the texts of the announcements.
QStringList newsTold();

} // namespace testsupport
