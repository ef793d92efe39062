// The graph window's gestures on the plot: wheel, drag and keys, ending in new ranges. The
// trace model keeps the ranges asked for; they are drawn at the next turn of the event loop.

#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"

#include <QTimer>

void GraphWindow::scheduleRanges()
{
    if (m_traceModel->rangesRequested())
        m_rangesTimer->start();
}

void GraphWindow::showRequestedRanges()
{
    if (!m_traceModel->rangesRequested())
        return;
    {
        const PictureChange change(*this);
        m_plotImage->pictureRedrawn(); // also when the ranges cannot be shown: the drag ends
        m_traceModel->showRequestedRanges();
    }
    // A keyboard user hears the new ranges, as the picture's description now gives them.
    if (m_plotImage->hasFocus())
        announceNews(m_plotImage,
            QString::fromStdString(
                describePicture(m_plot->state(), m_plot->record(), m_ports.decimalSeparator())));
}

void GraphWindow::zoomAtPixel(int steps, int column, int row)
{
    m_traceModel->zoomAtPixel(steps, column, row);
    scheduleRanges();
}

void GraphWindow::zoomAtTrace(int steps)
{
    m_traceModel->zoomAtTrace(steps);
    scheduleRanges();
}

void GraphWindow::dragPicture(int columns, int rows)
{
    m_traceModel->dragBy(columns, rows);
    scheduleRanges();
}

void GraphWindow::moveByTenths(int xTenths, int yTenths)
{
    m_traceModel->moveByTenths(xTenths, yTenths);
    scheduleRanges();
}

void GraphWindow::showDefaultRanges()
{
    m_traceModel->requestDefaultRanges();
    scheduleRanges();
}

// Connected once the plot image and the options exist.
void GraphWindow::connectGestures()
{
    m_rangesTimer = new QTimer(this);
    m_rangesTimer->setSingleShot(true);
    m_rangesTimer->setInterval(0);
    connect(m_rangesTimer, &QTimer::timeout, this,
        [this] { guarded([this] { showRequestedRanges(); }); });
    connect(m_plotImage, &PlotImage::wheelTurned, this, [this](int steps, int column, int row) {
        guarded([&] { zoomAtPixel(steps, column, row); });
    });
    connect(m_plotImage, &PlotImage::dragged, this,
        [this](int columns, int rows) { guarded([&] { dragPicture(columns, rows); }); });
    connect(m_plotImage, &PlotImage::zoomKeyPressed, this,
        [this](int steps) { guarded([&] { zoomAtTrace(steps); }); });
    connect(m_plotImage, &PlotImage::panKeyPressed, this,
        [this](int x, int y) { guarded([&] { moveByTenths(x, y); }); });
}
