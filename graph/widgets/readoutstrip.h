#pragma once

// ReadoutStrip: the strip under the plot that shows x and f(x) under the mouse (Panel3). It
// reports its own resizing, since its halves are laid out in a handler, and a screen reader
// meets it as one text (graph/widgets/graphaccessibility.h) whose name is the whole read-out.
// A short notice (a view that cannot be shown, a drawing that failed, why a sound cannot play)
// may cover it until the next read-out.

#include <QFrame>

class ElidedLabel;

class ReadoutStrip : public QFrame
{
    Q_OBJECT
public:
    using QFrame::QFrame;

    // The read-out as one text, e.g. "x = 1.5, f(x) = 0.997": the strip's accessible name,
    // whose change is announced to the screen reader. A notice shown goes.
    void setReadout(const QString &text);
    QString readout() const { return accessibleName(); }
    // Shows text over the whole strip (objectName "ReadoutNotice"; a long one ends in "…")
    // until the next read-out; the caller tells a screen reader.
    void showNotice(const QString &text);
    // The notice shown, or an empty text.
    QString notice() const;
    // The read-out shows again.
    void hideNotice();

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ElidedLabel *m_notice = nullptr;
};
