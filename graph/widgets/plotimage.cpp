#include "graph/widgets/plotimage.h"

#include <QMouseEvent>
#include <QPainter>

PlotImage::PlotImage(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
}

void PlotImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Whatever the raster does not cover (before the first clearing, or while a resize is
    // under way) shows the panel's background.
    painter.fillRect(event->rect(), palette().window());
    painter.drawImage(0, 0, m_image);
}

void PlotImage::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    emit mouseMoved(event->position().toPoint().x());
}

void PlotImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void PlotImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
