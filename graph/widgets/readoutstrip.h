#pragma once

// ReadoutStrip: the strip under the plot that shows x and f(x) under the mouse (Panel3). It
// reports its own resizing, since its halves are laid out in a handler, and a screen reader
// meets it as one text (graph/widgets/graphaccessibility.h) whose name is the whole read-out.

#include <QFrame>

class ReadoutStrip : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

    // The read-out as one text, e.g. "x = 1.5, f(x) = 0.997": the strip's accessible name,
    // whose change is announced to the screen reader.
    void setReadout(const QString &text);
    QString readout() const { return accessibleName(); }

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QFrame::resizeEvent(event);
        emit resized();
    }
};
