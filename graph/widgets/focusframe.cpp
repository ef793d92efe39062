#include "graph/widgets/focusframe.h"

#include <QPainter>
#include <QPalette>

void paintFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QRectF outer = QRectF(rect).adjusted(1, 1, -1, -1); // a 2-pixel pen centred inside
    painter.setPen(QPen(palette.color(QPalette::Highlight), 2));
    painter.drawRect(outer);
    painter.setPen(QPen(palette.color(QPalette::HighlightedText), 1));
    painter.drawRect(QRectF(rect).adjusted(2.5, 2.5, -2.5, -2.5));
    painter.restore();
}

void FocusToolButton::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    paintFocusFrame(painter, rect(), palette());
}
