#pragma once

// Telling a screen reader what changed while the user works (an answer, a read-out, what a
// picture shows). Qt 6.4 changes accessible names and descriptions silently; these also send
// the change.
//
// What Orca 43 speaks of it: a change of name or description only on the object that has the
// focus (a label's name change elsewhere is dropped), a name only when it differs from the last
// one it heard there, and every change of the focused object's description, the same text again
// included. News that must be heard (an answer, the trace read-out) therefore goes through the
// focused widget's description (announceNews); from Qt 6.8 on it is sent as an announcement.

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
// Has text spoken at once, the same text twice included, as news of carrier: the widget that
// has the focus while the news comes (the sheet for its answer, the plot for its read-out).
// Before Qt 6.8 the text becomes carrier's accessible description until the next news or until
// the carrier sets another one.
void announceNews(QWidget *carrier, const QString &text);
// Tells that the check box of view's item at index was checked or unchecked: Qt 6.4 tells a
// screen reader nothing when a model's check state changes.
void announceCheckChange(QAbstractItemView *view, const QModelIndex &index);
