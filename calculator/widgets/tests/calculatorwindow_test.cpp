// The main window driven through real key and mouse events, with errors caught by the
// application object as in the program.

#include "calculator/calcsheet.h"
#include "calculator/widgets/calculatorwindow.h"
#include "calculator/widgets/sheetedit.h"
#include "engine/expr.h"
#include "ports/widgets/application.h"
#include "runtime/numformat.h"
#include "testing/accessibilityevents.h"
#include "testing/controls.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtPlugin>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Messages that the recording error box collects: main hands this vector to it, and init clears
// it. Tests call showWaitingErrors and then compare its size, so each error the window raises is
// counted exactly once per test.
std::vector<std::string> shownErrors;

// Registered below with QDesktopServices::setUrlHandler for the "file" scheme. Opening the manual
// then appends its URL here instead of starting a viewer. The handler is called by slot name, so
// open must stay a slot.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// Imports the statically linked plugin named AccessibilityEventRecorder into this executable; the
// checks that read testsupport::accessibilityEvents and testsupport::newsTold rely on it being
// loaded.
Q_IMPORT_PLUGIN(AccessibilityEventRecorder)

namespace {

// Types text into whatever has the keyboard focus of window, as the keyboard would.
void typeIntoWindow(QWidget *window, const char *text)
{
    // Each character is sent to the window's handle, not to a widget, so Qt routes it to whatever
    // has the focus, as a real keyboard would. The loop stops at the terminating null.
    for (const char *c = text; *c; ++c)
        QTest::keyClick(window->windowHandle(), *c);
}

// Works out the expected answer with the engine itself and the general number format. Rows whose
// last digits depend on floating point then compare with the same computation rather than with a
// literal.
QString answerOf(const char *expr)
{
    // A fresh TExprCalc of its own, so no variable set by an earlier test can change the expected
    // value.
    TExprCalc calc;
    calc.SetExpr(expr);
    return QString::fromStdString(rt::formatGeneral(calc.Answer()));
}

} // namespace

// Each private slot is one test case run by QTest::qExec. QTest runs init before each one and
// cleanup after it, so every case starts on a new window with an empty clipboard.
class CalculatorWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsOnEmptyCalculatorPage();
    void sheetHasTheFocusRightAfterStartUp();
    void everyKeyIsNamedPlacedAndTakesNoFocus();
    void typedLineEvaluatesOnEnterRelease();
    void enterAndSpaceNeverReachTheText();
    void spaceReleaseEvaluatesWithoutNewLine();
    void autoRepeatedEnterActsOnceOnRelease();
    void releaseWithoutPressInSheetIsIgnored();
    void keypadBuildsExpressionsAndAnswers_data();
    void keypadBuildsExpressionsAndAnswers();
    void keyGoesInAtCaretPlacedWithArrows();
    void clearKeepsClipboardForDoubleClickPaste();
    void backAtLineStartMovesToPreviousLine();
    void engineFaultReachesErrorBoxAndChangesNothing();
    void hintSwitchGovernsSheetHintOnly();
    void alignmentButtonsKeepTextAndFocusSheet();
    void rightAlignedLongLineScrollsToItsStart();
    void graphButtonCreatesWindowOnceAndShowsIt();
    void ctrlGOpensGraphWindowFromAnywhere();
    void converterPageIsBuiltWhenItsTabFirstShows();
    void tabVisitsEveryFocusableControlInOrder();
    void answerIsAnnouncedToScreenReaders();
    void answerDisplayIsReachedByTab();
    void mainWindowIsAFrameWithNamedSwitches();
    void helpPageExplainsAndScrolls();
    void helpShowsTheGraphSection();
    void linkOpensTheManual();
    void answerUsesGivenDecimalSeparator();

private:
    template<class T>
    T *find(const char *name) const
    {
        // Looks a child control of the window under test up by object name; testsupport::control
        // decides what happens when the name is missing.
        return testsupport::control<T>(m_calc.get(), name);
    }
    // A left click on the keypad button named key; the keys take no focus, so the sheet keeps it
    // through the click.
    void click(const char *key) { QTest::mouseClick(find<QPushButton>(key), Qt::LeftButton); }
    QString sheetText() const { return m_memo->toPlainText(); }
    QString answer() const { return m_label->text(); }
    static QString clipboard() { return QGuiApplication::clipboard()->text(); }
    // The announcements recorded so far, as testsupport::newsTold returns them;
    // answerIsAnnouncedToScreenReaders compares them with the answers given.
    static QStringList newsOfSheet() { return testsupport::newsTold(); }

    std::unique_ptr<CalculatorWindow> m_calc;
    SheetEdit *m_memo = nullptr;
    QLabel *m_label = nullptr;
};

void CalculatorWindowTest::init()
{
    // Errors and clipboard are reset first, because later checks read the clipboard to see the
    // answers copied by this test alone.
    shownErrors.clear();
    QGuiApplication::clipboard()->clear();
    m_calc = std::make_unique<CalculatorWindow>();
    m_calc->show();
    m_calc->activateWindow();
    // Keys sent to windowHandle only arrive once the window is active, so the test waits for
    // activation before any input.
    QVERIFY(QTest::qWaitForWindowActive(m_calc.get()));
    m_memo = find<SheetEdit>("Memo1");
    m_label = find<QLabel>("Label1");
    // The focus is set by hand here. sheetHasTheFocusRightAfterStartUp checks on its own window
    // that the window does this without help.
    m_memo->setFocus();
}

void CalculatorWindowTest::cleanup()
{
    // Destroying the window also destroys its children and any graph window it made.
    m_calc.reset();
}

