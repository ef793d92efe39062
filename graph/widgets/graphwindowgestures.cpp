// The graph window's gestures on the plot: wheel, drag and keys, ending in new ranges. The
// trace model keeps the ranges asked for; they are drawn at the next turn of the event loop.
// What the view shows is told to a screen reader once the gestures pause, not at each step.

#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"

#include <QApplication>
#include <QTimer>

namespace {

// How long the gestures must pause before the view counts as settled: longer than the gap
// between the repeats of a held key or the notches of a turning wheel, short enough to be
// heard as the answer to the last press.
constexpr int settleMilliseconds = 400;

} // namespace

void GraphWindow::answerGesture(const GestureAnswer &answer)
{
    if (answer.requested) {
        m_rangesTimer->start();
        m_settleTimer->start();
    } else {
        m_plotImage->pictureRedrawn(); // a drag shown moved ends where the picture stays
    }
    if (answer.refusal.empty())
        return;
    const QString text = QString::fromStdString(answer.refusal);
    m_readoutStrip->showNotice(text);
    if (answer.tell)
        announceNews(m_plotImage, text);
}

void GraphWindow::showRequestedRanges()
{
    if (!m_traceModel->rangesRequested())
        return;
    ViewNews news;
    {
        const PictureChange change(*this);
        m_plotImage->pictureRedrawn();
        holdRangeTexts(m_traceModel->viewSettling());
        try {
            news = m_traceModel->showRequestedRanges();
        } catch (...) {
            holdRangeTexts(false);
            throw;
        }
        holdRangeTexts(false);
    }
    if (news.readout)
        showReadoutTexts(*news.readout);
    if (!news.notice.empty())
        m_readoutStrip->showNotice(QString::fromStdString(news.notice));
    m_settleTimer->start();
}

// A keyboard user hears the view the gestures ended in: its ranges and the trace's place.
void GraphWindow::tellSettledView()
{
    if (m_traceModel->rangesRequested())
        return; // still to be drawn: told once it is
    showHeldRangeTexts();
    const std::string news = m_traceModel->takeSettledNews();
    if (!news.empty() && m_plotImage->hasFocus())
        announceNews(m_plotImage, QString::fromStdString(news));
}

void GraphWindow::setSettleInterval(std::chrono::milliseconds interval)
{
    m_settleTimer->setInterval(interval); // a running timer starts again with it
}

void GraphWindow::zoomAtPixel(int steps, int column, int row)
{
    answerGesture(m_traceModel->zoomAtPixel(steps, column, row));
}

void GraphWindow::zoomAtTrace(int steps)
{
    answerGesture(m_traceModel->zoomAtTrace(steps));
}

void GraphWindow::dragPicture(int columns, int rows)
{
    answerGesture(m_traceModel->dragBy(columns, rows));
}

void GraphWindow::moveByTenths(int xTenths, int yTenths)
{
    answerGesture(m_traceModel->moveByTenths(xTenths, yTenths));
}

void GraphWindow::showDefaultRanges()
{
    answerGesture(m_traceModel->requestDefaultRanges());
}

// Connected once the plot image and the options exist.
void GraphWindow::connectGestures()
{
    m_rangesTimer = new QTimer(this);
    m_rangesTimer->setSingleShot(true);
    m_rangesTimer->setInterval(0);
    connect(m_rangesTimer, &QTimer::timeout, this,
        [this] { guarded([this] { showRequestedRanges(); }); });
    m_settleTimer = new QTimer(this);
    m_settleTimer->setSingleShot(true);
    m_settleTimer->setInterval(settleMilliseconds);
    connect(
        m_settleTimer, &QTimer::timeout, this, [this] { guarded([this] { tellSettledView(); }); });
    // A field about to be typed into shows the ranges shown.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && now != m_plotImage && isAncestorOf(now))
            showHeldRangeTexts();
    });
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
