#pragma once

// Accessible names and descriptions that change while the user works (an answer, a read-out,
// what a picture shows). Qt 6.4 changes them silently; these also tell a listening screen
// reader of the change.

class QString;
class QWidget;

// Sets widget's accessible name and announces the change; an unchanged name announces nothing.
void setAnnouncedName(QWidget *widget, const QString &name);
// The same for the accessible description.
void setAnnouncedDescription(QWidget *widget, const QString &description);
// Sets widget's accessible name and announces it even when it is unchanged: the user asked
// for it again (the same answer twice).
void announceName(QWidget *widget, const QString &name);
