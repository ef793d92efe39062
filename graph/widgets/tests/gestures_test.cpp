// The graph window's gestures driven by real wheel, mouse and key events: each ends with the
// new ranges in the four fields and the picture drawn anew from them, as Enter in a range
// field would draw it.

#include "graph/plot/plot.h"
#include "graph/plot/plotgestures.h"
#include "graph/plot/plotmemory.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "ports/widgets/application.h"
#include "runtime/numformat.h"
#include "testing/accessibilityevents.h"
#include "testing/controls.h"
#include "testing/imagepixels.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>
#include <QtPlugin>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> shownErrors;

} // namespace

class GesturesTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GraphWindow> gp;

    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::control<T>(gp.get(), name);
    }
    PlotImage *plotImage() const { return child<PlotImage>("Im"); }
    QStringList fields() const
    {
        QStringList texts;
        for (const char *name : {"re1", "re3", "re4", "re2"})
            texts << child<ActEdit>(name)->text();
        return texts;
    }
    // The picture brisel-cli plot draws for the window's function, size and fields.
    std::vector<std::uint32_t> commandLinePicture(bool join = false) const
    {
        MemoryPlotView view;
        view.function = child<ActEdit>("Fed")->text().toStdString();
        view.width = plotImage()->width();
        view.height = plotImage()->height();
        view.join = join;
        const QStringList texts = fields();
        for (int i = 0; i < 4; ++i)
            view.ranges[std::size_t(i)] = texts[i].toStdString();
        Plot(view).ResetPlot(false);
        return view.image.pixels();
    }
    void wheel(QPoint at, QPoint angle, QPoint pixels = {})
    {
        QWheelEvent event(at, plotImage()->mapToGlobal(at), pixels, angle, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plotImage(), &event);
    }
    // The plot at 463 x 228 pixels, drawn.
    void showAtSize(QSize plotSize)
    {
        gp->show();
        QVERIFY(QTest::qWaitForWindowExposed(gp.get()));
        gp->resize(gp->size() + plotSize - plotImage()->size());
        QTRY_COMPARE(plotImage()->size(), plotSize);
        QTRY_COMPARE(plotImage()->image().size(), plotSize);
    }

