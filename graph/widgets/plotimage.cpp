#include "graph/widgets/plotimage.h"

#include "graph/widgets/focusframe.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// A wheel notch: Qt's angle delta of 15 degrees, in eighths of a degree. Touchpads that report
// pixels instead make a notch of this many pixels.
constexpr int eighthsPerNotch = 120;
constexpr int pixelsPerNotch = 50;

// The trace mark: a thin line in a colour that stands out on black and on the curves' colours.
const QColor traceMarkColor(255, 255, 255, 160);
// A ring over a point of interest: white on a black halo, so that it shows on the black ground
// and on a curve of any colour; the one the trace stands on larger and yellow. Logical pixels.
constexpr qreal ringRadius = 4;
constexpr qreal currentRingRadius = 6;
const QColor ringColor(255, 255, 255);
const QColor currentRingColor(255, 230, 0);
const QColor ringHaloColor(0, 0, 0, 200);

} // namespace

PlotImage::PlotImage(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(1, 1);
}

void PlotImage::setImage(QImage image)
{
    image.setDevicePixelRatio(scale());
    m_image = std::move(image);
}

qreal PlotImage::scale() const
{
    return devicePixelRatioF();
}

QSize PlotImage::rasterSize() const
{
    return QSize(qRound(width() * scale()), qRound(height() * scale()));
}

int PlotImage::dotSize() const
{
    return std::max(1, qRound(scale()));
}

int PlotImage::rasterColumnAt(qreal x) const
{
    return qRound(x * scale());
}

int PlotImage::rasterRowAt(qreal y) const
{
    return qRound(y * scale());
}

int PlotImage::rasterReach(int logicalPixels) const
{
    return qRound(logicalPixels * scale());
}

void PlotImage::setTraceColumn(std::optional<int> column)
{
    if (column == m_traceColumn)
        return;
    m_traceColumn = column;
    update();
}

// The search gives the rings slice by slice: the plot is painted again only when they change.
void PlotImage::setRings(std::vector<PointRing> rings)
{
    if (rings == m_rings)
        return;
    m_rings = std::move(rings);
    update();
}

void PlotImage::pictureRedrawn()
{
    m_dragOffset = QPointF();
    update();
}

void PlotImage::paintRings(QPainter &painter) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const PointRing &ring : m_rings) {
        const QPointF centre = QPointF(ring.column + 0.5, ring.row + 0.5) / scale() + m_dragOffset;
        const qreal radius = ring.current ? currentRingRadius : ringRadius;
        painter.setPen(QPen(ringHaloColor, 3));
        painter.drawEllipse(centre, radius, radius);
        painter.setPen(QPen(ring.current ? currentRingColor : ringColor, 1.5));
        painter.drawEllipse(centre, radius, radius);
    }
}

void PlotImage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Whatever the raster does not cover (before the first clearing, while a resize is under
    // way) shows the panel's background; beside a picture being dragged, the plot's black
    // shows where the picture was, as the new ranges will show it there.
    painter.fillRect(event->rect(), palette().window());
    if (!m_dragOffset.isNull())
        painter.fillRect(QRectF(QPointF(), m_image.deviceIndependentSize()), Qt::black);
    painter.drawImage(m_dragOffset, m_image);
    if (!hasFocus())
        return;
    paintFocusFrame(painter, rect(), palette());
    if (m_traceColumn) {
        const qreal x = (*m_traceColumn + 0.5) / scale() + m_dragOffset.x();
        painter.setPen(QPen(traceMarkColor, 1 / scale()));
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    paintRings(painter);
}

void PlotImage::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_pressAt = event->position();
        m_lastPointer = event->position();
    }
}

// The pointer's pixel is read in the picture as it is shown: while it is dragged, the pixel of
// the picture under the pointer. A move without the left button while a press is pending comes
// after a release that went elsewhere (to a box that opened meanwhile): it ends the press there.
void PlotImage::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (m_pressAt && !(event->buttons() & Qt::LeftButton)) {
        endPress(m_lastPointer, false);
    } else if (m_pressAt) {
        const QPointF moved = event->position() - *m_pressAt;
        if (m_dragging || moved.manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            m_dragOffset = moved;
            update(); // painted at the next frame, however many moves came before it
        }
    }
    m_lastPointer = event->position();
    const QPointF inPicture = event->position() - m_dragOffset;
    emit mouseMoved(rasterColumnAt(inPicture.x()), rasterRowAt(inPicture.y()));
}

void PlotImage::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && m_pressAt)
        endPress(event->position(), true);
}

// A drag ends in new ranges wherever it was let go; a press let go where it went down is a
// click, unless the release was not seen.
void PlotImage::endPress(QPointF at, bool released)
{
    const QPointF moved = at - *m_pressAt;
    const bool dragged = m_dragging;
    m_pressAt.reset();
    m_dragging = false;
    if (dragged)
        emit this->dragged(rasterColumnAt(moved.x()), rasterRowAt(moved.y()));
    else if (released)
        emit clicked(rasterColumnAt(at.x()), rasterRowAt(at.y()));
}

void PlotImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

void PlotImage::wheelEvent(QWheelEvent *event)
{
    const int turn = event->pixelDelta().y() != 0
        ? event->pixelDelta().y() * eighthsPerNotch / pixelsPerNotch
        : event->angleDelta().y();
    m_wheelTurn.ry() += turn;
    const int steps = m_wheelTurn.y() / eighthsPerNotch;
    m_wheelTurn.ry() -= steps * eighthsPerNotch;
    event->accept();
    if (steps != 0)
        emit wheelTurned(
            steps, rasterColumnAt(event->position().x()), rasterRowAt(event->position().y()));
}

bool PlotImage::handleTraceKey(const QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return false;
    const int step = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (event->key()) {
    case Qt::Key_Left:
        emit traceMovedBy(-step);
        return true;
    case Qt::Key_Right:
        emit traceMovedBy(step);
        return true;
    case Qt::Key_Home:
        emit traceMovedToEdge(false);
        return true;
    case Qt::Key_End:
        emit traceMovedToEdge(true);
        return true;
    default:
        return false;
    }
}

bool PlotImage::handleViewKey(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: // + without Shift on most keyboards
        emit zoomKeyPressed(1);
        return true;
    case Qt::Key_Minus:
        emit zoomKeyPressed(-1);
        return true;
    default:
        break;
    }
    if (!(event->modifiers() & Qt::ControlModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
        emit panKeyPressed(-1, 0);
        return true;
    case Qt::Key_Right:
        emit panKeyPressed(1, 0);
        return true;
    case Qt::Key_Up:
        emit panKeyPressed(0, 1);
        return true;
    case Qt::Key_Down:
        emit panKeyPressed(0, -1);
        return true;
    default:
        return false;
    }
}

void PlotImage::keyPressEvent(QKeyEvent *event)
{
    if (m_image.isNull() || !(handleViewKey(event) || handleTraceKey(event)))
        QWidget::keyPressEvent(event);
}

void PlotImage::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void PlotImage::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void PlotImage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit resized();
}