void CalculatorWindowTest::startsOnEmptyCalculatorPage()
{
    QCOMPARE(m_calc->windowTitle(), QStringLiteral("Brisel Calculator"));
    QCOMPARE(m_calc->size(), QSize(269, 275));
    // Equal minimum and maximum sizes together with no maximize hint mean the window cannot be
    // resized.
    QCOMPARE(m_calc->minimumSize(), m_calc->maximumSize());
    QVERIFY(!(m_calc->windowFlags() & Qt::WindowMaximizeButtonHint));
    auto *pages = find<QTabWidget>("PageControl1");
    QCOMPARE(pages->currentWidget(), find<QWidget>("TabSheet7"));
    QCOMPARE(pages->tabText(0), QStringLiteral("계산기"));
    QCOMPARE(pages->tabText(1), QStringLiteral("단위변환"));
    QCOMPARE(pages->tabText(2), QStringLiteral("도움말"));
    QCOMPARE(sheetText(), QString());
    QCOMPARE(answer(), QString());
    // Right alignment with rd2 checked is the starting state; the alignment tests below change it
    // from here.
    QCOMPARE(m_memo->lineAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(m_memo->width(), find<QWidget>("TabSheet7")->width());
    QVERIFY(find<QRadioButton>("rd2")->isChecked());
    QVERIFY(!find<QRadioButton>("rd1")->isChecked());
    QVERIFY(!find<QCheckBox>("CheckBox1")->isChecked());
}

// A fresh window, shown and activated, with no focus set by hand: "2+3" and Enter typed on
// the keyboard are evaluated.
void CalculatorWindowTest::sheetHasTheFocusRightAfterStartUp()
{
    // Its own window rather than m_calc, because init already moved the focus by hand. The
    // expected "2+3\n " shows that Enter opens a new line which starts with a space.
    CalculatorWindow fresh;
    fresh.show();
    fresh.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fresh));
    auto *memo = testsupport::control<SheetEdit>(&fresh, "Memo1");
    QCOMPARE(QApplication::focusWidget(), memo);
    typeIntoWindow(&fresh, "2+3");
    QTest::keyClick(fresh.windowHandle(), Qt::Key_Return);
    QCOMPARE(memo->toPlainText(), QStringLiteral("2+3\n "));
    QCOMPARE(testsupport::control<QLabel>(&fresh, "Label1")->text(), QStringLiteral("5"));
}

void CalculatorWindowTest::everyKeyIsNamedPlacedAndTakesNoFocus()
{
    const QList<QPushButton *> buttons = find<QWidget>("TabSheet7")->findChildren<QPushButton *>();
    // Only push buttons under the calculator page are counted; every one must refuse the focus and
    // carry an accessible name.
    QCOMPARE(buttons.size(), 38); // 37 keys and the graph button
    for (QPushButton *b : buttons) {
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QVERIFY2(!b->accessibleName().isEmpty(), qPrintable(b->objectName()));
    }
    QCOMPARE(find<QPushButton>("btnSqrt")->text(), QStringLiteral("√"));
    QCOMPARE(find<QPushButton>("ActiveBitBtn17")->text(), QStringLiteral("("));
    QCOMPARE(find<QPushButton>("ActiveBitBtn32")->text(), QStringLiteral("2"));
    // Pixel geometries that fix the keypad layout; moving a key changes these rectangles.
    QCOMPARE(find<QPushButton>("ActiveBitBtn37")->geometry(), QRect(200, 219, 56, 21));
    QCOMPARE(find<QPushButton>("btnRad")->geometry(), QRect(102, 188, 32, 18));
    QCOMPARE(find<QPushButton>("ActiveBitBtn30")->geometry(), QRect(229, 175, 27, 21));
    // Names say what a key does, in the language of the interface.
    const std::pair<const char *, const char *> names[] = {{"btnLn", "자연로그"},
        {"btnSin", "사인"}, {"btnCot", "코탄젠트"}, {"ActiveBitBtn17", "여는 괄호"},
        {"ActiveBitBtn30", "한 글자 지우기"}, {"ActiveBitBtn34", "모두 지우기"},
        {"ActiveBitBtn37", "계산"}, {"ActiveBitBtn32", "2"}, {"ActiveBitBtn36", "소수점"}};
    for (const auto &[control, name] : names)
        QCOMPARE(find<QPushButton>(control)->accessibleName(), QString::fromUtf8(name));
}

