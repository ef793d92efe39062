// The graph window's gestures on the plot: wheel, drag and keys, ending in new ranges.

#include "graph/plot/plotgestures.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"

#include <QTimer>

#include <cmath>

// A gesture reads its pixels against the picture of the ranges ahead, at the present size.
std::optional<PlotRanges> GraphWindow::rangesAhead() const
{
    if (m_requestedRanges)
        return m_requestedRanges;
    if (!m_plot->state().Cleared)
        return std::nullopt;
    return m_plot->state().ranges();
}

void GraphWindow::requestRanges(const PlotRanges &ranges)
{
    m_requestedRanges = ranges;
    m_rangesTimer->start();
}

void GraphWindow::showRequestedRanges()
{
    if (!m_requestedRanges)
        return;
    const PlotRanges ranges = *m_requestedRanges;
    m_requestedRanges.reset();
    {
        const PictureChange change(*this);
        m_plotImage->pictureRedrawn(); // also when the ranges cannot be shown: the drag ends
        m_plot->showRanges(ranges);
    }
    // A keyboard user hears the new ranges, as the picture's description now gives them.
    if (m_plotImage->hasFocus())
        announceNews(m_plotImage, m_plotImage->accessibleDescription());
}

void GraphWindow::zoomAtPixel(int steps, int column, int row)
{
    const std::optional<PlotRanges> ranges = rangesAhead();
    if (!ranges)
        return;
    const PlotState picture = m_plot->state().showing(*ranges);
    const PlotTransform transform(picture);
    requestRanges(zoomedAbout(*ranges, transform.xAtColumn(column), transform.yAtRow(row), steps));
}

// About the point of the curve at the trace column while it lies inside the y range, else
// about that column's middle; without a trace column, about the centre.
void GraphWindow::zoomAtTrace(int steps)
{
    const std::optional<PlotRanges> ranges = rangesAhead();
    if (!ranges)
        return;
    const PlotState picture = m_plot->state().showing(*ranges);
    const PlotTransform transform(picture);
    const std::optional<int> trace = m_plotImage->traceColumn();
    const Extended x = trace ? transform.xAtColumn(*trace) : (ranges->XMin + ranges->XMax) / 2;
    Extended y = (ranges->YMin + ranges->YMax) / 2;
    if (trace && !m_requestedRanges) {
        const std::optional<Readout> readout = m_plot->readoutAt(*trace);
        if (readout && std::isfinite(readout->value) && readout->value >= ranges->YMin
            && readout->value <= ranges->YMax)
            y = readout->value;
    }
    requestRanges(zoomedAbout(*ranges, x, y, steps));
}

void GraphWindow::dragPicture(int columns, int rows)
{
    const std::optional<PlotRanges> ranges = rangesAhead();
    if (ranges)
        requestRanges(draggedBy(m_plot->state().showing(*ranges), columns, rows));
}

void GraphWindow::moveByTenths(int xTenths, int yTenths)
{
    if (const std::optional<PlotRanges> ranges = rangesAhead())
        requestRanges(movedByTenths(*ranges, xTenths, yTenths));
}

void GraphWindow::showDefaultRanges()
{
    if (m_plot->state().Cleared)
        requestRanges(defaultRanges());
}

// The same values as the mouse gives at that column, also told to a screen reader as news of the
// plot, which has the focus.
void GraphWindow::showTraceReadout(int column)
{
    if (const std::optional<Readout> readout = showReadout(column))
        announceNews(m_plotImage, QString::fromStdString(readoutText(readout->x, readout->y)));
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
    connect(m_plotImage, &PlotImage::traceMoved, this,
        [this](int column) { guarded([&] { showTraceReadout(column); }); });
}
