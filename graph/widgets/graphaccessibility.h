#pragma once

// How a screen reader meets the graph window's own widgets: the plot image (PlotImage) as a
// picture (role Graphic), with the name and description the window gives it; the read-out
// strip (ReadoutStrip) as one text (role StaticText) named by the whole read-out, its labels
// folded into that name. Every other widget keeps Qt's own accessible object.

#include <QAccessible>

class QString;
class QWidget;

// Installs the accessible objects above with Qt; Qt ignores every call after the first.
void installGraphAccessibility();

// Change the accessible name or description of widget and announce the change to the screen
// reader (Qt 6.4 changes them silently); an unchanged text announces nothing.
void setAnnouncedName(QWidget *widget, const QString &name);
void setAnnouncedDescription(QWidget *widget, const QString &description);

// Qt passes announcements on only while a screen reader listens, which no test can arrange;
// a test may watch them here (null: nobody watches).
using AnnouncementWatcher = void (*)(QObject *object, QAccessible::Event change);
void watchAnnouncements(AnnouncementWatcher watcher);
