// The graph window's trace on the plot: its keys, the rings over the traced drawing's points of
// interest, the search for them in slices behind the events, the pointer's read-out of a ring,
// and the audio trace, made in slices as well.

#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "graph/widgets/slicedworkrunner.h"
#include "ports/widgets/announcements.h"
#include "ports/widgets/application.h"

#include <QAction>
#include <QLabel>

namespace {

// How near, in logical pixels, the pointer must come to a ring to read its point, and a click
// to a curve to pick it.
constexpr int ringReach = 5;
constexpr int curveReach = 8;

} // namespace

// The rings show the points as they are found.
void GraphWindow::searchPoints()
{
    m_slicedWork->start(SlicedWork::Job::Search, [this](SlicedWork::Clock::time_point deadline) {
        const bool finished = m_traceModel->searchUntil(deadline);
        showTraceMarks();
        return finished;
    });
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

// A sound that takes longer than a slice to make is made in slices, its progress over the
// read-out strip; H again or Esc ends it.
void GraphWindow::playOrStopSound()
{
    const bool busy = m_traceSound.playing() || m_traceSound.rendering();
    const std::optional<TracedCurve> curve = busy ? std::nullopt : m_traceModel->tracedCurve();
    if (!curve && !busy)
        return;
    m_soundFailureTold = false;
    if (!curve) {
        stopSound();
        return;
    }
    m_traceSound.playOrStop(*curve);
    m_slicedWork->startNow(SlicedWork::Job::Sound, [this](SlicedWork::Clock::time_point deadline) {
        const bool made = m_traceSound.renderUntil(m_calc, deadline);
        showSoundProgress();
        return made;
    });
}

void GraphWindow::showSoundProgress()
{
    const QString making = QStringLiteral("소리를 만드는 중 ");
    if (m_traceSound.rendering()) {
        m_readoutStrip->showNotice(
            making + QString::number(qRound(m_traceSound.renderedFraction() * 100)) + u'%');
    } else if (m_readoutStrip->notice().startsWith(making)) {
        m_readoutStrip->hideNotice();
    }
}

void GraphWindow::stopSound()
{
    m_traceSound.stop();
    m_slicedWork->cancel(SlicedWork::Job::Sound);
    showSoundProgress();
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
    m_slicedWork = new SlicedWorkRunner(this);
    connect(m_plotImage, &PlotImage::traceMovedBy, this,
        [this](int columns) { guarded([&] { moveTraceBy(columns); }); });
    connect(m_plotImage, &PlotImage::traceMovedToEdge, this,
        [this](bool end) { guarded([&] { moveTraceToEdge(end); }); });
    connect(m_plotImage, &PlotImage::clicked, this,
        [this](int column, int row) { guarded([&] { pickCurveAt(column, row); }); });
    connect(m_plotImage, &PlotImage::mouseMoved, this,
        [this](int column, int row) { guarded([&] { showPointerReadout(column, row); }); });
}
