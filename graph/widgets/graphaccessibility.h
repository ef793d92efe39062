#pragma once

// How a screen reader meets the graph window's own widgets: the plot image (PlotImage) as a
// picture (role Graphic), with the name and description the window gives it; the read-out
// strip (ReadoutStrip) as one text (role StaticText) named by the whole read-out, its labels
// folded into that name. Every other widget keeps Qt's own accessible object. Their changes
// are announced through ports/widgets/announcements.h.

#include <QAccessible>

class QString;
class QWidget;

// Installs the accessible objects above with Qt; Qt ignores every call after the first.
void installGraphAccessibility();
