// The graph window by keyboard and through a screen reader: shortcuts, the Tab order, the focus
// on showing, and the names, descriptions and events of its accessible objects (walked
// in-process, offscreen).

#include "graph/plot/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/graphaccessibility.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "graph/widgets/readoutstrip.h"
#include "testing/accessibility.h"
#include "testing/accessibilityevents.h"
#include "testing/controls.h"
#include "testing/scripteddialogs.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QtPlugin>

#include <memory>

namespace {

// Returns the interface Qt's accessibility layer builds for the object, so the tests read roles,
// names, descriptions and table cells as a screen reader would.
QAccessibleInterface *accessibleOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The plot's description tells what the picture shows, then the plot's keys.
const QString keysOfThePlot = QStringLiteral(" 키: ");

// Cuts the plot's description at keysOfThePlot, so a test can compare only what the picture shows;
// for example, before anything is drawn it yields the "not drawn yet" sentence and drops the list
// of keys.
QString picturePart(const QString &description)
{
    // When the separator is absent, indexOf gives -1 and QString::left with a negative count
    // returns the whole string, so the whole description is compared.
    return description.left(description.indexOf(keysOfThePlot));
}

} // namespace

// Each slot gets a fresh GraphWindow from init and loses it in cleanup, so focus, list entries and
// options never pass from one test to the next; tests that need focus, drawing or shortcuts first
// call showActive.
class GraphAccessTest : public QObject
{
    Q_OBJECT

private:
    // Created in init and reset in cleanup; every helper reaches the controls through it.
    std::unique_ptr<GraphWindow> gp;
    // Scripted answers for the file dialogs the window opens, with a count of how often it asked;
    // it is reassigned before the window is given its address.
    testsupport::ScriptedDialogs files;

    // Finds the window's control of type T by its object name through testsupport::control; the
    // names used are the widgets' object names, such as "Fed" or "re1".
    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::control<T>(gp.get(), name);
    }
    // The accessible description of a named control: the hint text a screen reader gives beside
    // the name.
    QString description(const char *name) const
    {
        return accessibleOf(child<QObject>(name))->text(QAccessible::Description);
    }
    // Waits for the window to become active, not merely exposed, because the focus checks and
    // window shortcuts such as Ctrl+O and F10 depend on it.
    void showActive()
    {
        gp->show();
        QVERIFY(QTest::qWaitForWindowActive(gp.get()));
    }
    // Puts the function into the input and clicks ToolButton3, which adds one entry to the list
    // per call; three calls give a list of three.
    void addEntry(const char *function)
    {
        child<ActEdit>("Fed")->setText(QLatin1String(function));
        child<QToolButton>("ToolButton3")->click();
    }
    // Focuses the list and moves its current index to column 0 of the row, then checks that the
    // window's list reports that row as selected; Delete and Enter in the list act on that
    // selection.
    void focusListOnRow(int row)
    {
        auto *box = child<QTreeView>("Box");
        box->setFocus();
        box->setCurrentIndex(box->model()->index(row, 0));
        QCOMPARE(gp->functionList().selected(), row);
    }

