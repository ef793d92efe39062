#pragma once

// What the graph window's source files share to wire its controls: slots connected behind
// guarded(), its icons, and the hints that show as tool tips only while hints are on.

#include "graph/widgets/graphwindow.h"
#include "ports/widgets/application.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QWidget>

namespace graphwiring {

// The property that keeps a control's hint; applyHints shows it as the tool tip.
inline constexpr char HintProperty[] = "graphHint";

// Qt calls the window's slots from its event dispatch, which does not carry exceptions: every
// slot runs behind guarded(), and an error it throws goes to the application's error box here.
template<class Sender, class Signal>
void connectGuarded(Sender *sender, Signal signal, GraphWindow *window, void (GraphWindow::*slot)())
{
    QObject::connect(
        sender, signal, window, [window, slot] { guarded([window, slot] { (window->*slot)(); }); });
}

inline QIcon graphIcon(const char *name)
{
    return QIcon(QStringLiteral(":/graph/icons/%1.svg").arg(QLatin1String(name)));
}

// A hint is kept on its control and shown as its tool tip only while hints are on.
inline void setHint(QObject *control, const QString &hint)
{
    control->setProperty(HintProperty, hint);
}

// A hint that also describes its control to a screen reader, whether hints are on or off.
inline void setHintAndDescription(QWidget *control, const QString &hint)
{
    setHint(control, hint);
    control->setAccessibleDescription(QString(hint).replace(u'\n', u' '));
}

} // namespace graphwiring
