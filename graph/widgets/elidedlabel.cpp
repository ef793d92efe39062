/*
 * Draws a one-line label cut to its width with a trailing ellipsis and shows the whole text as a
 * tool tip only while it is cut. shownText feeds both painting and the elided check.
 */
#include "graph/widgets/elidedlabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

ElidedLabel::ElidedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    // Ignored width lets the layout give the label any width, so its text never widens it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::shownText() const
{
    // The text is cut to the contents width, which leaves out the frame and margins.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

bool ElidedLabel::elided() const
{
    return shownText() != text();
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(),
        QStyle::visualAlignment(layoutDirection(), alignment()), palette(), isEnabled(),
        shownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent *event)
{
    // A tool tip of the label's own is left to QLabel.
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QLabel::event(event);
    if (elided())
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
    else
        QToolTip::hideText();
    // The tool tip event counts as handled in both branches.
    return true;
}
