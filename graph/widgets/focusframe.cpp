/*
 * Paints the focus frame as two nested rings of filled strips: a 2-pixel highlight ring, then a
 * 1-pixel highlighted-text ring just inside it. FocusToolButton draws the frame over the normal
 * button drawing.
 */
#include "graph/widgets/focusframe.h"

#include <QPainter>
#include <QPalette>

namespace {

// A frame of the given width just inside rect, filled in colour.
void fillFrame(QPainter &painter, const QRect &rect, int width, const QColor &colour)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    // QRect::bottom() is top + height − 1, so +1 is needed; for a height of 26 the strip covers
    // rows 24 and 25.
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), colour);
}

} // namespace

void paintFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    fillFrame(painter, rect, 2, palette.color(QPalette::Highlight));
    // The 2-pixel inset puts the inner ring right inside the outer one.
    fillFrame(painter, rect.adjusted(2, 2, -2, -2), 1, palette.color(QPalette::HighlightedText));
}

void FocusToolButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    // The frame is drawn only while the button has the focus.
    if (!hasFocus())
        return;
    QPainter painter(this);
    paintFocusFrame(painter, rect(), palette());
}