private slots:
    void init()
    {
        // Reset before the window is made, so the scripted answers and the ask count start fresh
        // in each test.
        files = testsupport::ScriptedDialogs();
        gp = std::make_unique<GraphWindow>();
        // Passes the dialogs by address; files must outlive gp, and cleanup resets gp before files
        // is replaced by the next init.
        gp->setDialogs({.files = &files});
    }

    void cleanup() { gp.reset(); }

    // accessibility::unnamedControls lists interactive controls without a name, and the failure
    // message prints them one per line.
    void everyInteractiveControlHasAName()
    {
        showActive();
        const QStringList unnamed = accessibility::unnamedControls(gp.get());
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
        // The swatches of each colour button sit on a separate palette panel, so that panel is
        // walked as well.
        for (const char *button : {"cl", "cb"}) {
            const QStringList swatches
                = accessibility::unnamedControls(child<ColorButton>(button)->palettePanel());
            QVERIFY2(swatches.isEmpty(), qPrintable(swatches.join(QStringLiteral("\n"))));
        }

        // The range fields sit in one group box, whose title alone would name all four alike.
        QStringList rangeNames;
        // The order re1, re3, re4, re2 is x minimum, x maximum, y minimum, y maximum, and the four
        // expected names follow that order.
        for (const char *field : {"re1", "re3", "re4", "re2"})
            rangeNames << accessibleOf(child<ActEdit>(field))->text(QAccessible::Name);
        QCOMPARE(rangeNames,
            QStringList({QStringLiteral("x 최소"), QStringLiteral("x 최대"),
                QStringLiteral("y 최소"), QStringLiteral("y 최대")}));
    }

    // Hints describe their controls also while they are not shown as tool tips.
    void hintsDescribeTheControlsAndColourButtonsTheirColour()
    {
        // With hints off the button has no tool tip, yet the description below still carries the
        // hint's text.
        QVERIFY(child<QToolButton>("ToolButton5")->toolTip().isEmpty());
        QCOMPARE(accessibleOf(child<QToolButton>("ToolButton5"))->text(QAccessible::Name),
            QStringLiteral("체크한 함수들 그리기"));
        QCOMPARE(description("ToolButton5"),
            QStringLiteral("Function List 에서 나열된 함수들을 그려 줍니다."));
        QCOMPARE(description("re2"), QStringLiteral("좌표 Y축 최대값"));
        // A colour button describes its colour as three components in words; here the default
        // colour of "cl" reads as red 0, green 255, blue 0.
        QCOMPARE(description("cl"), QStringLiteral("빨강 0, 초록 255, 파랑 0"));
    }

    void plotIsAPictureDescribedByWhatItShows()
    {
        auto *im = child<PlotImage>("Im");
        QAccessibleInterface *plot = accessibleOf(im);
        // The plot is announced as a graphic, not as a focusable box of text.
        QCOMPARE(plot->role(), QAccessible::Graphic);
        QCOMPARE(plot->text(QAccessible::Name), QStringLiteral("그래프"));
        const auto picture = [plot] { return picturePart(plot->text(QAccessible::Description)); };
        // The window has not been shown yet, so nothing has been drawn.
        QCOMPARE(picture(), QStringLiteral("그래프를 아직 그리지 않았습니다."));
        // Every key of the plot is told, with what it does.
        const QString keys = plot->text(QAccessible::Description).mid(picture().size());
        for (const char *key : {"왼쪽 오른쪽 화살표 추적", "Ctrl+Left 왼쪽으로 옮기기",
                 "] 다음 관심점", "[ 이전 관심점", "Up 앞 그래프 추적", "Down 다음 그래프 추적",
                 "Ctrl+C 추적 점 복사", "H 소리로 듣기", "Esc 소리 멈추기", "V 소리 크게",
                 "Shift+V 소리 작게"})
            QVERIFY2(keys.contains(QString::fromUtf8(key)), key);

        // Showing the window draws the default function over the ranges -10 to 10 on both axes.
        showActive();
        const QString ranges = QStringLiteral("x 범위 -10 ~ 10, y 범위 -10 ~ 10.");
        QCOMPARE(picture(), QStringLiteral("그린 함수: x * sin(x). ") + ranges);
        auto *fed = child<ActEdit>("Fed");
        fed->setText(QStringLiteral("cos(x)"));
        // Return in the input draws cos(x) over the existing drawing, so both functions are named.
        QTest::keyClick(fed, Qt::Key_Return);
        QCOMPARE(picture(), QStringLiteral("그린 함수: x * sin(x), cos(x). ") + ranges);

        testsupport::accessibilityEvents().clear();
        // ToolButton7 removes every drawing, and the test requires exactly one DescriptionChanged
        // event for the plot.
        child<QToolButton>("ToolButton7")->click();
        QCOMPARE(picture(), QStringLiteral("그린 함수 없음. ") + ranges);
        QCOMPARE(testsupport::eventsOf(im, QAccessible::DescriptionChanged).size(), 1);
    }

    // One text that a screen reader hears change as the mouse moves.
    void readoutIsOneTextWhoseChangeIsAnnounced()
    {
        showActive();
        auto *strip = child<ReadoutStrip>("Panel3");
        QAccessibleInterface *readout = accessibleOf(strip);
        // One static text with no children, so the reader reads the whole x and f(x) pair as one
        // line.
        QCOMPARE(readout->role(), QAccessible::StaticText);
        QCOMPARE(readout->childCount(), 0);
        QCOMPARE(readout->text(QAccessible::Name), QStringLiteral("x = 0, f(x) = 0"));

        testsupport::accessibilityEvents().clear();
        QTest::mouseMove(child<PlotImage>("Im"), QPoint(0, 5));
        // Column 0 is x = -10, and -10 · sin(-10) = -10 · 0.5440211… = -5.4402111…, which is the
        // f(x) shown.
        QTRY_COMPARE(
            readout->text(QAccessible::Name), QStringLiteral("x = -10, f(x) = -5.4402111088937"));
        const auto told = testsupport::eventsOf(strip, QAccessible::NameChanged);
        // The move must raise exactly one NameChanged event, and its name must be the final text.
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.front().name, readout->text(QAccessible::Name));
    }

    // Each trace move is told as news, shorter than the read-out, which shows what the mouse
    // shows at that column; the plot keeps the focus and its description.
    void traceReadoutIsToldThroughTheFocusedPlot()
    {
        showActive();
        auto *im = child<PlotImage>("Im");
        auto *strip = child<ReadoutStrip>("Panel3");
        const QString picture = description("Im");
        im->setFocus();
        testsupport::accessibilityEvents().clear();
        QStringList shown;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(im, Qt::Key_Right);
            shown << strip->readout();
        }
        // Each Right press gives one item of news, and the set of three readouts shows that each
        // press moved to a new column.
        QCOMPARE(testsupport::newsTold().size(), 3);
        QCOMPARE(QSet<QString>(shown.begin(), shown.end()).size(), 3);
        // The news rounds to three significant digits: 0.0215982721382289 is told as 0.0216, while
        // the strip keeps the full digits.
        QCOMPARE(testsupport::newsTold().constFirst(), QStringLiteral("x 0.0216, y 0.000466"));
        QCOMPARE(shown.constFirst(),
            QStringLiteral("x = 0.0215982721382289, f(x) = 0.000466449092104496"));
        QTest::keyClick(im, Qt::Key_Home);
        // Home moves to column 0, the same x = -10 and f(x) the mouse read in the test above.
        QCOMPARE(testsupport::newsTold().back(), QStringLiteral("x -10, y -5.44"));
        QCOMPARE(strip->readout(), QStringLiteral("x = -10, f(x) = -5.4402111088937"));

        QTest::keyClick(im, Qt::Key_End);
        const QString atEnd = strip->readout();
        // The mouse first moves away so that the move to the trace column is a real change, which
        // refreshes the readout.
        QTest::mouseMove(im, QPoint(0, 5));
        QTest::mouseMove(im, QPoint(*im->traceColumn(), 5)); // dots are pixels offscreen
        QTRY_COMPARE(strip->readout(), atEnd);
        // Tracing changes neither the plot's description nor the focus.
        QCOMPARE(description("Im"), picture);
        QCOMPARE(QApplication::focusWidget(), im);
    }

    // Space checks and unchecks the entry the keyboard is on, wherever the row was clicked; the
    // change is told, and the row's first cell tells the row with its box's state and its colour
    // in words, as the colour column does.
    void listEntryCheckBoxIsToldAndSpaceTogglesIt()
    {
        showActive();
        addEntry("x^2");
        addEntry("5");
        auto *box = child<QTreeView>("Box");
        box->setFocus();
        // Column 2 is the colour column; Space must still toggle row 1's check, not depend on the
        // clicked cell.
        box->setCurrentIndex(box->model()->index(1, 2));
        QAccessibleTableInterface *table = accessibleOf(box)->tableInterface();
        const QString white = QStringLiteral("빨강 255, 초록 255, 파랑 255");
        // The first cell's name joins the entry text, with its stored leading spaces, its check
        // state and its colour in words.
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), "  5, 체크 안 됨, " + white);

        testsupport::accessibilityEvents().clear();
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(gp->functionList().at(1).checked());
        QVERIFY(table->cellAt(1, 0)->state().checked);
        QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Name), "  5, 체크됨, " + white);
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(!gp->functionList().at(1).checked());
        // Each toggle is told once as news, and the loop below counts one StateChanged event per
        // toggle.
        QCOMPARE(testsupport::newsTold(), (QStringList {"체크됨", "체크 안 됨"}));
        int stateChanges = 0;
        for (const auto &event : testsupport::accessibilityEvents())
            stateChanges += event.type == QAccessible::StateChanged;
        QCOMPARE(stateChanges, 2);

        QCOMPARE(table->cellAt(1, 2)->text(QAccessible::Name), white);
        // The colour column's data holds the colour as a number: 255 + 255·256 + 255·65536 =
        // 16777215. The accessible name turns it into words.
        QCOMPARE(box->model()->index(1, 2).data().toString(), QStringLiteral("16777215"));
    }

    void keysForTheMenuBarAndAddingToTheList()
    {
        showActive();
        // With the input holding its default function, Ctrl+Shift+A adds it, so the list grows
        // from zero entries to one.
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(gp->functionList().size(), std::size_t(1));
        QVERIFY(description("ToolButton3").contains(QStringLiteral("Ctrl+Shift+A")));

        QMenu *first = gp->menuBar()->actions().constFirst()->menu();
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_F10);
        QTRY_VERIFY(first->isVisible());
        // Closed so that no open menu remains when cleanup destroys the window.
        first->close();
    }

    // The 보기 menu holds the plot's view and trace commands with the keys they have on the plot,
    // and from the menu each does what its key does; the plot's hint names those keys.
    void viewMenuHoldsThePlotsCommandsWithTheirKeys()
    {
        showActive();
        // The third menu of the bar must be the view menu, titled 보기.
        QMenu *view = gp->menuBar()->actions().at(2)->menu();
        QCOMPARE(view->title(), QStringLiteral("보기"));
        QStringList shown;
        for (const QAction *item : view->actions())
            shown << item->text() + u' ' + item->shortcut().toString();
        child<QAction>("N18")->trigger(); // hints on
        const QString plotHint = child<PlotImage>("Im")->toolTip();
        const char *const expected[][2] = {{"확대", "+"}, {"축소", "-"},
            {"왼쪽으로 옮기기", "Ctrl+Left"}, {"오른쪽으로 옮기기", "Ctrl+Right"},
            {"위로 옮기기", "Ctrl+Up"}, {"아래로 옮기기", "Ctrl+Down"}, {"기본 범위", "Ctrl+0"},
            {"추적 처음으로", "Home"}, {"추적 끝으로", "End"}, {"다음 관심점", "]"}};
        for (const auto &[text, key] : expected) {
            const QString item = QString::fromUtf8(text) + u' ' + QLatin1String(key);
            QVERIFY2(shown.contains(item), qPrintable(item));
            // Ctrl+0 is the one command whose key the plot's hint does not have to name; the hint
            // writes the key first, then the text.
            if (qstrcmp(key, "Ctrl+0") != 0)
                QVERIFY2(plotHint.contains(QLatin1String(key) + u' ' + QString::fromUtf8(text)),
                    qPrintable(item));
        }

        const auto fields = [this] {
            QStringList texts;
            for (const char *field : {"re1", "re3", "re4", "re2"})
                texts << child<ActEdit>(field)->text();
            return texts;
        };
        child<QAction>("ZoomIn")->trigger();
        // Zooming in scales the width 20 by 1/1.25 to 16 about the centre: -8 to 8. The command
        // also moves the focus to the plot.
        QTRY_COMPARE(fields(), QStringList({"-8", "8", "-8", "8"}));
        QCOMPARE(QApplication::focusWidget(), child<PlotImage>("Im"));
        child<QAction>("PanRight")->trigger();
        // Panning shifts x by a tenth of the width 16, that is 1.6: -8 + 1.6 = -6.4, and 8 + 1.6 =
        // 9.6.
        QTRY_COMPARE(fields(), QStringList({"-6.4", "9.6", "-8", "8"}));
        QTest::keyClick(child<PlotImage>("Im"), Qt::Key_Down, Qt::ControlModifier);
        // The key does what the menu command does, on y: -8 - 1.6 = -9.6.
        QTRY_COMPARE(fields(), QStringList({"-6.4", "9.6", "-9.6", "6.4"}));
        child<QAction>("TraceEnd")->trigger();
        const std::optional<int> end = child<PlotImage>("Im")->traceColumn();
        QVERIFY(end && *end > 0);
        QTest::keyClick(child<PlotImage>("Im"), Qt::Key_Home);
        QCOMPARE(child<PlotImage>("Im")->traceColumn(), std::optional<int>(0));
    }

    // Commands whose effect is not heard are confirmed with the function they acted on.
    void addingAndDrawingAreConfirmed()
    {
        showActive();
        auto *fed = child<ActEdit>("Fed");
        testsupport::accessibilityEvents().clear();
        QTest::keyClick(fed, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(fed, Qt::Key_Return);
        focusListOnRow(0);
        fed->setText(QStringLiteral("x"));
        // Return in the list draws row 0 and puts its function into the input, replacing "x"; this
        // gives the third piece of news.
        QTest::keyClick(child<QTreeView>("Box"), Qt::Key_Return);
        QCOMPARE(testsupport::newsTold(),
            QStringList({"목록에 추가: x * sin(x)", "그림: x * sin(x)", "그림: x * sin(x)"}));
        // Trimmed, because list entries keep leading spaces, as "  5" shows in the list tests.
        QCOMPARE(fed->text().trimmed(), QStringLiteral("x * sin(x)"));
    }

    void f1AsksForTheHelp()
    {
        showActive();
        QSignalSpy asked(gp.get(), &GraphWindow::helpRequested);
        QTest::keyClick(child<PlotImage>("Im"), Qt::Key_F1);
        QTest::keyClick(child<ActEdit>("Fed"), Qt::Key_F1);
        // F1 asks for help from both the plot and the input: one helpRequested signal per press.
        QCOMPARE(asked.size(), 2);
    }

    void fileAndCloseCommandsHaveTheirUsualShortcuts()
    {
        showActive();
        QCOMPARE(child<QAction>("N1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        // Both scripted answers are cancellations, so neither command opens or writes a file.
        files.files = {std::nullopt, std::nullopt}; // both dialogs cancelled
        QTest::keyClick(gp.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(files.fileAsks, 1);
        // The list gets one entry before Ctrl+S, and saving asks for a file once more.
        gp->functionList().setEntries({ListEntry {"  x", " ", "1"}});
        QTest::keyClick(gp.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(files.fileAsks, 2);
        // allAnswered confirms that both scripted answers were used, one per ask.
        QVERIFY(files.allAnswered());
        QTest::keyClick(gp.get(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!gp->isVisible());
    }

    // Delete and Enter act on the selected entry only while the list has the focus.
    void deleteAndEnterActOnTheListOnlyInTheList()
    {
        showActive();
        addEntry("x^2");
        addEntry("5");
        addEntry("x");
        auto *fed = child<ActEdit>("Fed");
        focusListOnRow(1);
        fed->setFocus();
        fed->setCursorPosition(0);
        // With the input focused, Delete edits the text: the "x" from the last addEntry is
        // removed, and the list keeps its three entries.
        QTest::keyClick(fed, Qt::Key_Delete);
        QCOMPARE(fed->text(), QString());
        QCOMPARE(gp->functionList().size(), std::size_t(3));

        focusListOnRow(1);
        QTest::keyClick(child<QTreeView>("Box"), Qt::Key_Return);
        // Return in the list loads row 1 into the input without removing the row.
        QCOMPARE(fed->text(), QStringLiteral("  5"));
        QCOMPARE(gp->functionList().size(), std::size_t(3));
        QTest::keyClick(child<QTreeView>("Box"), Qt::Key_Delete);
        QCOMPARE(gp->functionList().size(), std::size_t(2));
        // Deleting row 1 moves the former row 2, "  x", up into its place.
        QCOMPARE(gp->functionList().at(1).function(), std::string("  x"));
    }

    void tabVisitsEveryControlInReadingOrder()
    {
        showActive();
        QWidgetList cycle {QApplication::focusWidget()};
        // Forty steps bound the loop in case Tab never returns to the first widget; the cycle ends
        // when it comes back.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == cycle.front())
                break;
            cycle << QApplication::focusWidget();
        }
        QStringList names;
        for (QWidget *widget : cycle)
            names << widget->objectName();
        QCOMPARE(names,
            QString(
                "Fed Im re2 re1 re3 re4 Box ToolButton12 cl ToolButton7 ToolButton5 ToolButton3 "
                "ToolButton4 ToolButton6 cb ToolButton1 ToolButton2 ToolButton14")
                .split(u' '));

        // Every enabled, visible widget that accepts Tab focus must lie on the cycle, so none is
        // left out of the order.
        for (QWidget *widget : gp->findChildren<QWidget *>()) {
            if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(gp.get())
                && widget->isEnabled())
                QVERIFY2(cycle.contains(widget), qPrintable(widget->objectName()));
        }
    }

    // The window opens on its function input, also after the focus was elsewhere when it closed:
    // the input is the widget that takes the focus as the window becomes active.
    void showingPutsTheFocusOnTheFunctionInput()
    {
        showActive();
        QCOMPARE(QApplication::focusWidget(), child<ActEdit>("Fed"));
        child<QTreeView>("Box")->setFocus();
        QCOMPARE(QApplication::focusWidget(), child<QTreeView>("Box"));
        // The focus is on the list as the window closes, yet showing it again must put it back on
        // the input.
        gp->close();
        gp->show();
        // The window's own focus widget is read at once, with no wait for activation.
        QCOMPARE(gp->focusWidget(), child<ActEdit>("Fed"));
    }
};

// Imports the statically linked plugin AccessibilityEventRecorder; the testsupport event and news
// lists these tests read come from it.
Q_IMPORT_PLUGIN(AccessibilityEventRecorder)
QTEST_MAIN(GraphAccessTest)
#include "graphaccess_test.moc"
