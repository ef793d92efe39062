// The graph window's gestures driven by real wheel, mouse and key events: each ends with the
// new ranges in the four fields and the picture drawn anew from them, as Enter in a range
// field would draw it; none opens an error box (cleanup checks that no test saw one).

#include "graph/plot/plot.h"
#include "graph/plot/plotgestures.h"
#include "graph/plot/plotmemory.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "ports/widgets/application.h"
#include "runtime/numformat.h"
#include "testing/accessibilityevents.h"
#include "testing/controls.h"
#include "testing/imagepixels.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <QtPlugin>

#include <algorithm>
#include <cmath>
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
    // The ranges of the picture shown, as the fields write them.
    QStringList rangesShown() const
    {
        const PlotState &state = gp->plot().state();
        QStringList texts;
        for (const Extended value : {state.XMin, state.XMax, state.YMin, state.YMax})
            texts << QString::fromStdString(rt::formatGeneral(value));
        return texts;
    }
    // The picture brisel-cli plot draws for the window's function, size and fields.
    std::vector<std::uint32_t> commandLinePicture(bool join = false, bool precise = false) const
    {
        MemoryPlotView view;
        view.function = child<ActEdit>("Fed")->text().toStdString();
        view.width = plotImage()->width();
        view.height = plotImage()->height();
        view.join = join;
        const QStringList texts = fields();
        for (int i = 0; i < 4; ++i)
            view.ranges[std::size_t(i)] = texts[i].toStdString();
        Plot plot(view);
        plot.setSampleCount(precise ? preciseSampleCount : standardSampleCount);
        plot.ResetPlot(false);
        return view.image.pixels();
    }
    QString notice() const { return child<ReadoutStrip>("Panel3")->notice(); }
    // Draws the function anew, as typed into F(x) and Enter in y1.
    void drawAnew(const char *function)
    {
        child<ActEdit>("Fed")->setText(QString::fromUtf8(function));
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
    }
    // Waits until the gestures' ranges are drawn.
    void waitForTheView() { QTRY_VERIFY(!gp->traceModel().rangesRequested()); }
    // The raster pixel at x and y of the picture shown, as a point of the widget (100 %).
    QPoint pixelOf(Extended x, Extended y) const
    {
        const PlotTransform at(gp->plot().state());
        return QPoint(
            int(std::lround(double(at.columnOf(x)))), int(std::lround(double(at.rowOfValue(y)))));
    }
    void moveWithButton(QPointF to)
    {
        QMouseEvent move(QEvent::MouseMove, to, plotImage()->mapToGlobal(to), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(plotImage(), &move);
    }
    void wheel(QPoint at, QPoint angle, QPoint pixels = {})
    {
        QWheelEvent event(at, plotImage()->mapToGlobal(at), pixels, angle, Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plotImage(), &event);
    }
    // Shows the window with the plot at plotSize pixels, drawn.
    void showAtSize(QSize plotSize)
    {
        gp->show();
        QVERIFY(QTest::qWaitForWindowExposed(gp.get()));
        gp->resize(gp->size() + plotSize - plotImage()->size());
        QTRY_COMPARE(plotImage()->size(), plotSize);
        QTRY_COMPARE(plotImage()->image().size(), plotSize);
    }

private slots:

    void init()
    {
        shownErrors.clear();
        gp = std::make_unique<GraphWindow>();
        showAtSize(QSize(463, 228));
    }

    void cleanup()
    {
        gp.reset();
        testsupport::showWaitingErrors();
        QCOMPARE(shownErrors, std::vector<std::string>());
    }

    // One notch forward at the centre: the fields hold the zoomed ranges and the picture is
    // what the command line draws with them.
    void wheelNotchZoomsAboutThePointer()
    {
        wheel(QPoint(231, 114), QPoint(0, 120));
        QTRY_VERIFY(fields()[0] != QStringLiteral("-10"));
        QCOMPARE(fields(), rangesShown());
        QCOMPARE(double(gp->plot().state().XRange), 16.0);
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
        moveWithButton(QPointF(146.3, 123));
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(146, 123));
        // Rounded as a person would type them: -11.987 is within half a pixel of -12.
        const PlotRanges expected = roundedView(draggedBy(before, 46, 23), 463, 228).ranges;
        QTRY_COMPARE(fields()[0], QStringLiteral("-12"));
        QCOMPARE(fields()[0], QString::fromStdString(rt::formatGeneral(expected.XMin)));
        QCOMPARE(fields()[2], QString::fromStdString(rt::formatGeneral(expected.YMin)));
        QCOMPARE(gp->plot().record().size(), std::size_t(2)); // both drawings again
        QCOMPARE(testsupport::rgbPixels(image->image()), commandLinePicture());
    }

    // While the picture is dragged, what it uncovers is the plot's black and the read-out is
    // that of the point under the pointer in the moved picture; over sqrt(x) at x < 0 it tells
    // there is no value, and the release ends the drag.
    void aDraggedPictureShowsBlackAndReadsThePointUnderThePointer()
    {
        drawAnew("sqrt(x)");
        PlotImage *image = plotImage();
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
        moveWithButton(QPointF(160, 130));
        QCOMPARE(child<QLabel>("Ly")->text(), QStringLiteral("값 없음"));
        const QString grabbed = child<QLabel>("Lx")->text();
        moveWithButton(QPointF(200, 110));
        QCOMPARE(child<QLabel>("Lx")->text(), grabbed); // the same point of the picture
        const QImage shown = image->grab().toImage();
        QCOMPARE(shown.pixel(50, 50) & 0xFFFFFF, 0u); // left of the moved picture
        QCOMPARE(shown.pixel(300, 5) & 0xFFFFFF, 0u); // above it
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(200, 110));
        QTRY_VERIFY(fields()[0] != QStringLiteral("-10"));
        QCOMPARE(testsupport::rgbPixels(image->image()), commandLinePicture());
    }

    // A release that went elsewhere (a box opened meanwhile) is taken at the next move of the
    // pointer without the button: the drag ends there.
    void aDragWhoseReleaseWentElsewhereEnds()
    {
        PlotImage *image = plotImage();
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(100, 100));
        moveWithButton(QPointF(140, 100));
        QVERIFY(image->dragging());
        QMouseEvent move(QEvent::MouseMove, QPointF(150, 100),
            image->mapToGlobal(QPointF(150, 100)), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier); // no button held
        QApplication::sendEvent(image, &move);
        QVERIFY(!image->dragging());
        QTRY_VERIFY(fields()[0] != QStringLiteral("-10"));
        QCOMPARE(testsupport::rgbPixels(image->image()), commandLinePicture());
    }

    void keysZoomPanAndReturnToTheDefaultRanges()
    {
        plotImage()->setFocus();
        testsupport::accessibilityEvents().clear();
        QTest::keyClick(plotImage(), Qt::Key_Plus);
        QTRY_COMPARE(fields(), QStringList({"-8", "8", "-8", "8"}));
        // A keyboard user hears what the picture shows once the view settles.
        QTRY_COMPARE(
            testsupport::newsTold(), QStringList {QStringLiteral("x 범위 -8 ~ 8, y 범위 -8 ~ 8")});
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

    // Wheeling into the root of sin(x) near 3.14159, aimed at it each notch: far past the width
    // (about 7E-7) where the vertical axis no longer fits 32 bits, to the view the fields can
    // no longer hold, which is told once; no error box on the way, nor from the keys there.
    void wheelingIntoTheRootOfSineOpensNoBox()
    {
        drawAnew("sin(x)");
        testsupport::accessibilityEvents().clear();
        int notches = 0;
        for (; notches < 300 && notice().isEmpty(); ++notches) {
            wheel(pixelOf(M_PIl, 0), QPoint(0, 120));
            waitForTheView();
            if (notches == 39) // forty notches: 20 / 1.25^40, some 0.0027 wide
                QVERIFY(double(gp->plot().state().XRange) < 0.003);
        }
        QCOMPARE(notice(), QStringLiteral("더 확대할 수 없습니다"));
        QVERIFY(notches > 100);
        QVERIFY(double(gp->plot().state().XRange) < 1e-10);
        QVERIFY(std::fabs(double(gp->plot().state().XMin) - 3.14159) < 1e-4);
        // Where the clearing from the fields would fail on the axis, the curve shows without it.
        QVERIFY(gp->plot().state().ZeroColumn < INT32_MIN);
        const std::vector<std::uint32_t> pixels = testsupport::rgbPixels(plotImage()->image());
        QVERIFY(std::count(pixels.begin(), pixels.end(), 0x00FF00u) > 100);
        const QStringList fieldsThere = fields();
        wheel(pixelOf(M_PIl, 0), QPoint(0, 120));
        QCOMPARE(fields(), fieldsThere);
        QCOMPARE(testsupport::newsTold().count(QStringLiteral("더 확대할 수 없습니다")), 1);
        plotImage()->setFocus();
        for (Qt::Key key : {Qt::Key_Home, Qt::Key_Right, Qt::Key_End, Qt::Key_Left, Qt::Key_Plus}) {
            QTest::keyClick(plotImage(), key);
            waitForTheView();
        }
        const QStringList fieldsAfterKeys = fields();
        QTest::keyClick(plotImage(), Qt::Key_Minus);
        QTRY_VERIFY(fields() != fieldsAfterKeys);
    }

    // The trace over sqrt(x) at x < 0 tells there is no value, and + and - zoom about it.
    void traceKeysOverAFailingFunctionOpenNoBox()
    {
        drawAnew("sqrt(x)");
        plotImage()->setFocus();
        for (Qt::Key key :
            {Qt::Key_Home, Qt::Key_Right, Qt::Key_Left, Qt::Key_Plus, Qt::Key_Minus}) {
            QTest::keyClick(plotImage(), key);
            waitForTheView();
            QCOMPARE(child<QLabel>("Ly")->text(), QStringLiteral("값 없음"));
        }
        QTRY_COMPARE(fields(), QStringList({"-10", "10", "-10", "10"}));
    }

    // exp(x) four notches out: its rows no longer fit 32 bits. The strip names it, the other
    // drawings are drawn, and later gestures go on without a box.
    void aDrawingThatFailsIsNamedInTheStrip()
    {
        child<ColorButton>("cl")->SetColor(255);
        child<ActEdit>("Fed")->setText(QStringLiteral("exp(x)"));
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_Return);
        child<ColorButton>("cl")->SetColor(16711680); // blue
        child<ActEdit>("Fed")->setText(QStringLiteral("x / 2"));
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_Return);
        wheel(QPoint(231, 114), QPoint(0, -480));
        waitForTheView();
        const QString named
            = QStringLiteral("다 그리지 못한 함수: exp(x) (Invalid floating point operation)");
        QCOMPARE(notice(), named);
        const std::vector<std::uint32_t> pixels = testsupport::rgbPixels(plotImage()->image());
        QVERIFY(std::count(pixels.begin(), pixels.end(), 0x0000FFu) > 100); // x / 2 in blue
        wheel(QPoint(231, 114), QPoint(0, -120));
        waitForTheView();
        QCOMPARE(notice(), named);
    }

    // Three notches in about a corner and three out come back to the fields typed.
    void notchesInAndOutComeBackToTheTypedRanges()
    {
        for (const int step : {120, 120, 120, -120, -120, -120}) {
            wheel(QPoint(100, 40), QPoint(0, step));
            waitForTheView();
        }
        QTRY_COMPARE(fields(), QStringList({"-10", "10", "-10", "10"}));
    }

    // A redraw after a gesture uses the options in force: joining and the precise count.
    void aGestureRedrawsWithTheOptionsInForce()
    {
        drawAnew("tan(x)");
        child<QAction>("JoinSamples")->trigger();
        child<QAction>("N13")->trigger(); // precise
        plotImage()->setFocus();
        QTest::keyClick(plotImage(), Qt::Key_0, Qt::ControlModifier);
        waitForTheView();
        QCOMPARE(
            gp->plot().record().front(), (Drawing {"tan(x)", colorLime, preciseSampleCount, true}));
        QCOMPARE(testsupport::rgbPixels(plotImage()->image()), commandLinePicture(true, true));
    }

    // Twenty quick presses of + are told once, when the view settles: its ranges and the
    // trace's place, read again at the x it kept.
    void twentyQuickPressesAreToldOnceTheViewSettles()
    {
        plotImage()->setFocus();
        QTest::keyClick(plotImage(), Qt::Key_Right);
        const QString x = child<QLabel>("Lx")->text();
        testsupport::accessibilityEvents().clear();
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(plotImage(), Qt::Key_Plus);
        QTRY_COMPARE(testsupport::newsTold().size(), 1);
        const QString told = testsupport::newsTold().front();
        QVERIFY2(told.startsWith(QStringLiteral("x 범위 ")), qPrintable(told));
        QVERIFY2(told.contains(QStringLiteral(". x 0.0216, y ")), qPrintable(told));
        QCOMPARE(child<QLabel>("Lx")->text(), x); // the trace stayed at its x
        QCOMPARE(plotImage()->traceColumn(), std::optional<int>(232));
    }

    // Presses each drawn before the next, as a held key gives them: the picture follows each,
    // while the fields keep the first view until the presses pause, so that a screen reader
    // is not flooded with their changes and drops the news of the settled view. A field the
    // user goes to shows the ranges at once.
    void quickPressesLeaveTheFieldsToTheSettledView()
    {
        plotImage()->setFocus();
        QTest::keyClick(plotImage(), Qt::Key_Plus);
        waitForTheView();
        QCOMPARE(fields(), QStringList({"-8", "8", "-8", "8"}));
        testsupport::accessibilityEvents().clear();
        gp->setSettleInterval(std::chrono::hours(1)); // however slowly this machine draws
        for (int i = 0; i < 19; ++i) {
            QTest::keyClick(plotImage(), Qt::Key_Plus);
            waitForTheView();
        }
        QVERIFY(double(gp->plot().state().XRange) < 0.3); // 20 / 1.25^20
        QCOMPARE(fields(), QStringList({"-8", "8", "-8", "8"}));
        gp->setSettleInterval(std::chrono::milliseconds(0));
        QTRY_COMPARE(testsupport::newsTold().size(), 1);
        QCOMPARE(fields(), rangesShown());
        QVERIFY2(testsupport::newsTold().front().startsWith(QStringLiteral("x 범위 ")),
            qPrintable(testsupport::newsTold().front()));

        gp->setSettleInterval(std::chrono::hours(1));
        QTest::keyClick(plotImage(), Qt::Key_Minus);
        waitForTheView();
        const QStringList firstOut = rangesShown();
        QCOMPARE(fields(), firstOut);
        QTest::keyClick(plotImage(), Qt::Key_Minus);
        waitForTheView();
        QCOMPARE(fields(), firstOut);
        child<ActEdit>("re1")->setFocus(Qt::TabFocusReason);
        QCOMPARE(fields(), rangesShown());
        QVERIFY(fields() != firstOut);
    }

    // The range fields show the start of a number too long for them, and its whole as their
    // tool tip: alone while hints are off, under the hint while they are on.
    void rangeFieldsShowTheStartAndTheWholeNumberInTheirTip()
    {
        wheel(QPoint(100, 40), QPoint(0, 120));
        waitForTheView();
        auto *field = child<ActEdit>("re1");
        QCOMPARE(field->toolTipText(), field->text());
        child<QAction>("N18")->trigger(); // hints on
        QCOMPARE(field->toolTipText(), QStringLiteral("좌표 X축 최소값\n") + field->text());
        field->setFocus();
        field->setText(QStringLiteral("-3.14159265358979"));
        QCOMPARE(field->cursorPosition(), field->text().size());
        child<ActEdit>("re3")->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(field->cursorPosition(), 0);
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(field, &help);
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("좌표 X축 최소값\n-3.14159265358979"));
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
