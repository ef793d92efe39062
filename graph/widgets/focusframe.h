#pragma once

// The graph window's focus mark, painted by the widgets themselves (no style sheet): a frame
// inside rect, two logical pixels of the palette's highlight colour around one of its
// highlighted-text colour, so that it shows on a light ground, on the black plot and on a
// selected (highlighted) row alike.

#include <QToolButton>

class QPainter;
class QPalette;
class QRect;

void paintFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette);

// A toolbar button that shows the focus mark while it has the focus: a flat (auto-raised) button
// shows no focus of its own.
class FocusToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};
