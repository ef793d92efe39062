/*
 * Drives a GraphWindow through Qt Test as a user would: typing in its fields, clicking tool
 * buttons, triggering menu actions, resizing, and reading back the rendered plot image, the
 * function list model and the plot state. Each test gets a fresh window from init, whose file,
 * caption, colour and confirm dialogs are scripted answers held in one ScriptedDialogs object;
 * cleanup checks that the scripted answers were used up. Errors reaching the application's error
 * box land in shownErrors instead of a real box. Some tests work in a temporary folder that
 * cleanup removes after the window is gone.
 */
#include "graph/list/functionlist.h"
#include "graph/plot/plot.h"
#include "graph/widgets/actedit.h"
#include "graph/widgets/colorbutton.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "ports/widgets/application.h"
#include "runtime/errors.h"
#include "testing/controls.h"
#include "testing/scripteddialogs.h"
#include "testing/tempfolder.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

// What the application's error box showed. With closeWithEnter, the user closes each box with
// Enter, whose release then lands in the field that has the focus again.
std::vector<std::string> shownErrors;
// Set only by the test that checks an error box closed by Enter; init turns it off again, so other
// tests close boxes without any key event.
bool closeWithEnter = false;

// Stands in for the user's Enter: only the release is posted, since the press went to the box
// itself. Being posted, it arrives only when the test next pumps events.
void closeErrorBox()
{
    // With no focused widget there is nowhere for the release to land, so nothing is posted.
    if (closeWithEnter && QApplication::focusWidget())
        QCoreApplication::postEvent(QApplication::focusWidget(),
            new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
}

// Colours are ARGB as QImage::pixel returns them. The window's colour values map over as the tests
// show: the default line colour 65280 draws Lime, 255 draws Red and 16711680 draws 0xFF0000FF.
constexpr QRgb Lime = 0xFF00FF00;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Grey = 0xFF808080;

// Counts pixels matching the colour exactly, alpha included, by scanning every row and column; the
// tests use it with loose bounds such as "more than 150" so small shifts in the curve do not fail
// them.
int countPixels(const QImage &image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color;
    return count;
}

} // namespace

class GraphWindowTest : public QObject
{
    Q_OBJECT

private:
    // Rebuilt in init and destroyed in cleanup before the temporary folder is removed, so the
    // window is gone before its files are.
    std::unique_ptr<GraphWindow> gp;
    // One scripted object answers every dialog port the window has; tests fill its answer queues
    // before the action that asks, then read what was asked.
    testsupport::ScriptedDialogs dialogs;
    // Empty unless a test made a temporary folder; cleanup removes it and empties it again.
    std::filesystem::path folder;

