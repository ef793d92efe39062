// The graph window with many curves, long functions and long texts: nothing it shows changes its
// size, F(x) takes a function of any length whole, and the long work (the points, the table,
// the sound) goes in slices while the keys are answered.

#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "graph/widgets/valuetabledialog.h"
#include "ports/widgets/application.h"
#include "testing/controls.h"
#include "testing/fakesoundoutput.h"
#include "testing/scripteddialogs.h"
#include "testing/tempfolder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> shownErrors;

// A function of about `length` characters whose value is x * sin(x): slow to evaluate, as a
// long pasted text is.
std::string longFunction(std::size_t length)
{
    std::string function = "x * sin(x)";
    while (function.size() + 8 < length)
        function += " + 0 * x";
    return function;
}

} // namespace

class LongFunctionsTest : public QObject
{
    Q_OBJECT

private:
    testsupport::FakeSoundOutput sound;
    testsupport::ScriptedDialogs dialogs;
    std::unique_ptr<GraphWindow> gp;

    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::control<T>(gp.get(), name);
    }
    PlotImage *plotImage() const { return child<PlotImage>("Im"); }
    // A key on the plot, and the loop's turn after it, where the layout follows what it showed.
    void key(Qt::Key key)
    {
        QTest::keyClick(plotImage(), key);
        QCoreApplication::processEvents();
    }
    // Turns of the loop, in each of which a job still under way would make a slice.
    static void turnLoop()
    {
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
    }
    // Draws functions anew (the first clears), as typed into F(x) with Enter.
    void draw(const std::vector<std::string> &functions)
    {
        auto *fed = child<ActEdit>("Fed");
        for (std::size_t i = 0; i < functions.size(); ++i) {
            fed->setText(QString::fromStdString(functions[i]));
            QTest::keyClick(i == 0 ? child<ActEdit>("re2") : fed, Qt::Key_Return);
        }
    }

