// The graph window's trace on the plot: its keys, the rings over the traced drawing's points of
// interest, the search for them behind the events, the pointer's read-out of a ring, and the
// audio trace.

#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

namespace {

// The search runs in slices of this many evaluations, and in one turn of the event loop for at
// most this long, so that the window answers within a frame while five curves are searched.
constexpr int searchSliceEvaluations = 200;
constexpr qint64 searchBudgetMilliseconds = 4;
// How near, in logical pixels, the pointer must come to a ring to read its point, and a click
// to a curve to pick it.
constexpr int ringReach = 5;
constexpr int curveReach = 8;

} // namespace

void GraphWindow::searchPoints()
{
    QElapsedTimer clock;
    clock.start();
    while (!m_traceModel->searchSlice(searchSliceEvaluations)) {
        if (clock.elapsed() >= searchBudgetMilliseconds) {
            m_searchTimer->start();
            return;
        }
    }
    showTraceMarks();
    if (const QString note = QString::fromStdString(m_traceModel->takeSearchNote());
        !note.isEmpty()) {
        m_readoutStrip->showNotice(note);
        announceNews(m_plotImage, note);
    }
}

void GraphWindow::showTraceMarks()
{
    m_plotImage->setTraceColumn(m_traceModel->trace().column());
    m_plotImage->setRings(m_traceModel->rings());
}

void GraphWindow::showReadoutTexts(const TraceTexts &texts)
{
    m_xReadout->setText(QString::fromStdString(texts.x));
    m_yReadout->setText(QString::fromStdString(texts.y));
    m_readoutStrip->setReadout(QString::fromStdString(texts.readout));
}

void GraphWindow::showTraceNews(const TraceNews &news, bool moved)
{
    if (news.readout)
        showReadoutTexts(*news.readout);
    showTraceMarks();
    if (!news.spoken.empty())
        announceNews(m_plotImage, QString::fromStdString(news.spoken));
    if (moved && m_traceSoundAction->isChecked()) {
        if (const std::optional<TracePlace> place = m_traceModel->place())
            m_traceSound.playTone(*place, m_plot->state().ranges());
    }
}

void GraphWindow::moveTraceBy(int columns)
{
    showTraceNews(m_traceModel->moveTraceBy(columns));
}

void GraphWindow::moveTraceToEdge(bool end)
{
    showTraceNews(m_traceModel->moveTraceTo(end ? m_plot->state().ImageWidth - 1 : 0));
}

void GraphWindow::traceNextPoint()
{
    const TraceNews news = m_traceModel->nextPoint();
    showTraceNews(news, news.readout.has_value());
}

void GraphWindow::tracePreviousPoint()
{
    const TraceNews news = m_traceModel->previousPoint();
    showTraceNews(news, news.readout.has_value());
}

void GraphWindow::tracePreviousDrawing()
{
    showTraceNews(m_traceModel->chooseFunction(-1), false);
}

void GraphWindow::traceNextDrawing()
{
    showTraceNews(m_traceModel->chooseFunction(1), false);
}

void GraphWindow::copyTracePlace()
{
    showTraceNews(m_traceModel->copyPlace(m_ports.clipboard()), false);
}

void GraphWindow::pickCurveAt(int column, int row)
{
    if (const std::optional<TraceNews> news
        = m_traceModel->pickCurve(column, row, m_plotImage->rasterReach(curveReach)))
        showTraceNews(*news);
}

// Near a ring on the focused plot (where the rings show), its point; else what the mouse
// read-out gives at the pointer's column. While the picture is dragged the read-out is the
// drag's: a failing evaluation reads as no value there, as the trace reads it, since an error
// box would take the button's release.
void GraphWindow::showPointerReadout(int column, int row)
{
    if (m_plotImage->hasFocus()) {
        if (const std::optional<TraceTexts> ring
            = m_traceModel->ringNear(column, row, m_plotImage->rasterReach(ringReach))) {
            showReadoutTexts(*ring);
            return;
        }
    }
    if (!m_plotImage->dragging()) {
        showReadout(column);
    } else if (const std::optional<TraceTexts> texts = m_traceModel->readingAt(column)) {
        showReadoutTexts(*texts);
    }
}

SoundOutput &GraphWindow::soundOutput()
{
    SoundOutput &sound = m_ports.sound();
    if (!m_soundConnected) {
        m_soundConnected = true;
        // Told on the port's thread: handed to the window's.
        sound.setFailureHandler([this](const std::string &reason) {
            QMetaObject::invokeMethod(
                this, [this, reason] { tellSoundFailure(reason); }, Qt::QueuedConnection);
        });
    }
    return sound;
}

// Once, until the user asks for sound again: the strip shows why and a screen reader says it.
void GraphWindow::tellSoundFailure(const std::string &reason)
{
    if (m_soundFailureTold)
        return;
    m_soundFailureTold = true;
    const QString text = QStringLiteral("소리를 낼 수 없습니다: ") + QString::fromStdString(reason);
    m_readoutStrip->showNotice(text);
    announceNews(m_plotImage, text);
}

void GraphWindow::playOrStopSound()
{
    const std::optional<TracedCurve> curve = m_traceModel->tracedCurve();
    if (!curve && !m_traceSound.playing())
        return;
    m_soundFailureTold = false;
    if (curve)
        m_traceSound.playOrStop(*curve, m_calc);
    else
        m_traceSound.stop();
}

void GraphWindow::stopSound()
{
    m_traceSound.stop();
}

void GraphWindow::soundLouder()
{
    announceNews(m_plotImage, QString::fromStdString(m_traceSound.louder()));
}

void GraphWindow::soundSofter()
{
    announceNews(m_plotImage, QString::fromStdString(m_traceSound.softer()));
}

void GraphWindow::connectTrace()
{
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(0);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { guarded([this] { searchPoints(); }); });
    connect(m_plotImage, &PlotImage::traceMovedBy, this,
        [this](int columns) { guarded([&] { moveTraceBy(columns); }); });
    connect(m_plotImage, &PlotImage::traceMovedToEdge, this,
        [this](bool end) { guarded([&] { moveTraceToEdge(end); }); });
    connect(m_plotImage, &PlotImage::clicked, this,
        [this](int column, int row) { guarded([&] { pickCurveAt(column, row); }); });
    connect(m_plotImage, &PlotImage::mouseMoved, this,
        [this](int column, int row) { guarded([&] { showPointerReadout(column, row); }); });
}
