// The trace on the graph window's plot driven by real keys and mouse events: points of
// interest with ] and [, the traced drawing with Up and Down and a click, rings painted over a
// picture that stays the command line's, the place copied, the audio trace through a fake
// sound output, the table of values, and the keys that the action table gives.

#include "engine/expr.h"
#include "graph/plot/plotmemory.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "graph/widgets/valuetabledialog.h"
#include "graph/widgets/valuetablemodel.h"
#include "ports/widgets/application.h"
#include "testing/accessibility.h"
#include "testing/accessibilityevents.h"
#include "testing/controls.h"
#include "testing/fakesoundoutput.h"
#include "testing/imagepixels.h"
#include "testing/memoryclipboard.h"
#include "testing/tempfolder.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QtPlugin>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

namespace {

std::vector<std::string> shownErrors;

class ScriptedTableFile : public TableFileDialog
{
public:
    std::optional<std::string> answer;
    std::optional<std::string> saveTableFileName() override { return answer; }
};

// Whether text holds word as a word of its own (no letter or digit on either side).
bool namesWord(const std::string &text, const std::string &word)
{
    const auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)); };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const std::size_t end = at + word.size();
        if ((at == 0 || !isWordChar(text[at - 1]))
            && (end == text.size() || !isWordChar(text[end])))
            return true;
    }
    return false;
}

} // namespace

class PlotTraceTest : public QObject
{
    Q_OBJECT

private:
    testsupport::MemoryClipboard clipboard;
    testsupport::FakeSoundOutput sound;
    ScriptedTableFile tableFile;
    std::unique_ptr<GraphWindow> gp;

    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::control<T>(gp.get(), name);
    }
    PlotImage *plotImage() const { return child<PlotImage>("Im"); }
    QString stripText() const { return child<ReadoutStrip>("Panel3")->readout(); }
    QString lastNews() const
    {
        const QStringList news = testsupport::newsTold();
        return news.isEmpty() ? QString() : news.back();
    }
    // Draws functions anew (the first clears), as typed into F(x) with Enter.
    void draw(std::initializer_list<const char *> functions)
    {
        auto *fed = child<ActEdit>("Fed");
        bool first = true;
        for (const char *function : functions) {
            fed->setText(QString::fromUtf8(function));
            QTest::keyClick(first ? child<ActEdit>("re2") : fed, Qt::Key_Return);
            first = false;
        }
        QTRY_VERIFY(!gp->traceModel().searching());
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(plotImage(), key, modifiers);
    }