void CalculatorWindowTest::typedLineEvaluatesOnEnterRelease()
{
    // The text is typed straight into the sheet widget, so no focus routing is involved.
    QTest::keyClicks(m_memo, "2*sin(rad(30))");
    QTest::keyPress(m_memo, Qt::Key_Return);
    // The press alone does nothing: evaluation waits for the release.
    QCOMPARE(answer(), QString()); // nothing happens until the key is let go
    QTest::keyRelease(m_memo, Qt::Key_Return);
    // 2*sin(rad(30)) answers 1, which the test expects because rad turns 30 into an angle whose
    // sine is 0.5.
    QCOMPARE(answer(), QStringLiteral("1"));
    // Each answer is also copied to the clipboard.
    QCOMPARE(clipboard(), QStringLiteral("1"));
    QCOMPARE(sheetText(), QStringLiteral("2*sin(rad(30))\n "));
    // After evaluation the caret sits at the very end, after the space that opens the new line.
    QCOMPARE(m_memo->textCursor().position(), sheetText().size());

    QTest::keyClicks(m_memo, "+4"); // typed after the space of the new line
    // Keypad Enter (Key_Enter with KeypadModifier) acts like Return. The line " +4" answers 4, so
    // only the caret's line is evaluated and the leading space does no harm.
    QTest::keyClick(m_memo, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(answer(), QStringLiteral("4"));
    QCOMPARE(sheetText(), QStringLiteral("2*sin(rad(30))\n +4\n "));
}

void CalculatorWindowTest::enterAndSpaceNeverReachTheText()
{
    QTest::keyClicks(m_memo, "1+1");
    // Only presses are sent, with no modifier, Shift and Control. Without their releases nothing
    // is evaluated, and none of them may insert a space or a newline.
    for (auto mods : {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier}) {
        QTest::keyPress(m_memo, Qt::Key_Space, mods);
        QTest::keyPress(m_memo, Qt::Key_Return, mods);
    }
    QCOMPARE(sheetText(), QStringLiteral("1+1"));
    QCOMPARE(answer(), QString());
}

void CalculatorWindowTest::spaceReleaseEvaluatesWithoutNewLine()
{
    QTest::keyClicks(m_memo, "3*3");
    // Space evaluates the line (3*3 gives 9) but inserts nothing and leaves the caret where it
    // was, at 3.
    QTest::keyClick(m_memo, Qt::Key_Space);
    QCOMPARE(answer(), QStringLiteral("9"));
    QCOMPARE(clipboard(), QStringLiteral("9"));
    QCOMPARE(sheetText(), QStringLiteral("3*3"));
    QCOMPARE(m_memo->textCursor().position(), 3);
}

void CalculatorWindowTest::autoRepeatedEnterActsOnceOnRelease()
{
    // A unique variable counts the evaluations: rpt=rpt+1 answers 1 the first time.
    QTest::keyClicks(m_memo, "rptcount=rptcount+1");
    // Builds raw key events so that the autoRepeat flag can be set, and delivers them straight to
    // the sheet.
    auto send = [this](QEvent::Type type, bool autoRepeat) {
        QKeyEvent e(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
        QApplication::sendEvent(m_memo, &e);
    };
    send(QEvent::KeyPress, false);
    // Auto-repeat pairs of release and press. Each repeated release must be ignored. If each one
    // evaluated, rptcount would reach 4 by the final release instead of 1.
    for (int i = 0; i < 3; ++i) { // what X11 sends while the key is held
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    QCOMPARE(answer(), QString());
    // Only this real release evaluates, once.
    send(QEvent::KeyRelease, false);
    QCOMPARE(answer(), QStringLiteral("1"));
    QCOMPARE(sheetText(), QStringLiteral("rptcount=rptcount+1\n "));
}

void CalculatorWindowTest::releaseWithoutPressInSheetIsIgnored()
{
    // The Enter that answers the error box is pressed there and let go over the sheet: it
    // must not evaluate the faulty line again (and again).
    QTest::keyClicks(m_memo, "sqrt(-4)");
    // sqrt(-4) raises an error; showWaitingErrors then shows the queued error box, so the count is
    // 1.
    QTest::keyClick(m_memo, Qt::Key_Return);
    testsupport::showWaitingErrors();
    QCOMPARE(shownErrors.size(), size_t(1));
    // Releases of Enter and Space without a matching press in the sheet must not evaluate again,
    // so the count stays 1.
    QTest::keyRelease(m_memo, Qt::Key_Return);
    QTest::keyRelease(m_memo, Qt::Key_Space);
    testsupport::showWaitingErrors();
    QCOMPARE(shownErrors.size(), size_t(1));

    // A press made before the focus leaves the sheet and comes back is forgotten. The later
    // release of Space finds no pending press and does nothing.
    QTest::keyPress(m_memo, Qt::Key_Space); // a press seen elsewhere does not count either
    find<QCheckBox>("CheckBox1")->setFocus();
    m_memo->setFocus();
    QTest::keyRelease(m_memo, Qt::Key_Space);
    testsupport::showWaitingErrors();
    QCOMPARE(shownErrors.size(), size_t(1));
}

void CalculatorWindowTest::keypadBuildsExpressionsAndAnswers_data()
{
    // Each row gives the keypad buttons to click in order, the line they must build and the answer
    // Enter must give.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("answer");
    QTest::newRow("functions") << QStringList {"ActiveBitBtn31", "ActiveBitBtn26", "btnSin",
        "ActiveBitBtn33", "ActiveBitBtn35", "ActiveBitBtn16"}
                               << "1+sin(30)" << answerOf("1+sin(30)");
    // The keys spell the line one at a time: btnLog gives "log(", ActiveBitBtn31 "1",
    // ActiveBitBtn35 twice "00" and ActiveBitBtn16 ")". That builds log(100), which answers 2.
    QTest::newRow("log") << QStringList {"btnLog", "ActiveBitBtn31", "ActiveBitBtn35",
        "ActiveBitBtn35", "ActiveBitBtn16"}
                         << "log(100)"
                         << "2";
    // The answer is printed with 15 significant digits.
    QTest::newRow("pi") << QStringList {"btnPi"} << "pi"
                        << "3.14159265358979";
    QTest::newRow("operators") << QStringList {"ActiveBitBtn17", "ActiveBitBtn25", "ActiveBitBtn21",
        "ActiveBitBtn28", "ActiveBitBtn16", "ActiveBitBtn19", "ActiveBitBtn32", "ActiveBitBtn22",
        "ActiveBitBtn29", "ActiveBitBtn20", "ActiveBitBtn24", "ActiveBitBtn36", "ActiveBitBtn27"}
                               << "(9-5)^2/6*8.4" << answerOf("(9-5)^2/6*8.4");
    // Each function key inserts its name and an opening parenthesis only, so the line ends with
    // thirteen unclosed parentheses. btnRad gives "Rad(" with a capital R. The expected answer
    // comes from the engine on the same text.
    QTest::newRow("names typed") << QStringList {"btnCot", "btnAsin", "btnAcos", "btnAtan",
        "btnExp", "btnLn", "btnLog2", "btnAbs", "btnSqrt", "btnSqr", "btnRad", "btnCos", "btnTan",
        "ActiveBitBtn23"} << "cotan(arcsin(arccos(arctan(exp(ln(log2(abs(sqrt(sqr(Rad(cos(tan(7"
                                 << answerOf("cotan(arcsin(arccos(arctan(exp(ln(log2(abs(sqrt("
                                             "sqr(Rad(cos(tan(7");
}

void CalculatorWindowTest::keypadBuildsExpressionsAndAnswers()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, line);
    QFETCH(QString, answer);
    // The row's keys are clicked one by one. The sheet must keep the focus after every click, as
    // the two checks on the focus widget confirm.
    for (const QString &key : keys)
        click(qPrintable(key));
    QCOMPARE(sheetText(), line);
    QCOMPARE(QApplication::focusWidget(), m_memo);
    // ActiveBitBtn37 is the keypad's Enter: it evaluates the line, copies the answer and opens a
    // new line beginning with a space.
    click("ActiveBitBtn37");
    QCOMPARE(this->answer(), answer);
    QCOMPARE(clipboard(), answer);
    QCOMPARE(sheetText(), line + "\n ");
    QCOMPARE(QApplication::focusWidget(), m_memo);
}

void CalculatorWindowTest::keyGoesInAtCaretPlacedWithArrows()
{
    QTest::keyClicks(m_memo, "123");
    // Left puts the caret between "12" and "3", so the key inserts there.
    QTest::keyClick(m_memo, Qt::Key_Left);
    click("ActiveBitBtn26");
    QCOMPARE(sheetText(), QStringLiteral("12+3"));
    QCOMPARE(m_memo->textCursor().position(), 4); // the key leaves the caret at the line's end
    QTest::keyClick(m_memo, Qt::Key_Left);
    // After Left the caret is at 3, just after the '+'. The key deletes that character, giving
    // "123" with the caret at 2.
    click("ActiveBitBtn30"); // B deletes the +
    QCOMPARE(sheetText(), QStringLiteral("123"));
    QCOMPARE(m_memo->textCursor().position(), 2);
}

void CalculatorWindowTest::clearKeepsClipboardForDoubleClickPaste()
{
    QTest::keyClicks(m_memo, "6*7");
    QTest::keyClick(m_memo, Qt::Key_Return);
    // The clear key empties the sheet and the answer but leaves the clipboard holding 42.
    click("ActiveBitBtn34");
    QCOMPARE(sheetText(), QString());
    QCOMPARE(answer(), QString());
    QCOMPARE(clipboard(), QStringLiteral("42"));
    // A double click in the sheet pastes the clipboard at the caret.
    QTest::mouseDClick(m_memo->viewport(), Qt::LeftButton);
    QCOMPARE(sheetText(), QStringLiteral("42"));

    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    QTest::keyClick(m_memo, Qt::Key_Home);
    // "3*" typed at the start gives "3*42". The double click at the caret after End then appends
    // "12.5" with no operator, giving "3*4212.5".
    QTest::keyClicks(m_memo, "3*");
    QTest::keyClick(m_memo, Qt::Key_End);
    QTest::mouseDClick(
        m_memo->viewport(), Qt::LeftButton, {}, m_memo->cursorRect(m_memo->textCursor()).center());
    QCOMPARE(sheetText(), QStringLiteral("3*4212.5"));
}

void CalculatorWindowTest::backAtLineStartMovesToPreviousLine()
{
    QTest::keyClicks(m_memo, "12");
    QTest::keyClick(m_memo, Qt::Key_Return);
    // Enter left "12\n ". The first back deletes the new line's space, giving "12\n".
    click("ActiveBitBtn30"); // deletes the space of the new line
    QCOMPARE(sheetText(), QStringLiteral("12\n"));
    click("ActiveBitBtn30"); // only moves to the end of the first line
    QCOMPARE(sheetText(), QStringLiteral("12\n"));
    QCOMPARE(m_memo->textCursor().position(), 2);
    // The caret is now at the end of "12", so back deletes the '2'.
    click("ActiveBitBtn30");
    QCOMPARE(sheetText(), QStringLiteral("1\n"));
}

void CalculatorWindowTest::engineFaultReachesErrorBoxAndChangesNothing()
{
    QTest::keyClicks(m_memo, "5");
    QTest::keyClick(m_memo, Qt::Key_Return);
    // The caret is recorded before the faulty Enter to prove that the error leaves it where it
    // was.
    QTest::keyClicks(m_memo, "sqrt(-1)");
    const int caret = m_memo->textCursor().position();
    QTest::keyClick(m_memo, Qt::Key_Return);
    testsupport::showWaitingErrors();
    // The engine's message reaches the error box unchanged. The sheet, the caret, the previous
    // answer 5 and the clipboard all stay as before.
    QCOMPARE(shownErrors, std::vector<std::string> {"Invalid floating point operation."});
    QCOMPARE(sheetText(), QStringLiteral("5\n sqrt(-1)"));
    QCOMPARE(m_memo->textCursor().position(), caret);
    QCOMPARE(answer(), QStringLiteral("5"));
    QCOMPARE(clipboard(), QStringLiteral("5"));

    // The keypad's Enter and a Space on the same faulty line each raise the error again, so the
    // count goes from 1 to 3.
    click("ActiveBitBtn37"); // the same fault through the keypad's Enter
    testsupport::showWaitingErrors();
    QCOMPARE(shownErrors.size(), size_t(2));
    QTest::keyClick(m_memo, Qt::Key_Space);
    testsupport::showWaitingErrors();
    QCOMPARE(shownErrors.size(), size_t(3));
    QCOMPARE(sheetText(), QStringLiteral("5\n sqrt(-1)"));

    click("ActiveBitBtn34"); // the program goes on
    // An overflow is a different error. After it a plain 2+2 still answers 4, so the window keeps
    // working after errors.
    QTest::keyClicks(m_memo, "exp(100000)");
    QTest::keyClick(m_memo, Qt::Key_Return);
    testsupport::showWaitingErrors();
    QCOMPARE(shownErrors.back(), std::string("Floating point overflow."));
    QCOMPARE(shownErrors.size(), size_t(4));
    click("ActiveBitBtn34");
    QTest::keyClicks(m_memo, "2+2");
    QTest::keyClick(m_memo, Qt::Key_Return);
    QCOMPARE(answer(), QStringLiteral("4"));
}

void CalculatorWindowTest::hintSwitchGovernsSheetHintOnly()
{
    auto *box = find<QCheckBox>("CheckBox1");
    auto *pages = find<QTabWidget>("PageControl1");
    // The help page is built only when its tab shows, so it is opened here first to read the
    // link's tooltip.
    pages->setCurrentIndex(2); // builds the help page
    const QString linkHint = find<QLabel>("KURL21")->toolTip();
    pages->setCurrentIndex(0);
    QVERIFY(m_memo->toolTip().isEmpty());
    QVERIFY(!linkHint.isEmpty());
    QTest::mouseClick(box, Qt::LeftButton);
    // Checking the switch sets the sheet's tooltip to sheetHint, eight lines long. Unchecking
    // clears it, and the link's tooltip is never touched.
    QCOMPARE(m_memo->toolTip(), CalculatorWindow::sheetHint());
    QCOMPARE(m_memo->toolTip().split('\n').size(), 8);
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(m_memo->toolTip().isEmpty());
    QCOMPARE(find<QLabel>("KURL21")->toolTip(), linkHint);
}

void CalculatorWindowTest::alignmentButtonsKeepTextAndFocusSheet()
{
    QTest::keyClicks(m_memo, "1+2");
    auto *left = find<QRadioButton>("rd1");
    auto *right = find<QRadioButton>("rd2");
    // A click on a radio button that is already checked changes nothing, yet the sheet must still
    // get the focus.
    for (int i = 0; i < 2; ++i) { // a second click on a checked button still focuses the sheet
        QTest::mouseClick(left, Qt::LeftButton);
        QCOMPARE(m_memo->lineAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(QApplication::focusWidget(), m_memo);
    }
    // The two buttons are exclusive, so checking rd1 unchecked rd2.
    QVERIFY(right->isChecked() == false);
    QTest::mouseClick(right, Qt::LeftButton);
    QCOMPARE(m_memo->lineAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(sheetText(), QStringLiteral("1+2"));
}

void CalculatorWindowTest::rightAlignedLongLineScrollsToItsStart()
{
    QTest::keyClicks(m_memo, "1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21+22");
    // With right alignment the caret must stay inside the viewport both at the end of a line wider
    // than the sheet and after Home.
    QVERIFY(m_memo->viewport()->rect().contains(m_memo->cursorRect().center()));
    QTest::keyClick(m_memo, Qt::Key_Home);
    QVERIFY(m_memo->viewport()->rect().contains(m_memo->cursorRect().center()));
    // Clearing the sheet keeps its alignment right.
    click("ActiveBitBtn34");
    QCOMPARE(m_memo->lineAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

void CalculatorWindowTest::graphButtonCreatesWindowOnceAndShowsIt()
{
    auto *button = find<QPushButton>("SpeedButton5");
    // Before a factory is set, the click does nothing.
    QTest::mouseClick(button, Qt::LeftButton); // no factory yet: nothing happens

    int created = 0;
    QPointer<QWidget> graph;
    // The factory counts its calls and keeps a QPointer, which becomes null once the window is
    // deleted. The captured locals live only for this test, and cleanup destroys the window that
    // holds the factory.
    m_calc->setGraphWindowFactory([&] {
        ++created;
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("Graph View"));
        graph = window.get();
        return window;
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(created, 1);
    QVERIFY(graph && graph->isVisible());
    graph->close();
    QVERIFY(!graph->isVisible());
    // Two more clicks show the closed window again, but the factory is not called a second time.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(created, 1);
    QVERIFY(graph->isVisible());

    // Closing the main window also hides the graph window.
    m_calc->close(); // hides the graph window too, so the last window closes and the program ends
    QVERIFY(graph && !graph->isVisible());
    // Destroying the main window deletes the graph window, which clears the QPointer.
    m_calc.reset(); // the main window takes the graph window with it
    QVERIFY(graph.isNull());
}

void CalculatorWindowTest::ctrlGOpensGraphWindowFromAnywhere()
{
    int created = 0;
    QPointer<QWidget> graph;
    m_calc->setGraphWindowFactory([&] {
        ++created;
        auto window = std::make_unique<QWidget>();
        graph = window.get();
        return window;
    });
    // Closes the graph window, gives the focus to control in the active main window and
    // presses Ctrl+G there.
    auto pressCtrlGIn = [&](QWidget *control) {
        // The graph window is closed first, so that seeing it visible again proves this Ctrl+G
        // showed it.
        if (graph)
            graph->close();
        m_calc->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_calc.get()));
        control->setFocus();
        QTest::keyClick(m_calc->windowHandle(), Qt::Key_G, Qt::ControlModifier);
        QVERIFY(graph && graph->isVisible());
    };
    pressCtrlGIn(m_memo);
    // Ctrl+G in the sheet inserts no "g" into the text.
    QCOMPARE(sheetText(), QString());
    pressCtrlGIn(find<QCheckBox>("CheckBox1"));
    find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    // The link exists only on the help page, so that tab is shown first. All three presses share
    // the single window the factory made.
    pressCtrlGIn(find<QWidget>("KURL21"));
    QCOMPARE(created, 1);
}

// A stand-in for the converter's page: a tab bar and two fields.
std::unique_ptr<QWidget> standInConverterPage(int &built)
{
    // Builds a QTabWidget named "standIn" with one tab holding two line edits, "field1" and
    // "field2", and adds one to the caller's count.
    ++built;
    auto page = std::make_unique<QTabWidget>();
    page->setObjectName(QStringLiteral("standIn"));
    auto *fields = new QWidget;
    for (const char *name : {"field1", "field2"})
        (new QLineEdit(fields))->setObjectName(QString::fromLatin1(name));
    page->addTab(fields, QStringLiteral("fields"));
    return page;
}

void CalculatorWindowTest::converterPageIsBuiltWhenItsTabFirstShows()
{
    int built = 0;
    m_calc->setConverterPageFactory([&built] { return standInConverterPage(built); });
    QCOMPARE(built, 0);
    // Setting the factory builds nothing: the page does not exist yet.
    QVERIFY(!m_calc->findChild<QWidget *>(QStringLiteral("standIn")));
    auto *pages = find<QTabWidget>("PageControl1");
    // A real click on the second tab builds the page, parented to TabSheet1.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(1).center());
    QCOMPARE(built, 1);
    QWidget *page = find<QWidget>("standIn");
    QCOMPARE(page->parentWidget(), find<QWidget>("TabSheet1"));
    QVERIFY(page->isVisible());
    // QTRY_COMPARE lets the event loop run until the layout has resized the page to fill
    // TabSheet1.
    QTRY_COMPARE(page->geometry(), find<QWidget>("TabSheet1")->rect());
    pages->setCurrentIndex(0);
    pages->setCurrentIndex(1);
    // Showing the tab again and asking converterPage() return the same page without a second
    // build.
    QCOMPARE(m_calc->converterPage(), page);
    QCOMPARE(built, 1);

    // A second window whose page is asked for before its tab ever shows; converterPage() builds
    // the page at once.
    CalculatorWindow forced; // a page asked for before its tab shows is built at once
    int forcedBuilt = 0;
    forced.setConverterPageFactory([&] { return standInConverterPage(forcedBuilt); });
    QVERIFY(forced.converterPage());
    QCOMPARE(forcedBuilt, 1);
}

// The controls Tab reaches from the focus widget, in order, until it comes back.
QStringList tabChain(QWidget *window)
{
    // Starts with the focus widget's name and presses Tab until the focus returns to it; the
    // starting name is not repeated at the end.
    QStringList chain;
    QWidget *start = QApplication::focusWidget();
    // The bound of 20 stops the loop if Tab never brings the focus back to the starting widget.
    for (int i = 0; i < 20; ++i) {
        chain << QApplication::focusWidget()->objectName();
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
        if (QApplication::focusWidget() == start)
            break;
    }
    return chain;
}

void CalculatorWindowTest::tabVisitsEveryFocusableControlInOrder()
{
    int built = 0;
    m_calc->setConverterPageFactory([&built] { return standInConverterPage(built); });
    auto *pages = find<QTabWidget>("PageControl1");
    // The page tab bar has no object name of its own, so it is given one here to be named in the
    // chains.
    pages->tabBar()->setObjectName(QStringLiteral("tabs"));
    // The alignment buttons are one stop, at the checked one; an arrow key checks the other.
    QCOMPARE(tabChain(m_calc.get()), (QStringList {"Memo1", "Label1", "CheckBox1", "rd2", "tabs"}));
    find<QRadioButton>("rd2")->setFocus();
    // Left on the focused rd2 checks rd1 and turns the sheet left-aligned. The next chain then
    // stops at rd1, the checked button.
    QTest::keyClick(m_calc->windowHandle(), Qt::Key_Left);
    QVERIFY(find<QRadioButton>("rd1")->isChecked());
    QCOMPARE(m_memo->lineAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    m_memo->setFocus();
    QCOMPARE(tabChain(m_calc.get()), (QStringList {"Memo1", "Label1", "CheckBox1", "rd1", "tabs"}));

    pages->setCurrentIndex(1);
    auto *standIn = find<QTabWidget>("standIn");
    // The converter page's own tab bar is named too, and comes right after the main tab bar in the
    // chain.
    standIn->tabBar()->setObjectName(QStringLiteral("converterTabs"));
    pages->tabBar()->setFocus();
    QCOMPARE(tabChain(m_calc.get()), (QStringList {"tabs", "converterTabs", "field1", "field2"}));

    pages->setCurrentIndex(2);
    pages->tabBar()->setFocus();
    // On the help page Tab goes from the tab bar to the text view and then to the link.
    QCOMPARE(tabChain(m_calc.get()), (QStringList {"tabs", "Label7", "KURL21"}));
}

// Every answer is told as news, the same answer again too (Orca 43 speaks no change of the
// label's name), once the sheet's own events of that key are out. An answer of a line with the
// error mark is amber and told with a note.
void CalculatorWindowTest::answerIsAnnouncedToScreenReaders()
{
    testsupport::accessibilityEvents().clear();
    // Each Enter must add exactly one announcement. QTRY_COMPARE waits because the answer is
    // announced only after the sheet's own events for that key.
    qsizetype told = 0;
    for (const char *line : {"1+2", "1+2", "1/0"}) {
        QTest::keyClicks(m_memo, line);
        QTest::keyClick(m_memo, Qt::Key_Return);
        ++told;
        QTRY_COMPARE(newsOfSheet().size(), told);
    }
    QCOMPARE(newsOfSheet(), (QStringList {"답 3", "답 3", "답 1, 식 오류"}));
    QCOMPARE(answer(), QStringLiteral("1"));
    QCOMPARE(clipboard(), QStringLiteral("1"));
    // The third line carries the error mark, so the answer shows in amber (255,176,0).
    QCOMPARE(m_label->palette().color(QPalette::WindowText), QColor(255, 176, 0));
    QStringList named;
    // The label's NameChanged events carry the same three texts, the repeated one included.
    for (const auto &event : testsupport::eventsOf(m_label, QAccessible::NameChanged))
        named << event.name;
    QCOMPARE(named, (QStringList {"답 3", "답 3", "답 1, 식 오류"}));
    // Told after the sheet's new line and caret of the same key.
    const auto &events = testsupport::accessibilityEvents();
    // Finds the sheet's last caret event. Dropping every event up to it must still leave the last
    // answer's announcement, so the announcement came after the caret moved.
    qsizetype lastCaret = -1;
    for (qsizetype i = 0; i < events.size(); ++i) {
        if (events[i].object == m_memo && events[i].type == QAccessible::TextCaretMoved)
            lastCaret = i;
    }
    QVERIFY(lastCaret >= 0);
    testsupport::accessibilityEvents().remove(0, lastCaret + 1);
    QCOMPARE(newsOfSheet(), QStringList {"답 1, 식 오류"});

    // Space between the terms of an expression shows its answer without speaking it: speech
    // would interrupt the typing. The answer display still carries it.
    testsupport::accessibilityEvents().clear();
    QTest::keyClicks(m_memo, "2");
    QTest::keyClick(m_memo, Qt::Key_Space);
    QCOMPARE(answer(), QStringLiteral("2"));
    QCOMPARE(clipboard(), QStringLiteral("2"));
    // An answer shown on Space is green (0,255,0). The label's accessible name holds it, but it is
    // not announced.
    QCOMPARE(m_label->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    QCOMPARE(QAccessible::queryAccessibleInterface(m_label)->text(QAccessible::Name),
        QStringLiteral("답 2"));
    // The line now reads "2+ 3 *". Space shows 5, the sum of 2 and 3, even with the trailing
    // operator.
    QTest::keyClicks(m_memo, "+ 3 *");
    QTest::keyClick(m_memo, Qt::Key_Space);
    QCOMPARE(answer(), QStringLiteral("5"));
    // Clearing the sheet leaves the answer display's accessible name as the bare label with no
    // number.
    click("ActiveBitBtn34");
    QCOMPARE(QAccessible::queryAccessibleInterface(m_label)->text(QAccessible::Name),
        QStringLiteral("답"));
    QTest::keyClicks(m_memo, "4");
    QTest::keyClick(m_memo, Qt::Key_Return);
    // After the Spaces and the clear, only this Enter's answer is announced.
    QTRY_COMPARE(newsOfSheet(), QStringList {"답 4"}); // neither the Spaces' nor the cleared
}

// The answer display is a read-only Tab stop right after the sheet, named by the answer.
void CalculatorWindowTest::answerDisplayIsReachedByTab()
{
    QTest::keyClicks(m_memo, "6*7");
    QTest::keyClick(m_memo, Qt::Key_Return);
    // Tab from the sheet lands on the answer label, whose accessible name then includes 42.
    QTest::keyClick(m_calc->windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_label);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(m_label);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("답 42"));
    QVERIFY(iface->state().focused);
    // Panel1's window colour works as the label's focus ring: it is the highlight colour only
    // while the label has the focus.
    const auto ring = [this] { return find<QFrame>("Panel1")->palette().color(QPalette::Window); };
    QCOMPARE(ring(), m_calc->palette().color(QPalette::Highlight)); // the focus shows
    // Keys typed while the label has the focus change neither the answer nor the sheet.
    typeIntoWindow(m_calc.get(), "9"); // read-only: typing changes nothing
    QCOMPARE(answer(), QStringLiteral("42"));
    QCOMPARE(sheetText(), QStringLiteral("6*7\n "));
    QTest::keyClick(m_calc->windowHandle(), Qt::Key_Tab);
    QVERIFY(ring() != m_calc->palette().color(QPalette::Highlight));
}

void CalculatorWindowTest::mainWindowIsAFrameWithNamedSwitches()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_calc.get());
    QCOMPARE(window->role(), QAccessible::Window);
    // KURL21 exists only once the help page is built, which showing its tab does.
    find<QTabWidget>("PageControl1")->setCurrentIndex(2); // builds the help page
    const std::pair<const char *, const char *> names[]
        = {{"Memo1", "계산 시트"}, {"SpeedButton5", "그래프 창 열기"}, {"CheckBox1", "힌트 보기"},
            {"rd1", "왼쪽 정렬"}, {"rd2", "오른쪽 정렬"}, {"KURL21", "설명서 열기"}};
    for (const auto &[control, name] : names) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(find<QWidget>(control));
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(name));
    }
    QCOMPARE(
        QAccessible::queryAccessibleInterface(find<QWidget>("KURL21"))->role(), QAccessible::Link);
    // No nameless pane between the window and its pages.
    for (QStackedWidget *stack : m_calc->findChildren<QStackedWidget *>())
        QCOMPARE(QAccessible::queryAccessibleInterface(stack)->role(), QAccessible::Client);
}

// The help text fits the fixed window's width and scrolls; it covers the sheet's gestures, the
// operators, every built-in, the converter and the graph window.
void CalculatorWindowTest::helpPageExplainsAndScrolls()
{
    // findChild returns null here, so the help view does not exist before its tab shows.
    QVERIFY(!m_calc->findChild<QTextBrowser *>(QStringLiteral("Label7"))); // built when shown
    find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto *view = find<QTextBrowser>("Label7");
    const QString text = view->toPlainText();
    const char *mentioned[] = {"Enter", "Space", "더블 클릭", "%", "^", "오류", "변수", "단위변환",
        "Ctrl+G", "pi", "e", "abs", "arctan", "arcsin", "arccos", "cos", "cotan", "exp", "ln",
        "log", "log2", "random", "round", "rad", "sin", "sqr", "sqrt", "tan", "trunc", "F1"};
    // QVERIFY2 prints the missing word when a check fails.
    for (const char *word : mentioned)
        QVERIFY2(text.contains(QString::fromUtf8(word)), word);
    // A vertical scroll range above zero means the text is longer than the view. A horizontal
    // range of zero means it wraps to the view's width. QTRY waits for the layout.
    QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
    QCOMPARE(view->horizontalScrollBar()->maximum(), 0);
    QVERIFY(find<QWidget>("TabSheet2")->rect().contains(view->geometry()));

    // Read-only, and read by heading and paragraph: Down moves the caret from the title to the
    // first section's heading, and a paragraph that the view wraps into several lines is one
    // sentence to a screen reader.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    QVERIFY(iface->state().readOnly);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("도움말"));
    view->setFocus();
    // One Down moves the caret from the title to the first heading, a level-2 heading.
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(view->textCursor().block().text(), QStringLiteral("계산 시트"));
    QCOMPARE(view->textCursor().blockFormat().headingLevel(), 2);
    QAccessibleTextInterface *reading = iface->textInterface();
    const QString item = QStringLiteral("Enter: 커서가 있는 줄을 계산해 답을 보여 주고");
    const int at = int(text.indexOf(item));
    QVERIFY(at > 0);
    int start = 0;
    int end = 0;
    const QString sentence
        = reading->textAtOffset(at + 3, QAccessible::SentenceBoundary, &start, &end);
    QVERIFY2(sentence.startsWith(item), qPrintable(sentence));
    QVERIFY2(sentence.trimmed().endsWith(QStringLiteral("새 줄을 엽니다.")), qPrintable(sentence));
    // Reading through the accessibility interface leaves the text unchanged.
    QCOMPARE(view->toPlainText(), text);
}

// F1 in the graph window brings the help to the front at its graph window section, with the
// caret on that section's heading.
void CalculatorWindowTest::helpShowsTheGraphSection()
{
    // showHelpAt switches to the help tab, puts the caret on the graph window heading, scrolls the
    // view down to it and gives it the focus.
    m_calc->showHelpAt(QLatin1String(CalculatorWindow::graphHelpAnchor));
    QCOMPARE(find<QTabWidget>("PageControl1")->currentIndex(), 2);
    auto *view = find<QTextBrowser>("Label7");
    QCOMPARE(view->textCursor().block().text(), QStringLiteral("그래프 창"));
    QCOMPARE(view->textCursor().blockFormat().headingLevel(), 2);
    QTRY_COMPARE(QApplication::focusWidget(), view);
    QVERIFY(view->verticalScrollBar()->value() > 0);
}

// The link names an existing local file and opens it with the desktop's handler.
void CalculatorWindowTest::linkOpensTheManual()
{
    const QString manual = CalculatorWindow::manualPath();
    // The manual must exist as a file wherever the tests run.
    QVERIFY(QFileInfo(manual).isFile());
    find<QTabWidget>("PageControl1")->setCurrentIndex(2);
    auto *link = find<QLabel>("KURL21");
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    // A click on the link opens the manual's file URL, once.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    QCOMPARE(catcher.opened, QList<QUrl> {QUrl::fromLocalFile(manual)});
    find<QWidget>("Label7")->setFocus(); // and from the keyboard: Tab, then Enter
    // From the help view, Tab reaches the link and Enter opens the manual a second time.
    QTest::keyClick(m_calc->windowHandle(), Qt::Key_Tab);
    QTest::keyClick(m_calc->windowHandle(), Qt::Key_Return);
    QCOMPARE(catcher.opened.size(), 2);
    QTest::keyClick(m_calc->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    // One Shift+Tab takes the focus back from the link to the help view.
    QCOMPARE(QApplication::focusWidget(), find<QWidget>("Label7")); // one Shift+Tab leaves
    // and by a screen reader's action on the link
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(link);
    QVERIFY(iface->state().linked);
    // The screen reader's press action opens the manual a third time.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The handler is removed before the last check, so a failing QCOMPARE, which returns at once,
    // cannot leave it installed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(catcher.opened.size(), 3);
}

void CalculatorWindowTest::answerUsesGivenDecimalSeparator()
{
    // A window built with ',' as its separator. 1/4 then appears as "0,25" in the answer and on
    // the clipboard.
    CalculatorWindow comma(DesktopPorts {','});
    auto *memo = testsupport::control<SheetEdit>(&comma, "Memo1");
    QTest::keyClicks(memo, "1/4");
    QTest::keyClick(memo, Qt::Key_Return);
    QCOMPARE(testsupport::control<QLabel>(&comma, "Label1")->text(), QStringLiteral("0,25"));
    QCOMPARE(clipboard(), QStringLiteral("0,25"));
}

int main(int argc, char **argv)
{
    // The application object is created first. Its error box only records messages into
    // shownErrors, so no dialog blocks a test, and qExec then runs every slot in order.
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    CalculatorWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "calculatorwindow_test.moc"
