#pragma once

// Telling a screen reader what changed while the user works (an answer, a read-out, what a
// picture shows). Qt 6.4 changes accessible names and descriptions silently; these also send
// the change.
//
// What Orca 43 speaks of it on Qt 6.4: no change of a name or a description at all (Qt 6.4 sends
// the object where the new text belongs, and Orca drops a label's name change before it looks),
// but a notification as it shows. News that must be heard (an answer, the trace read-out)
// therefore shows a notification of the carrier's window, named by the news (announceNews);
// from Qt 6.8 on it is sent as an announcement.

class QAbstractItemView;
class QModelIndex;
class QString;
class QWidget;

// Sets widget's accessible name and announces the change; an unchanged name announces nothing.
void setAnnouncedName(QWidget *widget, const QString &name);
// The same for the accessible description.
void setAnnouncedDescription(QWidget *widget, const QString &description);
// Sets widget's accessible name and announces it even when it is unchanged: the user asked
// for it again (the same answer twice).
void announceName(QWidget *widget, const QString &name);
// Has text spoken at once, the same text twice included, as news of carrier (the sheet for its
// answer, the plot for its read-out). Before Qt 6.8 a notification of carrier's window shows,
// named by text (objectName "screenReaderNews", of no size, so nothing is seen).
void announceNews(QWidget *carrier, const QString &text);
// Tells that the check box of view's item at index was checked or unchecked: Qt 6.4 tells a
// screen reader nothing when a model's check state changes.
void announceCheckChange(QAbstractItemView *view, const QModelIndex &index);