private slots:

    void scratchReproduce()
    {
        auto *fed = child<ActEdit>("Fed");
        fed->setText(QStringLiteral("sin(x)"));
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
        const PlotTransform t(gp->plot().state());
        const QPoint at(qRound(double(t.columnOf(3.14159))), qRound(double(t.rowOfValue(0))));
        for (int i = 0; i < 120; ++i) {
            wheel(at, QPoint(0, 120));
            QTest::qWait(1);
            if (!shownErrors.empty()) {
                qDebug() << "notch" << i << fields() << QString::fromStdString(shownErrors.front());
                break;
            }
        }
        qDebug() << fields() << shownErrors.size();
        shownErrors.clear();
        plotImage()->setFocus();
        QTest::keyClick(plotImage(), Qt::Key_Plus); QTest::qWait(5);
        qDebug() << "plus" << shownErrors.size(); shownErrors.clear();
        QTest::keyClick(plotImage(), Qt::Key_Home); QTest::qWait(5);
        qDebug() << "home" << shownErrors.size(); shownErrors.clear();
        QTest::keyClick(plotImage(), Qt::Key_Right); QTest::qWait(5);
        qDebug() << "right" << shownErrors.size(); shownErrors.clear();
        QTest::keyClick(plotImage(), Qt::Key_0, Qt::ControlModifier); QTest::qWait(5);
        fed->setText(QStringLiteral("exp(x)"));
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
        for (int i = 0; i < 6; ++i) { wheel(QPoint(231,114), QPoint(0, -120)); QTest::qWait(5);
          qDebug() << "out" << i << fields() << shownErrors.size(); }
        shownErrors.clear();
        QTest::keyClick(plotImage(), Qt::Key_0, Qt::ControlModifier); QTest::qWait(5);
        fed->setText(QStringLiteral("sqrt(x)"));
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
        plotImage()->setFocus();
        QTest::keyClick(plotImage(), Qt::Key_Plus); QTest::qWait(5);
        qDebug() << "plus sqrt" << shownErrors.size();
        QTest::keyClick(plotImage(), Qt::Key_Home); QTest::qWait(5);
        qDebug() << "home sqrt" << shownErrors.size();
        QTest::keyClick(plotImage(), Qt::Key_Right); QTest::qWait(5);
        qDebug() << "right sqrt" << shownErrors.size();
        shownErrors.clear();
    }
    void init()
    {
        shownErrors.clear();
        gp = std::make_unique<GraphWindow>();
        showAtSize(QSize(463, 228));
    }

    void cleanup()
    {
        gp.reset();
        QCOMPARE(shownErrors, std::vector<std::string>());
    }

    // One notch forward at the centre: the fields hold the zoomed ranges and the picture is
    // what the command line draws with them.
    void wheelNotchZoomsAboutThePointer()
    {
        wheel(QPoint(231, 114), QPoint(0, 120));
        QTRY_VERIFY(fields()[0] != QStringLiteral("-10"));
        const PlotState &st = gp->plot().state();
        QCOMPARE(fields(),
            QStringList({QString::fromStdString(rt::formatGeneral(st.XMin)),
                QString::fromStdString(rt::formatGeneral(st.XMax)),
                QString::fromStdString(rt::formatGeneral(st.YMin)),
                QString::fromStdString(rt::formatGeneral(st.YMax))}));
        QCOMPARE(double(st.XRange), 16.0);
        QCOMPARE(testsupport::rgbPixels(plotImage()->image()), commandLinePicture());
        for (const char *name : {"re1", "re3", "re4", "re2"}) // long numbers show their start
            QCOMPARE(child<ActEdit>(name)->cursorPosition(), 0);

        // And back by a notch at the same pixel.
        wheel(QPoint(231, 114), QPoint(0, -120));
        QTRY_COMPARE(fields(), QStringList({"-10", "10", "-10", "10"}));
    }

    // Gestures faster than the event loop are drawn once, with the newest ranges; touchpad
    // pixels add up to notches.
    void quickGesturesAreDrawnOnceAndPixelsAddUp()
    {
        testsupport::accessibilityEvents().clear();
        for (int i = 0; i < 3; ++i)
            wheel(QPoint(231, 114), QPoint(0, 40), QPoint(0, 17)); // 51 px in all: one notch
        wheel(QPoint(231, 114), QPoint(0, 120));
        QCOMPARE(fields()[0], QStringLiteral("-10")); // nothing drawn yet
        QTRY_VERIFY(fields()[0] != QStringLiteral("-10"));
        QCOMPARE(double(gp->plot().state().XRange), double(20 / zoomFactor / zoomFactor));
        QCOMPARE(testsupport::eventsOf(plotImage(), QAccessible::DescriptionChanged).size(), 1);
    }

    void dragPansAndAClickDoesNot()
    {
        PlotImage *image = plotImage();
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseDClick(image, Qt::LeftButton, {}, QPoint(100, 100));
        QTest::qWait(1);
        QCOMPARE(fields(), QStringList({"-10", "10", "-10", "10"}));
        QCOMPARE(gp->plot().record().size(), std::size_t(2)); // the double-click drew again

        const PlotState before = gp->plot().state();
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
        QMouseEvent move(QEvent::MouseMove, QPointF(146.3, 123),
            image->mapToGlobal(QPointF(146.3, 123)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(image, &move);
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(146, 123));
        const PlotRanges expected = draggedBy(before, 46, 23);
        QTRY_COMPARE(fields()[0], QString::fromStdString(rt::formatGeneral(expected.XMin)));
        QCOMPARE(fields()[2], QString::fromStdString(rt::formatGeneral(expected.YMin)));
        QCOMPARE(gp->plot().record().size(), std::size_t(2)); // both drawings again
        QCOMPARE(testsupport::rgbPixels(image->image()).size(), commandLinePicture().size());
    }

    void keysZoomPanAndReturnToTheDefaultRanges()
    {
        plotImage()->setFocus();
        testsupport::accessibilityEvents().clear();
        QTest::keyClick(plotImage(), Qt::Key_Plus);
        QTRY_COMPARE(fields(), QStringList({"-8", "8", "-8", "8"}));
        // A keyboard user hears what the picture shows now.
        QCOMPARE(testsupport::newsTold(),
            QStringList {QStringLiteral("그린 함수: x * sin(x). x 범위 -8 ~ 8, y 범위 -8 ~ 8.")});
        QTest::keyClick(plotImage(), Qt::Key_Right, Qt::ControlModifier);
        QTRY_COMPARE(fields(), QStringList({"-6.4", "9.6", "-8", "8"}));
        QTest::keyClick(plotImage(), Qt::Key_Up, Qt::ControlModifier);
        QTRY_COMPARE(fields(), QStringList({"-6.4", "9.6", "-6.4", "9.6"}));
        QTest::keyClick(plotImage(), Qt::Key_Minus);
        QTRY_COMPARE(fields(), QStringList({"-8.4", "11.6", "-8.4", "11.6"}));
        QTest::keyClick(plotImage(), Qt::Key_0, Qt::ControlModifier);
        QTRY_COMPARE(fields(), QStringList({"-10", "10", "-10", "10"}));

        child<ActEdit>("re3")->setText(QStringLiteral("3"));
        child<QAction>("DefaultRanges")->trigger();
        QTRY_COMPARE(fields(), QStringList({"-10", "10", "-10", "10"}));
        QCOMPARE(testsupport::rgbPixels(plotImage()->image()), commandLinePicture());
    }

    // The keyboard's trace column reads what the mouse reads at that column.
    void traceColumnReadsLikeTheMouse()
    {
        plotImage()->setFocus();
        QTest::keyClick(plotImage(), Qt::Key_Home);
        QCOMPARE(plotImage()->traceColumn(), std::optional<int>(0));
        QCOMPARE(child<QLabel>("Lx")->text(), QStringLiteral("-10"));
        QTest::keyClick(plotImage(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(plotImage(), Qt::Key_Right);
        QCOMPARE(plotImage()->traceColumn(), std::optional<int>(11));
        const QString keyed = child<QLabel>("Ly")->text();
        QTest::mouseMove(plotImage(), QPoint(11, 50));
        QTRY_COMPARE(child<QLabel>("Ly")->text(), keyed);
        QTest::keyClick(plotImage(), Qt::Key_End);
        QCOMPARE(plotImage()->traceColumn(), std::optional<int>(462));
        QTest::keyClick(plotImage(), Qt::Key_Right);
        QCOMPARE(plotImage()->traceColumn(), std::optional<int>(462));
        // The mark is painted over the picture, not into it.
        QCOMPARE(testsupport::rgbPixels(plotImage()->image()), commandLinePicture());
    }

    void joinedSamplesAndResizingKeepTheirRules()
    {
        child<ActEdit>("Fed")->setText(QStringLiteral("tan(x)"));
        child<QAction>("JoinSamples")->trigger();
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
        QCOMPARE(testsupport::rgbPixels(plotImage()->image()), commandLinePicture(true));

        // Drawings since the clearing come back with the ranges; a resize keeps only the
        // function in the input.
        child<ColorButton>("cl")->SetColor(255);
        child<ActEdit>("Fed")->setText(QStringLiteral("x"));
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_Return);
        plotImage()->setFocus();
        QTest::keyClick(plotImage(), Qt::Key_Minus);
        QTRY_VERIFY(fields()[0] != QStringLiteral("-10"));
        QCOMPARE(gp->plot().record().size(), std::size_t(2));
        gp->resize(gp->size() + QSize(20, 0));
        QTRY_COMPARE(gp->plot().record().size(), std::size_t(1));
        QCOMPARE(gp->plot().record().front().function, std::string("x"));
    }
};

Q_IMPORT_PLUGIN(AccessibilityEventRecorder)

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    GesturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gestures_test.moc"
