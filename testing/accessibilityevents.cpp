/*
 * Records every accessibility event Qt hands to its bridges into one program-wide list. Qt creates
 * a RecordingBridge through the AccessibilityEventRecorder plugin, and the bridge copies each
 * event's object and type, along with the interface's name, description and role at that moment.
 * eventsOf and newsTold only read that list in order; tests clear it themselves through the
 * reference accessibilityEvents returns.
 */
#include "testing/accessibilityevents.h"

#include <QAccessibleBridgePlugin>
#include <QAccessibleInterface>

namespace testsupport {

QList<AccessibilityEvent> &accessibilityEvents()
{
    // A function-local static, so the list exists before the first event arrives and every bridge
    // appends to the same one.
    static QList<AccessibilityEvent> events;
    return events;
}

QList<AccessibilityEvent> eventsOf(const QObject *object, QAccessible::Event type)
{
    QList<AccessibilityEvent> found;
    for (const AccessibilityEvent &event : accessibilityEvents()) {
        if (event.object == object && event.type == type)
            found << event;
    }
    return found;
}

QStringList newsTold()
{
    QStringList told;
    for (const AccessibilityEvent &event : accessibilityEvents()) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event.type == QAccessible::Announcement)
            told << event.message;
#else
        // Before Qt 6.8, news arrives as a shown object of role Notification whose accessible name
        // is the text.
        if (event.type == QAccessible::ObjectShow && event.role == QAccessible::Notification)
            told << event.name;
#endif
    }
    return told;
}

} // namespace testsupport

namespace {

class RecordingBridge : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface *) override { }
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
        testsupport::AccessibilityEvent recorded;
        recorded.object = event->object();
        recorded.type = event->type();
        // Read now, so a later change of the object's texts or role does not alter what this event
        // recorded.
        if (QAccessibleInterface *iface = event->accessibleInterface()) {
            recorded.name = iface->text(QAccessible::Name);
            recorded.description = iface->text(QAccessible::Description);
            recorded.role = iface->role();
        }
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        if (event->type() == QAccessible::Announcement)
            recorded.message = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
        testsupport::accessibilityEvents() << recorded;
    }
};

} // namespace

class AccessibilityEventRecorder : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "accessibilityevents.json")

public:
    QAccessibleBridge *create(const QString &) override { return new RecordingBridge; }
};

#include "accessibilityevents.moc"