private slots:
    void init()
    {
        shownErrors.clear();
        sound = testsupport::FakeSoundOutput();
        dialogs = testsupport::ScriptedDialogs();
        gp = std::make_unique<GraphWindow>(DesktopPorts {'.', nullptr, &dialogs, &sound});
        gp->setDialogs({&dialogs, &dialogs, &dialogs, &dialogs});
        gp->show();
        QVERIFY(QTest::qWaitForWindowActive(gp.get()));
    }

    void cleanup()
    {
        gp.reset();
        testsupport::showWaitingErrors();
        QCOMPARE(shownErrors, std::vector<std::string>());
        QVERIFY(dialogs.allAnswered());
    }

    // Five curves drawn precisely and ] and [ through all their points, the pointer over the
    // plot: the window keeps its size, so no resize clears the picture, which keeps its five
    // curves. Nor does a read-out, a notice or a function however long widen it.
    void fiveCurvesThroughTheirPointsLeaveTheWindowAsItWas()
    {
        child<QAction>("N13")->trigger();
        draw({"x * sin(x)", "cos(x) * 5", "x^2 / 10 - 5", "sqrt(abs(x)) * 2", "sin(x) + cos(2*x)"});
        QTRY_VERIFY(!gp->traceModel().searching());
        const QSize size = gp->size();
        const QImage picture = plotImage()->image();
        QTest::mouseMove(plotImage(), plotImage()->rect().center());
        plotImage()->setFocus();
        int stops = 0;
        for (int drawing = 4; drawing >= 0; --drawing) {
            QCOMPARE(gp->traceModel().trace().traced(), drawing);
            key(Qt::Key_Home);
            std::optional<PointOfInterest> last;
            for (;;) {
                key(Qt::Key_BracketRight);
                QCOMPARE(gp->size(), size);
                const std::optional<PointOfInterest> &now = gp->traceModel().trace().point();
                if (!now || now == last)
                    break;
                last = now;
                ++stops;
            }
            key(Qt::Key_BracketLeft);
            QCOMPARE(gp->size(), size);
            key(Qt::Key_Up);
        }
        QVERIFY2(stops > 40, qPrintable(QString::number(stops)));
        QCoreApplication::processEvents();
        QCOMPARE(gp->size(), size);
        QCOMPARE(gp->plot().record().size(), std::size_t(5));
        QCOMPARE(plotImage()->image(), picture);

        const QString longText(3000, u'8');
        child<QLabel>("Lx")->setText(longText);
        child<QLabel>("Ly")->setText(longText + QStringLiteral(" (극대)"));
        child<ReadoutStrip>("Panel3")->showNotice(longText);
        child<ActEdit>("Fed")->setText(QString::fromStdString(longFunction(40000)));
        QCoreApplication::processEvents();
        QCOMPARE(gp->size(), size);
        QCOMPARE(child<ReadoutStrip>("Panel3")->notice(), longText);
    }

    // A list entry of 112,000 characters is sent to F(x) whole and drawn as its function is, as
    // is a text of that length pasted into F(x).
    void functionsOfAnyLengthAreTakenWhole()
    {
        const std::string function = longFunction(112000);
        const std::filesystem::path folder = testsupport::freshTempFolder("brisel-longfunctions");
        testsupport::writeFile(folder / "long.cal", "  " + function + "\t \t65280\r\n");
        dialogs.files = {(folder / "long.cal").string()};
        gp->loadList();
        std::filesystem::remove_all(folder);
        gp->functionList().setSelected(0);
        gp->drawSelectedEntry();
        auto *fed = child<ActEdit>("Fed");
        QCOMPARE(fed->text().size(), qsizetype(function.size() + 2));
        QCOMPARE(gp->plot().record().back().function, "  " + function);
        draw({"x * sin(x)"});
        const QImage shortOne = plotImage()->image();
        draw({function});
        QCOMPARE(plotImage()->image(), shortOne);

        fed->clear();
        fed->insert(QString::fromStdString(function));
        QCOMPARE(fed->text().toStdString(), function);
    }

    // While a long function is searched, ] answers from what is found so far: the search goes
    // on behind it.
    void pointKeysDoNotWaitForTheWholeSearch()
    {
        draw({"x^2 - 2", "cos(x) * 5", longFunction(32000)});
        QVERIFY(gp->traceModel().searching());
        plotImage()->setFocus();
        key(Qt::Key_BracketRight);
        QVERIFY(gp->traceModel().searching());
    }

    // The table of a long function over 8001 rows: the rows show as they are made, with a bar of
    // their count; the stop button ends the making and keeps the rows made.
    void aLongTableIsMadeInSlicesAndCanBeStopped()
    {
        draw({longFunction(2000)});
        QTest::keyClick(gp.get(), Qt::Key_T, Qt::ControlModifier);
        ValueTableDialog *dialog = gp->valueTableDialog();
        QVERIFY(dialog);
        auto *view = testsupport::control<QTableView>(dialog, "ValueTable");
        auto *progress = testsupport::control<QProgressBar>(dialog, "TableProgress");
        auto *stop = testsupport::control<QPushButton>(dialog, "StopTable");
        QTRY_COMPARE(view->model()->rowCount(), 21);
        auto *step = testsupport::control<QLineEdit>(dialog, "TableStep");
        step->setText(QStringLiteral("0.0025"));
        QTest::keyClick(step, Qt::Key_Return);
        QVERIFY(view->model()->rowCount() < 8001);
        QVERIFY(progress->isVisible() && stop->isVisible());
        QCOMPARE(progress->maximum(), 8001);
        QTRY_VERIFY(view->model()->rowCount() > 100);
        stop->click();
        const int made = view->model()->rowCount();
        QVERIFY(made < 8001);
        QVERIFY(!stop->isVisible());
        QCOMPARE(progress->text(), QStringLiteral("%1 / 8001행에서 멈춤").arg(made));
        turnLoop();
        QCOMPARE(view->model()->rowCount(), made);

        QTest::keyClick(step, Qt::Key_Return); // made again, to its end
        QTRY_COMPARE(view->model()->rowCount(), 8001);
        QVERIFY(!progress->isVisible());
    }

    // The sound of a long function is made in slices with its progress over the read-out; Esc
    // ends the making, and nothing plays.
    void aLongSoundIsMadeInSlicesAndEscEndsIt()
    {
        draw({longFunction(40000)});
        auto *strip = child<ReadoutStrip>("Panel3");
        plotImage()->setFocus();
        key(Qt::Key_H);
        QVERIFY(strip->notice().startsWith(QStringLiteral("소리를 만드는 중 ")));
        QVERIFY(sound.played.empty());
        key(Qt::Key_Escape);
        QVERIFY(strip->notice().isEmpty());
        turnLoop();
        QVERIFY(sound.played.empty());
        key(Qt::Key_H);
        QTRY_COMPARE(sound.played.size(), std::size_t(1));
        QVERIFY(strip->notice().isEmpty());
    }
};

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    LongFunctionsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "longfunctions_test.moc"