private slots:
    void init()
    {
        shownErrors.clear();
        clipboard.content.clear();
        sound = testsupport::FakeSoundOutput();
        gp = std::make_unique<GraphWindow>(DesktopPorts {'.', &clipboard, nullptr, &sound});
        gp->setDialogs({.tableFile = &tableFile});
        gp->show();
        QVERIFY(QTest::qWaitForWindowActive(gp.get()));
        draw({"x^2-2"});
        plotImage()->setFocus();
        testsupport::accessibilityEvents().clear();
    }

    void cleanup()
    {
        gp.reset();
        testsupport::showWaitingErrors();
        QCOMPARE(shownErrors, std::vector<std::string>());
    }

    // ] and [ go through the traced drawing's points; the strip shows all digits, the speech
    // six; the rings lie over the picture, which stays what the command line draws.
    void pointKeysSpeakThePointsAndRingsStayOffThePicture()
    {
        key(Qt::Key_BracketRight);
        QCOMPARE(lastNews(), QStringLiteral("x절편, x -1.41421, y 0"));
        QCOMPARE(stripText(), QStringLiteral("x절편: x = -1.4142135623731, f(x) = 0"));
        QCOMPARE(child<QLabel>("Ly")->text(), QStringLiteral("0 (x절편)"));
        key(Qt::Key_BracketRight);
        QVERIFY(lastNews().endsWith(QStringLiteral(", y -2")));
        key(Qt::Key_BracketLeft);
        QCOMPARE(lastNews(), QStringLiteral("x절편, x -1.41421, y 0"));
        key(Qt::Key_BracketLeft);
        QCOMPARE(lastNews(), QStringLiteral("이전 관심점 없음"));
        key(Qt::Key_Up);
        QCOMPARE(lastNews(), QStringLiteral("x^2-2 (그래프 1/1)"));

        const std::vector<PointRing> &rings = plotImage()->rings();
        QCOMPARE(rings.size(), gp->traceModel().trace().tracedPoints().size());
        QVERIFY(rings.size() >= 3);
        QCOMPARE(plotImage()->traceColumn(), gp->traceModel().trace().column());
        MemoryPlotView view;
        view.function = "x^2-2";
        view.width = plotImage()->image().width();
        view.height = plotImage()->image().height();
        Plot(view).ResetPlot(false);
        QCOMPARE(testsupport::rgbPixels(plotImage()->image()), view.image.pixels());
        // On screen the ring the trace stands on shows yellow.
        const QImage shown = plotImage()->grab().toImage();
        const QPoint ring(qRound(rings.front().column), qRound(rings.front().row));
        bool yellow = false;
        for (int dy = -8; dy <= 8; ++dy)
            for (int dx = -8; dx <= 8; ++dx)
                yellow = yellow || (shown.pixel(ring + QPoint(dx, dy)) & 0xFFFFFF) == 0xFFE600;
        QVERIFY(yellow);
    }

    // Up and Down choose among the drawings; a click picks the curve passing nearest; Ctrl+C
    // copies the trace's place.
    void drawingsAreChosenByKeysAndClicksAndThePlaceCopied()
    {
        draw({"5", "-5", "x"});
        key(Qt::Key_Up);
        QCOMPARE(lastNews(), QStringLiteral("-5 (그래프 2/3)"));
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        QCOMPARE(lastNews(), QStringLiteral("x (그래프 3/3)"));

        const PlotTransform transform(gp->plot().state());
        const int column = qRound(double(transform.columnOf(-8)));
        const int row = qRound(double(transform.rowOfValue(5))) + 3;
        QTest::mouseClick(plotImage(), Qt::LeftButton, {}, QPoint(column, row));
        QCOMPARE(gp->traceModel().trace().traced(), 0);
        QCOMPARE(lastNews(), QStringLiteral("5 (그래프 1/3)"));
        QCOMPARE(child<QLabel>("Ly")->text(), QStringLiteral("5"));

        key(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard.content, child<QLabel>("Lx")->text().toStdString() + "\t5");
        QCOMPARE(lastNews(), QStringLiteral("복사함"));
        // In the function input the plot's keys keep their meaning as text.
        auto *fed = child<ActEdit>("Fed");
        fed->setFocus();
        fed->selectAll();
        QTest::keyClicks(fed, QStringLiteral("h]"));
        QCOMPARE(fed->text(), QStringLiteral("h]"));
        QVERIFY(sound.played.empty());
    }

    // A step at a failing x tells why there is no value, without an error box; the pointer near
    // a ring reads its point.
    void failingStepsAndRingsUnderThePointer()
    {
        draw({"sqrt(x)"});
        key(Qt::Key_Home);
        QCOMPARE(child<QLabel>("Ly")->text(), QStringLiteral("값 없음"));
        QCOMPARE(lastNews(), QStringLiteral("x -10, 값 없음, Invalid floating point operation"));

        key(Qt::Key_BracketRight); // sqrt's x-intercept at 0
        const PointRing ring = plotImage()->rings().front();
        QTest::mouseMove(plotImage(), QPoint(qRound(ring.column) + 2, qRound(ring.row) - 2));
        QTRY_COMPARE(stripText(), QStringLiteral("x절편: x = 0, f(x) = 0"));
        QTest::mouseMove(plotImage(), QPoint(qRound(ring.column) + 2, qRound(ring.row) - 30));
        QTRY_VERIFY(stripText().startsWith(QStringLiteral("x = ")));
    }

    // The search leaves the engine as the sheet left it, and the newest picture's points win.
    void theSearchRunsBehindTheEventsAndLeavesTheEngineAlone()
    {
        TExprCalc sheet;
        auto *fed = child<ActEdit>("Fed");
        fed->setText(QStringLiteral("x^2-4"));
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
        sheet.SetExpr("x=7");
        fed->setText(QStringLiteral("x-3"));
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
        sheet.SetExpr("x=7");
        QVERIFY(gp->traceModel().searching());
        QTRY_VERIFY(!gp->traceModel().searching());
        sheet.SetExpr("x");
        QCOMPARE(sheet.Answer(), 7.0);
        const std::vector<PointOfInterest> points = gp->traceModel().trace().tracedPoints();
        QCOMPARE(points.front().kind, PointKind::YIntercept);
        QCOMPARE(double(points.back().x), 3.0);
    }

    void soundKeysPlayStopAndChangeTheVolume()
    {
        key(Qt::Key_H);
        QCOMPARE(sound.played.size(), std::size_t(1));
        QVERIFY(sound.playing());
        key(Qt::Key_H);
        QVERIFY(!sound.playing());
        key(Qt::Key_H);
        key(Qt::Key_Escape);
        QVERIFY(!sound.playing());
        QCOMPARE(sound.played.size(), std::size_t(2));
        key(Qt::Key_V);
        QCOMPARE(lastNews(), QStringLiteral("음량 60%"));
        key(Qt::Key_V, Qt::ShiftModifier);
        key(Qt::Key_V, Qt::ShiftModifier);
        QCOMPARE(lastNews(), QStringLiteral("음량 40%"));
        QCOMPARE(sound.gain, 0.4);

        child<QAction>("TraceSound")->trigger();
        key(Qt::Key_Right);
        key(Qt::Key_BracketRight);
        QCOMPARE(sound.played.size(), std::size_t(4)); // a tone each
    }

    // Without a sound server the window says why, once, and goes on.
    void aSoundThatCannotPlayIsToldOnce()
    {
        sound.failWith = "Connection refused";
        child<QAction>("TraceSound")->trigger();
        for (int i = 0; i < 3; ++i)
            key(Qt::Key_Right);
        const QString told = QStringLiteral("소리를 낼 수 없습니다: Connection refused");
        QTRY_COMPARE(child<ReadoutStrip>("Panel3")->notice(), told);
        QCOMPARE(testsupport::newsTold().count(told), 1);
        key(Qt::Key_Right);
        QVERIFY(child<ReadoutStrip>("Panel3")->notice().isEmpty()); // the read-out is back
        key(Qt::Key_H); // asked for again: told again
        QTRY_COMPARE(testsupport::newsTold().count(told), 2);
    }

    void tableOfValuesShowsCopiesAndSaves()
    {
        draw({"x^2-2", "sqrt(x)"});
        QTest::keyClick(gp.get(), Qt::Key_T, Qt::ControlModifier);
        ValueTableDialog *dialog = gp->valueTableDialog();
        QVERIFY(dialog && dialog->isVisible());
        const QStringList unnamed = accessibility::unnamedControls(dialog);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        auto *view = testsupport::control<QTableView>(dialog, "ValueTable");
        QAbstractItemModel *model = view->model();
        QTRY_COMPARE(model->rowCount(), 21); // the rows are made in time-ended slices
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("x"));
        QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("sqrt(x)"));
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("-10"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("98"));
        QCOMPARE(model->index(0, 2).data().toString(),
            QStringLiteral("Invalid floating point operation"));

        auto *step = testsupport::control<QLineEdit>(dialog, "TableStep");
        QCOMPARE(step->text(), QStringLiteral("1"));
        step->setText(QStringLiteral("5"));
        QTest::keyClick(step, Qt::Key_Return);
        QCOMPARE(model->rowCount(), 5);
        testsupport::control<QPushButton>(dialog, "CopyTable")->click();
        QCOMPARE(clipboard.content.substr(0, 18), std::string("x\tx^2-2\tsqrt(x)\n-1"));

        const std::filesystem::path folder = testsupport::freshTempFolder("plottrace");
        tableFile.answer = (folder / "table.csv").string();
        testsupport::control<QPushButton>(dialog, "SaveTable")->click();
        const std::string saved = testsupport::readFile(*tableFile.answer);
        std::filesystem::remove_all(folder);
        QVERIFY(
            saved.starts_with("x,x^2-2,sqrt(x)\r\n-10,98,Invalid floating point operation\r\n"));
        QCOMPARE(std::count(saved.begin(), saved.end(), '\n'), 6);
    }

    // Every key of the table is on a menu item, and a toolbar button names its item's key.
    void menuItemsCarryTheKeysAndToolbarHintsNameThem()
    {
        const std::pair<const char *, const char *> keys[]
            = {{"TraceNextPoint", "]"}, {"TracePreviousPoint", "["}, {"TracePreviousDrawing", "Up"},
                {"TraceNextDrawing", "Down"}, {"CopyTracePlace", "Ctrl+C"}, {"PlaySound", "H"},
                {"StopSound", "Esc"}, {"SoundLouder", "V"}, {"SoundSofter", "Shift+V"},
                {"ValueTableItem", "Ctrl+T"}};
        for (auto [name, sequence] : keys) {
            QAction *item = child<QAction>(name);
            QCOMPARE(item->shortcut(), QKeySequence(QLatin1String(sequence)));
            const QObjectList places = item->associatedObjects();
            QVERIFY2(std::any_of(places.begin(), places.end(),
                         [](QObject *place) { return qobject_cast<QMenu *>(place); }),
                name);
        }
        const std::pair<const char *, const char *> tools[]
            = {{"ToolButton1", "(Ctrl+O)"}, {"ToolButton2", "(Ctrl+S)"},
                {"ToolButton3", "(Ctrl+Shift+A)"}, {"ToolButton4", "(Del)"}};
        child<QAction>("N18")->trigger(); // hints on
        for (auto [name, named] : tools) {
            auto *button = child<QToolButton>(name);
            QVERIFY2(button->toolTip().endsWith(QLatin1String(named)), name);
            QVERIFY2(button->accessibleDescription().endsWith(QLatin1String(named)), name);
        }
        QCOMPARE(child<QToolButton>("ToolButton1")->toolTip(),
            QStringLiteral("Function List\n파일을 열어 줍니다. (Ctrl+O)"));

        // The help page and the manual page name every key of the plot and the table's.
        QStringList newKeys {QStringLiteral("Ctrl+T")};
        for (QAction *action : plotImage()->actions())
            newKeys << action->shortcut().toString(QKeySequence::PortableText);
        QCOMPARE(newKeys.size(), 18);
        for (const char *document : {"calculator/widgets/helppage.cpp", "app/brisel.1"}) {
            const std::string text
                = testsupport::readFile(std::string(BRISEL_SOURCE_DIR "/") + document);
            for (const QString &key : newKeys)
                QVERIFY2(namesWord(text, key.toStdString()), qPrintable(document + (u' ' + key)));
        }

        // From the menu, a plot command acts on the plot, which takes the focus.
        child<ActEdit>("Fed")->setFocus();
        child<QAction>("TraceNextPoint")->trigger();
        QCOMPARE(QApplication::focusWidget(), plotImage());
        QCOMPARE(lastNews(), QStringLiteral("x절편, x -1.41421, y 0"));
    }
};

Q_IMPORT_PLUGIN(AccessibilityEventRecorder)

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    PlotTraceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "plottrace_test.moc"