    // Looks a control of the window up by its name through testsupport::control; the names are the
    // window's own object names and are used as they stand.
    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::control<T>(gp.get(), name);
    }
    QImage image() const { return child<PlotImage>("Im")->image(); }
    QAction *action(const char *name) const { return child<QAction>(name); }
    void clickTool(const char *name) { child<QToolButton>(name)->click(); }
    // The plot image stays null until the window is first shown, so waiting for a non-null image
    // means the first clear-and-draw has run.
    void showWindow()
    {
        gp->show();
        QVERIFY(QTest::qWaitForWindowExposed(gp.get()));
        QTRY_VERIFY(!image().isNull());
    }
    // Puts the function into Fed and presses ToolButton3, which adds it to the list with cb's
    // current colour (see listCommandsKeepTheViewInStep).
    void addEntry(const QString &function)
    {
        child<ActEdit>("Fed")->setText(function);
        clickTool("ToolButton3");
    }
    // Clicks the centre of the row's first-column cell, so the selection goes through the view's
    // own mouse handling as a user's click would.
    void selectRow(int row)
    {
        auto *box = child<QTreeView>("Box");
        const QRect rect = box->visualRect(box->model()->index(row, 0));
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    void init()
    {
        // Both globals outlive the window, so they are reset here to keep one test's errors and
        // Enter mode out of the next.
        shownErrors.clear();
        closeWithEnter = false;
        // A fresh object drops any answers or records left by the previous test.
        dialogs = testsupport::ScriptedDialogs();
        gp = std::make_unique<GraphWindow>(DesktopPorts {'.', nullptr, &dialogs});
        // The same scripted object is handed to all four dialog slots, so one queue of files,
        // captions, colours and confirms serves the whole window.
        gp->setDialogs({&dialogs, &dialogs, &dialogs, &dialogs});
    }

    void cleanup()
    {
        gp.reset();
        // std::exchange empties folder as it is removed, so a later cleanup does not try the same
        // path again.
        if (!folder.empty())
            std::filesystem::remove_all(std::exchange(folder, {}));
        // Checked after the window is destroyed, so answers a test scripted but its actions never
        // asked for fail that test.
        QVERIFY(dialogs.allAnswered());
    }

    void startsWithItsDefaults()
    {
        QCOMPARE(gp->windowTitle(), QStringLiteral("Graph View"));
        QCOMPARE(gp->size(), QSize(465, 421));
        QVERIFY(gp->windowFlags() & Qt::Window);
        QCOMPARE(child<ActEdit>("Fed")->text(), QStringLiteral("x * sin(x)"));
        // Each range field's default text; later tests show re1 feeding XMin, re3 XMax and re4
        // YMin.
        const std::pair<const char *, const char *> ranges[]
            = {{"re1", "-10"}, {"re2", "10"}, {"re3", "10"}, {"re4", "-10"}};
        for (auto [name, text] : ranges)
            QCOMPARE(child<ActEdit>(name)->text(), QLatin1String(text));
        QCOMPARE(child<QLabel>("Lx")->text(), QStringLiteral("0"));
        QCOMPARE(child<QLabel>("Ly")->text(), QStringLiteral("0"));
        // Plot line colour (cl) and list entry colour (cb) start as 65280 and 16777215.
        QCOMPARE(child<ColorButton>("cl")->Color(), 65280);
        QCOMPARE(child<ColorButton>("cb")->Color(), 16777215);
        QCOMPARE(child<QToolButton>("ToolButton7")->property("Tag").toInt(), 1);
        QVERIFY(action("N14")->isChecked());
        QVERIFY(!action("N13")->isChecked() && !action("N16")->isChecked()
            && !action("N18")->isChecked());
        auto *box = child<QTreeView>("Box");
        QCOMPARE(box->model()->columnCount(), 3);
        QCOMPARE(box->model()->headerData(0, Qt::Horizontal).toString(),
            QStringLiteral("Function List"));
        // The second column is made wide on purpose, so captions are not cut off.
        QCOMPARE(box->columnWidth(1), 700);
        // These children are only checked to exist by name.
        for (const char *name : {"ToolButton12", "ToolButton5", "ToolButton4", "ToolButton6",
                 "ToolButton1", "ToolButton2", "ToolButton14", "Splitter3", "Panel3", "Panel4",
                 "ToolBar2", "MainMenu1", "PopupMenu1"})
            QVERIFY2(gp->findChild<QObject *>(QLatin1String(name)), name);
        for (const char *name : {"N1", "N2", "N5", "N6", "N7", "N8", "N10", "N12", "N19", "N20"})
            QVERIFY2(gp->findChild<QAction *>(QLatin1String(name)), name);
    }

    void showingClearsAndDrawsTheFunction()
    {
        // Nothing is drawn before the first show; the window draws on showing, not on
        // construction.
        QVERIFY(image().isNull());
        showWindow();
        const QImage shown = image();
        QCOMPARE(shown.size(), child<PlotImage>("Im")->size());
        // The plot state takes the image width on showing, so the sample columns match the shown
        // pixels.
        QCOMPARE(gp->plot().state().ImageWidth, shown.width());
        QVERIFY(countPixels(shown, Lime) > 150);
        // More grey pixels than one row's width: the grey drawn across the plot is more than a
        // single line.
        QVERIFY(countPixels(shown, Grey) > shown.width());
        QVERIFY(gp->focusWidget() == child<ActEdit>("Fed"));
    }

    void enterInFedDrawsOverEnterInARangeFieldClearsFirst()
    {
        showWindow();
        // The line colour changes to red, so pixels of the next curve can be told from the default
        // lime one.
        child<ColorButton>("cl")->SetColor(255);
        auto *fed = child<ActEdit>("Fed");
        fed->setText(QStringLiteral("5"));
        QTest::keyClick(fed, Qt::Key_Return);
        // Enter in Fed draws over the picture: the lime curve stays and the red constant line is
        // added.
        QVERIFY(countPixels(image(), Lime) > 150);
        QVERIFY(countPixels(image(), Red) > 150);

        // Enter in a range field clears first and then draws only Fed's current function, so no
        // lime is left and red is redrawn.
        QTest::keyClick(child<ActEdit>("re2"), Qt::Key_Return);
        QCOMPARE(countPixels(image(), Lime), 0);
        QVERIFY(countPixels(image(), Red) > 150);

        // Every range field clears and draws on Enter and corrects its minimum.
        child<ActEdit>("re1")->setText(QStringLiteral("10"));
        // With XMax at 10, a typed minimum of 10 is not kept: re1 is set one below the maximum, to
        // 9, and so is XMin.
        QTest::keyClick(child<ActEdit>("re1"), Qt::Key_Enter);
        QCOMPARE(child<ActEdit>("re1")->text(), QStringLiteral("9"));
        QCOMPARE(double(gp->plot().state().XMin), 9.0);
    }

    void rangeFieldsClearAndDrawWhenTheyLoseTheFocus()
    {
        showWindow();
        // Focus-out is only delivered within an active window, so the test waits for activation
        // before moving the focus.
        QVERIFY(QTest::qWaitForWindowActive(gp.get()));
        child<ActEdit>("re4")->setFocus();
        child<ActEdit>("re4")->setText(QStringLiteral("0"));
        child<ActEdit>("Fed")->setFocus(Qt::TabFocusReason);
        // The focus change is handled through queued events, hence the retrying compare.
        QTRY_COMPARE(double(gp->plot().state().YMin), 0.0);
    }

    void clearButtonClearsWithoutDrawingAndTheReadoutStillWorks()
    {
        showWindow();
        // ToolButton7 clears the picture to the background and grey without drawing the function.
        clickTool("ToolButton7");
        QCOMPARE(countPixels(image(), Lime), 0);
        QVERIFY(countPixels(image(), Grey) > 0);
        // Puts a value other than -10 in Lx first, so the check below can only pass through the
        // mouse move.
        gp->showReadout(gp->plot().state().ZeroColumn);
        QVERIFY(child<QLabel>("Lx")->text() != QStringLiteral("-10"));
        // Pixel column 0 is XMin, -10, so the readout shows x = -10 and y = -10 * sin(-10), which
        // is about -5.44, for the default "x * sin(x)".
        QTest::mouseMove(child<PlotImage>("Im"), QPoint(0, 5));
        QTRY_COMPARE(child<QLabel>("Lx")->text(), QStringLiteral("-10"));
        QCOMPARE(child<QLabel>("Ly")->text(), QStringLiteral("-5.4402111088937"));

        // Double-click on the plot draws over the cleared picture.
        QTest::mouseDClick(child<PlotImage>("Im"), Qt::LeftButton);
        QVERIFY(countPixels(image(), Lime) > 150);
    }

    void errorsLeaveTheHandlersAndKeepThePicture()
    {
        showWindow();
        // The image before the failing calls; each failure must leave it unchanged pixel for
        // pixel.
        const QImage before = image();
        child<ActEdit>("re3")->setText(QStringLiteral("abc"));
        // The conversion error propagates out of clearAndDraw rather than being caught inside it.
        QVERIFY_THROWS_EXCEPTION(EConvertError, gp->clearAndDraw());
        QCOMPARE(image(), before);
        // Restored so the next call fails only because of Fed's text.
        child<ActEdit>("re3")->setText(QStringLiteral("10"));

        child<ActEdit>("Fed")->setText(QStringLiteral("x^10"));
        // "x^10" fails while drawing with EInvalidOp; the picture drawn so far is not kept either.
        QVERIFY_THROWS_EXCEPTION(EInvalidOp, gp->drawOverPicture());
        QCOMPARE(image(), before);
    }

    // The Enter that closes an error box is let go over the field that raised the error; that
    // release alone must not raise it again.
    void errorBoxClosedByEnterStaysClosed()
    {
        // The window must be active so setFocus really moves the focus and the posted release
        // reaches the field.
        showWindow();
        QVERIFY(QTest::qWaitForWindowActive(gp.get()));
        closeWithEnter = true;
        // Each case is a field, the text that makes it fail on Enter, and the exact message the
        // error box must show once.
        const std::tuple<const char *, const char *, const char *> cases[] = {
            {"re2", "-", "'-' is not a valid floating point value."},
            {"Fed", "x^10", "Invalid floating point operation."},
        };
        for (auto [name, text, message] : cases) {
            shownErrors.clear();
            auto *field = child<ActEdit>(name);
            const QString before = field->text();
            field->setFocus();
            field->setText(QLatin1String(text));
            QTest::keyClick(field, Qt::Key_Return);
            // Several rounds, since the posted release can post further events; any repeat of the
            // error would be recorded by then.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::sendPostedEvents();
            QCOMPARE(shownErrors, std::vector<std::string> {message});
            // Puts the valid text back, so the next case starts from a window that draws.
            field->setText(before);
        }
    }

    void optionsAreRadioAndCheckItemsAndSurviveHiding()
    {
        showWindow();
        // N13 and N14 are a radio pair: checking N13 unchecks N14 and leaves the check items N16
        // and N18 alone.
        action("N13")->trigger();
        QVERIFY(action("N13")->isChecked() && !action("N14")->isChecked());
        QVERIFY(!action("N16")->isChecked() && !action("N18")->isChecked());
        QCOMPARE(gp->plot().state().SampleCount, 2000);
        // With a range 20 wide the step stays 20 / 200 until the next clearing; the sample count
        // changes at once.
        QCOMPARE(gp->plot().state().XStep, Extended(20) / 200); // applies from the next clearing

        // Closing only hides the window; the options stay, and showing again clears and draws with
        // 20 / 2000.
        gp->close();
        QVERIFY(!gp->isVisible());
        showWindow();
        QVERIFY(action("N13")->isChecked());
        QCOMPARE(gp->plot().state().XStep, Extended(20) / 2000);
        // With 2000 samples the curve is dense enough to pass 1000 lime pixels.
        QVERIFY(countPixels(image(), Lime) > 1000);

        action("N14")->trigger();
        QVERIFY(action("N14")->isChecked() && !action("N13")->isChecked());
        action("N16")->trigger();
        // N16 is a check item on its own, so checking it leaves the radio choice N14 in place.
        QVERIFY(action("N16")->isChecked() && action("N14")->isChecked());
        clickTool("ToolButton12"); // the progress option repaints point by point
        QVERIFY(countPixels(image(), Lime) > 1000);
    }

    void hintsShowOnlyWhileSwitchedOn()
    {
        auto *fed = child<ActEdit>("Fed");
        // Hints are empty until N18 is triggered and empty again after a second trigger.
        QCOMPARE(fed->toolTip(), QString());
        action("N18")->trigger();
        QCOMPARE(fed->toolTip(), QStringLiteral("함수 입력란"));
        QCOMPARE(
            child<QToolButton>("ToolButton12")->toolTip(), QStringLiteral("그래프를 그려 줍니다."));
        QCOMPARE(child<ColorButton>("cb")->toolTip(), QStringLiteral("Function List 칼라표"));
        // Only the start of the list's hint is compared.
        QVERIFY(child<QTreeView>("Box")->toolTip().startsWith(QStringLiteral("[클릭 하시면]\n")));
        action("N18")->trigger();
        QCOMPARE(child<QToolButton>("ToolButton12")->toolTip(), QString());
    }

    void readoutStripSplitsAtHalfItsWidthRoundedToEven()
    {
        showWindow();
        auto *strip = child<QWidget>("Panel3");
        // Panel4 takes half the strip, rounded to an even width on a .5: 465 gives 232, 466 gives
        // 233, 467 gives 234 (233 plus 1, as 467 % 4 is 3) and 469 gives 234.
        for (int width : {465, 466, 467, 469}) {
            gp->resize(width, 421);
            // Layout after resize is asynchronous, so the strip's width is awaited before Panel4's
            // is read.
            QTRY_COMPARE(strip->width(), width);
            const int half = width / 2 + ((width % 4 == 3) ? 1 : 0);
            QCOMPARE(child<QWidget>("Panel4")->width(), half);
        }
    }

    void resizingAndMovingTheSplitterClearAndDraw()
    {
        showWindow();
        // A red line colour shows whether the resize redraw cleared the default lime curve.
        child<ColorButton>("cl")->SetColor(255);
        gp->resize(520, 460);
        // The image follows the PlotImage's new size once the resize is handled; the redraw
        // clears, so no lime remains.
        QTRY_COMPARE(image().size(), child<PlotImage>("Im")->size());
        QCOMPARE(countPixels(image(), Lime), 0);
        QVERIFY(countPixels(image(), Red) > 150);

        auto *splitter = child<QSplitter>("Splitter3");
        const int plotHeight = splitter->sizes().at(0);
        // Moves 40 pixels from the plot pane to the second pane, which shrinks the plot image and
        // must update the plot state's height too.
        splitter->setSizes({plotHeight - 40, splitter->sizes().at(1) + 40});
        QTRY_COMPARE(image().height(), child<PlotImage>("Im")->height());
        QCOMPARE(gp->plot().state().ImageHeight, child<PlotImage>("Im")->height());
    }

    void listCommandsKeepTheViewInStep()
    {
        showWindow();
        auto *box = child<QTreeView>("Box");
        addEntry(QStringLiteral("x^2"));
        child<ColorButton>("cb")->SetColor(255);
        // Entries are stored trimmed and lowercased behind two leading spaces: "  COS(X) " becomes
        // "  cos(x)" and "x^2" becomes "  x^2".
        addEntry(QStringLiteral("  COS(X) "));
        QCOMPARE(box->model()->rowCount(), 2);
        QCOMPARE(box->model()->index(1, 0).data().toString(), QStringLiteral("  cos(x)"));
        // The third column holds the colour cb had when the entry was added.
        QCOMPARE(box->model()->index(1, 2).data().toString(), QStringLiteral("255"));

        selectRow(0); // a click shows the entry's colour on cb
        QCOMPARE(gp->functionList().selected(), 0);
        // Row 0 was added while cb still had its default, 16777215, so clicking it sets cb back to
        // that.
        QCOMPARE(child<ColorButton>("cb")->Color(), 16777215);

        selectRow(1);
        // ToolButton6 copies the selected entry's text to Fed and its colour to cl but does not
        // draw, so no red appears.
        clickTool("ToolButton6"); // send: text and colour, nothing drawn
        QCOMPARE(child<ActEdit>("Fed")->text(), QStringLiteral("  cos(x)"));
        QCOMPARE(child<ColorButton>("cl")->Color(), 255);
        QCOMPARE(countPixels(image(), Red), 0);

        // The caption dialog is answered with the scripted text; the prompt it received is checked
        // next.
        dialogs.captions = {std::string("코사인")};
        action("N20")->trigger();
        QCOMPARE(dialogs.asked.back(), std::string("주석 1"));
        QCOMPARE(box->model()->index(1, 1).data().toString(), QStringLiteral("코사인"));
        // N19 replaces the selected entry's colour with the scripted colour dialog's answer.
        dialogs.colours = {std::optional<WinColor>(16711680)};
        action("N19")->trigger();
        QCOMPARE(box->model()->index(1, 2).data().toString(), QStringLiteral("16711680"));

        clickTool("ToolButton4"); // delete the selected entry
        QCOMPARE(box->model()->rowCount(), 1);
        QCOMPARE(box->model()->index(0, 0).data().toString(), QStringLiteral("  x^2"));
        // Deleting clears both the view's selection and the list's own selected index, which
        // becomes -1.
        QVERIFY(box->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(gp->functionList().selected(), -1);
        clickTool("ToolButton4"); // nothing selected: nothing happens
        QCOMPARE(box->model()->rowCount(), 1);
    }

    void drawingFromTheListAddsToThePicture()
    {
        showWindow();
        auto *box = child<QTreeView>("Box");
        // Row 0 gets colour 255 (red) and row 1 gets 16711680 (blue), so each drawn entry can be
        // counted apart.
        child<ColorButton>("cb")->SetColor(255);
        addEntry(QStringLiteral("3"));
        child<ColorButton>("cb")->SetColor(16711680);
        addEntry(QStringLiteral("-3"));
        // Cleared so only what the list draws is counted.
        clickTool("ToolButton7");

        clickTool("ToolButton5"); // nothing checked: nothing drawn
        QCOMPARE(countPixels(image(), Red), 0);
        // Checking the box through the model updates the list entry itself, as at(1).checked()
        // shows.
        box->model()->setData(box->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        QVERIFY(gp->functionList().at(1).checked());
        // ToolButton5 draws only checked entries over the picture and leaves the last one drawn in
        // Fed.
        clickTool("ToolButton5");
        QVERIFY(countPixels(image(), 0xFF0000FF) > 150);
        QCOMPARE(child<ActEdit>("Fed")->text(), QStringLiteral("  -3"));

        const QRect row0 = box->visualRect(box->model()->index(0, 0));
        // Single click to select row 0, then double click to draw it; the blue line from before
        // stays, so the list draws over the picture.
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, row0.center());
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, row0.center());
        QVERIFY(countPixels(image(), Red) > 150);
        QVERIFY(countPixels(image(), 0xFF0000FF) > 150);
    }

    void deleteAllAsksOnlyFromTheMenu()
    {
        // Runs on a window that was never shown: list commands do not need the plot.
        addEntry(QStringLiteral("x"));
        addEntry(QStringLiteral("x"));
        // The first confirm is cancelled, so both entries stay.
        dialogs.confirms = {MessageAnswer::Cancel};
        action("N8")->trigger();
        QCOMPARE(dialogs.asked, std::vector<std::string> {"Delete All items .."});
        QCOMPARE(gp->functionList().size(), std::size_t(2));
        dialogs.confirms = {MessageAnswer::Ok};
        action("N8")->trigger();
        QCOMPARE(child<QTreeView>("Box")->model()->rowCount(), 0);

        addEntry(QStringLiteral("x"));
        // ToolButton14 clears the list without asking, so no third prompt is added to the two from
        // N8.
        clickTool("ToolButton14");
        QCOMPARE(child<QTreeView>("Box")->model()->rowCount(), 0);
        QCOMPARE(dialogs.asked.size(), std::size_t(2));
    }

    void hidingAndShowingKeepsTheListAndItsCheckBoxes()
    {
        showWindow();
        auto *box = child<QTreeView>("Box");
        addEntry(QStringLiteral("x"));
        addEntry(QStringLiteral("x*x"));
        box->model()->setData(box->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        // Set without Enter; showing again reads the range fields, so XMax is 20 afterwards.
        child<ActEdit>("re3")->setText(QStringLiteral("20"));
        // N5 hides the window; the list, its entries' check states and the typed range survive to
        // the next show.
        action("N5")->trigger();
        QVERIFY(!gp->isVisible());
        showWindow();
        QCOMPARE(box->model()->rowCount(), 2);
        QCOMPARE(box->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(box->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(double(gp->plot().state().XMax), 20.0);
    }

    void listSavesAndLoadsBackByteForByte()
    {
        folder = testsupport::freshTempFolder("brisel-graphwindow");
        // Both save and load go to this path through the scripted file dialog.
        const std::string path = (folder / "list.cal").string();
        showWindow();
        auto *box = child<QTreeView>("Box");
        addEntry(QStringLiteral("x * sin(x)"));
        addEntry(QStringLiteral("sqrt(x)"));
        selectRow(1);
        dialogs.captions = {std::string("제곱근 그래프")};
        action("N20")->trigger();

        dialogs.files = {path};
        clickTool("ToolButton2");
        const std::string bytes = testsupport::readFile(path);
        // "제곱근" in code page 949, and CR LF after every line.
        QVERIFY(bytes.find("\xC1\xA6\xB0\xF6\xB1\xD9") != std::string::npos);
        // The file layout is text, tab, caption (a single space when empty), tab, colour, then CR
        // LF: 12 + 1 + 1 + 1 + 8 + 2 = 25 bytes for the first entry.
        QCOMPARE(QByteArray::fromStdString(bytes.substr(0, 25)),
            QByteArray("  x * sin(x)\t \t16777215\r\n"));

        clickTool("ToolButton14");
        // A cancelled file dialog reads nothing and leaves the emptied list as it is.
        dialogs.files = {std::nullopt}; // cancelled: the list stays empty
        action("N1")->trigger();
        QCOMPARE(box->model()->rowCount(), 0);
        dialogs.files = {path};
        action("N1")->trigger();
        QCOMPARE(box->model()->rowCount(), 2);
        QCOMPARE(box->model()->index(1, 1).data().toString(), QStringLiteral("제곱근 그래프"));

        const std::filesystem::path copy = folder / "copy.cal";
        dialogs.files = {copy.string()};
        action("N2")->trigger();
        // Saving the loaded list gives the same bytes as the first save, caption encoding
        // included.
        QCOMPARE(testsupport::readFile(copy), bytes);

        dialogs.files = {(folder / "missing.cal").string()};
        // A missing file raises EFOpenError out of loadList and keeps the two loaded rows.
        QVERIFY_THROWS_EXCEPTION(EFOpenError, gp->loadList());
        QCOMPARE(box->model()->rowCount(), 2);
        // Only the one successful load was counted.
        QCOMPARE(dialogs.loads, 1); // the cancelled dialog and the missing file read nothing
    }

    void cancelledLoadKeepsTheListAndTheView()
    {
        folder = testsupport::freshTempFolder("brisel-graphwindow");
        const std::string path = (folder / "other.cal").string();
        // The file holds a single entry, so a completed load shows one row where the list held
        // two.
        testsupport::writeFile(path, "  y\t \t255\r\n");
        showWindow();
        auto *box = child<QTreeView>("Box");
        addEntry(QStringLiteral("x"));
        addEntry(QStringLiteral("x*x"));
        box->model()->setData(box->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        selectRow(1);

        // The scripted progress cancels at its first advance, so the load is abandoned partway.
        dialogs.cancelAtAdvance = 0;
        dialogs.files = {path};
        action("N1")->trigger();
        // The progress is ended even though the load was cancelled.
        QCOMPARE(dialogs.loadsEnded, 1);
        // A cancelled load leaves the rows, check states and selection as they were, in the list
        // and in the view.
        QCOMPARE(box->model()->rowCount(), 2);
        QCOMPARE(box->model()->index(1, 0).data().toString(), QStringLiteral("  x*x"));
        QVERIFY(gp->functionList().at(0).checked());
        QCOMPARE(gp->functionList().selected(), 1);
        QCOMPARE(box->selectionModel()->selectedRows().size(), 1);

        // With no cancellation scheduled, the same file now replaces the list.
        dialogs.cancelAtAdvance.reset();
        dialogs.files = {path};
        action("N1")->trigger();
        QCOMPARE(box->model()->rowCount(), 1);
        QCOMPARE(box->model()->index(0, 0).data().toString(), QStringLiteral("  y"));
    }

    // The user's bytes survive a load and a save even where code page 949 cannot read them; the
    // load says once which lines hold them.
    void unreadableBytesAreNoticedAndSavedBackAsTheyWere()
    {
        folder = testsupport::freshTempFolder("brisel-graphwindow");
        const std::string path = (folder / "b.cal").string();
        const std::string bytes = "  x\t\xff\t255\r\n  y\t \t65280\r\n";
        testsupport::writeFile(path, bytes);
        showWindow();
        dialogs.files = {path};
        // The one notice about unreadable lines is answered with Ok; it comes through the confirm
        // dialog, not the error box.
        dialogs.confirms = {MessageAnswer::Ok};
        action("N1")->trigger();
        QCOMPARE(child<QTreeView>("Box")->model()->rowCount(), 2);
        QCOMPARE(dialogs.asked,
            std::vector<std::string> {"Line 1 of " + path
                + " holds bytes that code page 949 cannot read. They are shown as "
                  "\uFFFD and saved back as they are."});
        QVERIFY(shownErrors.empty());

        const std::string copy = (folder / "copy.cal").string();
        dialogs.files = {copy};
        action("N2")->trigger();
        QVERIFY(shownErrors.empty());
        // The caption is saved back as the bytes it was loaded from, and the save shows no further
        // notice.
        QCOMPARE(testsupport::readFile(copy), bytes);
        QCOMPARE(dialogs.asked.size(), std::size_t(1));
    }

    // Saving onto a FIFO that no process reads would wait in open(2) with the window frozen: it
    // is refused at once, and the error box names the cause.
    void savingOntoAFifoNobodyReadsIsRefusedAtOnce()
    {
        folder = testsupport::freshTempFolder("brisel-graphwindow");
        const std::string fifo = (folder / "f.cal").string();
        // The FIFO is created with no reader, so an ordinary blocking open for writing would wait.
        QCOMPARE(::mkfifo(fifo.c_str(), 0600), 0);
        showWindow();
        addEntry(QStringLiteral("x"));
        // Should the save wait for a reader, this watchdog becomes one after 10 s (the save then
        // ends without the error, and the test fails instead of hanging).
        std::atomic<bool> saved {false};
        std::thread watchdog([&] {
            // Polls every 100 ms for up to 100 rounds, 10 s in all, ending early once the save has
            // returned.
            for (int i = 0; i < 100 && !saved; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!saved)
                ::close(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
        });
        dialogs.files = {fifo};
        clickTool("ToolButton2");
        // The click runs the save to its end before returning, so this is set only after the save
        // is over.
        saved = true;
        // Joined before comparing, so the thread never outlives the FIFO path it captures.
        watchdog.join();
        QCOMPARE(shownErrors,
            std::vector<std::string> {"Cannot write file " + fifo + ": nobody reads the FIFO."});
    }

    // A long load shows its progress (here at once) and its button cancels the load; a quick
    // one shows nothing.
    void progressDialogShowsAndCancels()
    {
        showWindow();
        // With the default delay, a load that ends at once never shows a dialog.
        QtLoadProgress quick(gp.get());
        quick.begin(100);
        // advance returns true while the load may go on.
        QVERIFY(quick.advance(100));
        QVERIFY(!quick.dialog());
        quick.end();

        // A zero delay makes the first advance show the dialog.
        QtLoadProgress progress(gp.get(), std::chrono::milliseconds(0));
        progress.begin(1000);
        QVERIFY(progress.advance(250));
        QProgressDialog *dialog = progress.dialog();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog->value(), 250);
        QCOMPARE(dialog->labelText(), QStringLiteral("함수 목록 파일을 읽고 있습니다..."));
        auto *cancel = dialog->findChild<QPushButton *>();
        QCOMPARE(cancel->text(), QStringLiteral("취소"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        // After the cancel button is clicked, the next advance returns false, which tells the
        // loader to stop.
        QVERIFY(!progress.advance(500));
        progress.end();
        // end takes the dialog away.
        QVERIFY(!progress.dialog());

        QtSaveProgress saving(gp.get(), std::chrono::milliseconds(0));
        saving.begin(1000);
        // An advance of 0 bytes still returns true and shows the save dialog with its own label
        // and title.
        QVERIFY(saving.advance(0)); // a FIFO that takes nothing yet
        QCOMPARE(saving.dialog()->labelText(), QStringLiteral("함수 목록 파일을 쓰고 있습니다..."));
        QCOMPARE(saving.dialog()->windowTitle(), QStringLiteral("Function"));
        saving.end();
    }
};

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    // The recording box is given shownErrors and closeErrorBox, so shown errors are collected
    // there rather than shown, and the Enter mode can act after each one.
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors, closeErrorBox));
    // One test object runs every slot, with init and cleanup around each.
    GraphWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "graphwindow_test.moc"
