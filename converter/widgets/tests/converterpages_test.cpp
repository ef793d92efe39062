// The converter pages driven through real key and mouse events, with errors caught by the
// application object as in the program.

#include "converter/widgets/converterpages.h"
#include "ports/widgets/application.h"
#include "ports/widgets/fonts.h"
#include "testing/accessibility.h"
#include "testing/accessibilityevents.h"
#include "testing/controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <QtPlugin>

#include <algorithm>

// This links in the static plugin behind testsupport::accessibilityEvents, which the first-visit
// test reads.
Q_IMPORT_PLUGIN(AccessibilityEventRecorder)

namespace {

// Records each box as "caption|text", with " (question, Yes/No)" for the look of a
// confirmation, and answers No.
struct RecordingMessageBox : MessageBox
{
    QStringList shown;
    // It answers No, so an "Invalid Number." confirmation never leads on to anything.
    MessageAnswer ask(const Message &message) override
    {
        const bool confirmation
            = message.icon == MessageIcon::Question && message.buttons == MessageButtons::YesNo;
        shown << QString::fromStdString(message.caption + "|" + message.text)
                + (confirmation ? QStringLiteral(" (question, Yes/No)") : QString());
        return MessageAnswer::No;
    }
};

// Filled by the RecordingErrorBox that main installs on the application, and cleared before each
// test.
std::vector<std::string> shownErrors;

const QColor yellow(255, 255, 0);
const QColor lime(0, 255, 0);

QColor textColour(const QLineEdit *edit)
{
    return edit->palette().color(QPalette::Text);
}

// A double-click as the window system delivers it: press, release, then a second press that
// the application turns into a press and a double-click, and a release. (QTest's widget
// overload sends the double-click event alone, without the click that opens it.)
void doubleClick(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    const QPoint at = widget->mapTo(widget->window(), widget->rect().center());
    // Uses the QWindow overload so the full press, release, press, double-click and release
    // sequence reaches the edit, which is what UnitEdit's click suppression depends on.
    QTest::mouseDClick(window, Qt::LeftButton, {}, at);
}

} // namespace

class TestConverterPages : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pagesAndControlsCarryTheirNamesAndTags();
    void rowsStandWhereTheyBelong();
    void screenReaderNamesControlsByUnit();
    void tabVisitsTheFieldsFromTheTop();
    void fieldsAreToldOnTheFirstVisitAndWhole();
    void enterConvertsFromTheTypedValue_data();
    void enterConvertsFromTheTypedValue();
    void unitButtonShowsTheWorthOfOneUnit();
    void invalidNumberAsksAndChangesNothing();
    void clickCopiesAndDoubleClickPastesFromAnotherPage();
    void valueFromTheClipboardArrivesOnEveryPage_data();
    void valueFromTheClipboardArrivesOnEveryPage();
    void clearEmptiesOnlyItsOwnPage();
    void overflowReachesTheErrorBoxAndChangesNothing();

private:
    QLineEdit *edit(const char *name) const;
    QToolButton *button(const char *name) const;
    void showPage(const char *pageName);
    void typeAndEnter(QLineEdit *edit, const QString &text, Qt::Key enterKey = Qt::Key_Return);

    RecordingMessageBox *m_messages = nullptr;
    ConverterPages *m_pages = nullptr;
};

void TestConverterPages::init()
{
    shownErrors.clear();
    m_messages = new RecordingMessageBox;
    // The decimal separator is '.', so results read like "2.5400", and message boxes go to the
    // recorder.
    m_pages = new ConverterPages(DesktopPorts {'.', nullptr, m_messages});
    m_pages->resize(261, 240);
    m_pages->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_pages));
    // Each test starts with an empty clipboard, so a paste only sees what that test copied.
    QGuiApplication::clipboard()->clear();
}

void TestConverterPages::cleanup()
{
    // The pages are deleted before the message box they were given.
    delete m_pages;
    delete m_messages;
}

QLineEdit *TestConverterPages::edit(const char *name) const
{
    return testsupport::control<QLineEdit>(m_pages, name);
}

QToolButton *TestConverterPages::button(const char *name) const
{
    return testsupport::control<QToolButton>(m_pages, name);
}

void TestConverterPages::showPage(const char *pageName)
{
    m_pages->setCurrentWidget(testsupport::control<QWidget>(m_pages, pageName));
}

void TestConverterPages::typeAndEnter(QLineEdit *target, const QString &text, Qt::Key enterKey)
{
    target->setFocus();
    // Clearing first makes the typed text the whole entry, not an addition to what the edit held.
    target->clear();
    QTest::keyClicks(target, text);
    QTest::keyClick(target, enterKey);
}

void TestConverterPages::pagesAndControlsCarryTheirNamesAndTags()
{
    QCOMPARE(m_pages->objectName(), QStringLiteral("PageControl2"));
    const QStringList pages {"TabSheet10", "TabSheet11", "TabSheet12", "TabSheet9"};
    const QStringList captions {"길이", "부피", "면적", "무게"};
    const QStringList titles {
        "Length Unit Convert", "Volume Unit Convert", "Area Unit Convert", "Weight Unit Convert"};
    const QStringList clears {"SpeedButton3", "SpeedButton2", "SpeedButton1", "SpeedButton4"};
    const QStringList prefixes {"Len", "Vol", "Wid", "Wei"};
    // Unit counts per page; each edit table must be this long, with names and tags 0 to count - 1.
    const int counts[] = {10, 10, 9, 9};
    QCOMPARE(m_pages->count(), 4);
    QCOMPARE(m_pages->currentIndex(), 0);
    for (int p = 0; p < 4; ++p) {
        QWidget *page = m_pages->widget(p);
        QCOMPARE(page->objectName(), pages[p]);
        QCOMPARE(m_pages->tabText(p), captions[p]);
        // The FixedWidthTabBar width, whatever the caption's length.
        QCOMPARE(m_pages->tabBar()->tabRect(p).width(), 55);
        QCOMPARE(page->toolTip(), ConverterPages::pageHint());
        QVERIFY(page->findChild<QLabel *>() != nullptr);
        QCOMPARE(page->findChild<QLabel *>()->text(), titles[p]);
        auto *clear = page->findChild<QToolButton *>(clears[p]);
        QVERIFY(clear);
        QCOMPARE(clear->text(), QStringLiteral("Clear"));
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear"));
        const auto &table = m_pages->editTable(ConverterPages::Page(p));
        QCOMPARE(int(table.size()), counts[p]);
        for (int i = 0; i < counts[p]; ++i) {
            const QString number = QString::number(i);
            auto *unitButton = page->findChild<QToolButton *>("btn" + prefixes[p] + number);
            QVERIFY(unitButton);
            QCOMPARE(unitButton->property("Tag").toInt(), i);
            QCOMPARE(table[std::size_t(i)]->objectName(), "edt" + prefixes[p] + number);
            QCOMPARE(table[std::size_t(i)]->property("Tag").toInt(), i);
            QCOMPARE(table[std::size_t(i)]->parentWidget(), page);
        }
    }
    QCOMPARE(button("btnVol3")->text(), QStringLiteral(" cm³"));
    QCOMPARE(button("btnLen6")->text(), QStringLiteral("자(尺)"));
    // The shared hint has five lines.
    QCOMPARE(m_pages->widget(0)->toolTip().split('\n').size(), 5);
    QVERIFY(m_pages->widget(0)->toolTip().endsWith("붙혀넣기  됩니다."));
}

void TestConverterPages::rowsStandWhereTheyBelong()
{
    QCOMPARE(edit("edtLen0")->geometry(), QRect(90, 23, 150, 18));
    // Row 9 of the length page: 23 + 9 * 18 = 185.
    QCOMPARE(button("btnLen9")->geometry(), QRect(8, 23 + 9 * 18, 67, 18));
    QCOMPARE(edit("edtWid0")->geometry().top(), 25);
    QCOMPARE(edit("edtWei8")->geometry(), QRect(90, 25 + 8 * 18, 150, 18));
    // Volume: cm³ … gal from the top, then 홉, 되, 말.
    QCOMPARE(edit("edtVol3")->geometry().top(), 23);
    QCOMPARE(edit("edtVol9")->geometry().top(), 23 + 6 * 18);
    QCOMPARE(edit("edtVol0")->geometry().top(), 23 + 7 * 18);
    QCOMPARE(button("btnVol2")->geometry().top(), 23 + 9 * 18);
    QLineEdit *any = edit("edtWid4");
    // A fresh edit is yellow on black, with an 11-pixel font.
    QCOMPARE(any->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(textColour(any), yellow);
    QCOMPARE(any->font().pixelSize(), 11);
    // The fonts every window gets for the Windows names, fallbacks included.
    QCOMPARE(any->font().family(), fonts::msSansSerif(11).family());
    QCOMPARE(button("btnWid4")->font().family(), fonts::msSansSerif(11).family());
    QCOMPARE(
        m_pages->widget(2)->findChild<QLabel *>()->font().family(), fonts::courierNew(13).family());
    QCOMPARE(button("SpeedButton1")->font().family(), fonts::courierNew(11).family());
}

void TestConverterPages::screenReaderNamesControlsByUnit()
{
    const std::pair<const char *, const char *> names[]
        = {{"edtLen0", "cm 값"}, {"btnLen0", "cm 단위"}, {"edtWid1", "평(坪) 값"},
            {"btnLen6", "자(尺) 단위"}, {"edtVol3", "cm³ 값"}, {"btnVol3", "cm³ 단위"},
            {"SpeedButton3", "길이 모두 지우기"}, {"SpeedButton4", "무게 모두 지우기"}};
    for (const auto &[control, name] : names) {
        auto *widget = testsupport::control<QWidget>(m_pages, control);
        QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name),
            QString::fromUtf8(name));
    }
    // Every control the pages hold must carry an accessible name.
    QCOMPARE(accessibility::unnamedControls(m_pages), QStringList());
}

// From the tabs, Tab visits the fields of the sub-page shown in the order they stand.
void TestConverterPages::tabVisitsTheFieldsFromTheTop()
{
    QVERIFY(QTest::qWaitForWindowActive(m_pages));
    showPage("TabSheet11");
    m_pages->tabBar()->setFocus();
    QStringList visited;
    // Ten presses cover the ten volume edits. The unit and Clear buttons take no focus, so Tab
    // skips them.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(m_pages->windowHandle(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
        (QStringList {"edtVol3", "edtVol4", "edtVol5", "edtVol6", "edtVol7", "edtVol8", "edtVol9",
            "edtVol0", "edtVol1", "edtVol2"}));
    // The eleventh press leaves the last edit and wraps back to the tab bar.
    QTest::keyClick(m_pages->windowHandle(), Qt::Key_Tab); // and round to the tabs
    QCOMPARE(QApplication::focusWidget(), m_pages->tabBar());
}

// A screen reader hears a field's focus before its caret (else it says nothing on the first
// visit) and reads its whole text (else one character short).
void TestConverterPages::fieldsAreToldOnTheFirstVisitAndWhole()
{
    QVERIFY(QTest::qWaitForWindowActive(m_pages));
    m_pages->tabBar()->setFocus();
    testsupport::accessibilityEvents().clear();
    QTest::keyClick(m_pages->windowHandle(), Qt::Key_Tab);
    QLineEdit *cm = edit("edtLen0");
    QCOMPARE(QApplication::focusWidget(), cm);
    const auto events = testsupport::accessibilityEvents();
    const auto first = std::find_if(events.cbegin(), events.cend(),
        [cm](const testsupport::AccessibilityEvent &event) { return event.object == cm; });
    QVERIFY(first != events.cend());
    // The first event the reader gets for the edit must be Focus.
    QCOMPARE(first->type, QAccessible::Focus);

    typeAndEnter(cm, QStringLiteral("2.54"));
    QAccessibleTextInterface *text = QAccessible::queryAccessibleInterface(cm)->textInterface();
    int start = -1;
    int end = -1;
    // The attribute run at the last character must span the whole text "2.5400", not stop one
    // character short.
    text->attributes(text->characterCount() - 1, &start, &end);
    QCOMPARE(text->text(start, end), QStringLiteral("2.5400"));
}

void TestConverterPages::enterConvertsFromTheTypedValue_data()
{
    QTest::addColumn<int>("enterKey");
    // Both Return and keypad Enter are sent to the sheet as '\r', so both must convert.
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void TestConverterPages::enterConvertsFromTheTypedValue()
{
    QFETCH(int, enterKey);
    QSignalSpy returnPressed(edit("edtLen0"), &QLineEdit::returnPressed);
    typeAndEnter(edit("edtLen0"), "2.54", Qt::Key(enterKey));
    QCOMPARE(returnPressed.count(), 1); // the key still reaches the edit
    QCOMPARE(edit("edtLen0")->text(), QStringLiteral("2.5400"));
    QCOMPARE(textColour(edit("edtLen0")), lime);
    // 2.54 base units make 1.0000 of unit 2; results carry four decimals, and only the entered row
    // turns lime.
    QCOMPARE(edit("edtLen2")->text(), QStringLiteral("1.0000"));
    for (int i = 1; i < 10; ++i)
        QCOMPARE(
            textColour(m_pages->editTable(ConverterPages::LengthPage)[std::size_t(i)]), yellow);
    // A later conversion from another row moves the lime.
    typeAndEnter(edit("edtLen3"), "1");
    QCOMPARE(textColour(edit("edtLen0")), yellow);
    QCOMPARE(textColour(edit("edtLen3")), lime);
    QCOMPARE(edit("edtLen0")->text(), QStringLiteral("30.4800"));
    QVERIFY(m_messages->shown.isEmpty());
}

void TestConverterPages::unitButtonShowsTheWorthOfOneUnit()
{
    showPage("TabSheet11");
    QTest::mouseClick(button("btnVol4"), Qt::LeftButton);
    // One of unit 4 fills the whole volume page: 1000.0000 of unit 5, 1.0000 of unit 4 itself in
    // lime.
    QCOMPARE(edit("edtVol3")->text(), QStringLiteral("1000635.3791"));
    QCOMPARE(edit("edtVol5")->text(), QStringLiteral("1000.0000"));
    QCOMPARE(edit("edtVol4")->text(), QStringLiteral("1.0000"));
    QCOMPARE(textColour(edit("edtVol4")), lime);
    QCOMPARE(edit("edtLen0")->text(), QString()); // other pages untouched
    QCOMPARE(edit("edtWei0")->text(), QString());
}

void TestConverterPages::invalidNumberAsksAndChangesNothing()
{
    showPage("TabSheet9");
    // A unit button first fills the weight page, so the failed entry below can be shown to change
    // none of it.
    QTest::mouseClick(button("btnWei7"), Qt::LeftButton);
    typeAndEnter(edit("edtWei0"), "abc");
    // The entry "abc" raises a Yes/No confirmation with caption "Confirm". The recorder's No
    // leaves every edit, the lime included, as it was.
    QCOMPARE(m_messages->shown, QStringList {"Confirm|Invalid Number. (question, Yes/No)"});
    QCOMPARE(edit("edtWei0")->text(), QStringLiteral("abc"));
    QCOMPARE(edit("edtWei1")->text(), QStringLiteral("0.6000"));
    QCOMPARE(textColour(edit("edtWei7")), lime);
    // Enter in an empty edit: no box, no change.
    typeAndEnter(edit("edtWei1"), "");
    QCOMPARE(m_messages->shown.size(), 1);
    QCOMPARE(edit("edtWei3")->text(), QStringLiteral("9260.6884"));
}

// A click copies an edit's text; a double-click on an edit of another page pastes it there,
// although its own first click copied that edit's text in between.
void TestConverterPages::clickCopiesAndDoubleClickPastesFromAnotherPage()
{
    typeAndEnter(edit("edtLen0"), "12.5");
    // 12.5 / 2.54 = 4.92125…, shown as 4.9213. A click copies that text and selects it.
    QTest::mouseClick(edit("edtLen2"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4.9213"));
    QCOMPARE(edit("edtLen2")->selectedText(), QStringLiteral("4.9213"));

    showPage("TabSheet12");
    QLineEdit *target = edit("edtWid4");
    target->setText(QStringLiteral("7"));
    // The double-click's first click copies "7" before the paste, yet the pasted value is 4.9213
    // and the clipboard still holds 4.9213 afterwards.
    doubleClick(target);
    QCOMPARE(target->text(), QStringLiteral("4.9213"));
    QCOMPARE(textColour(target), lime);
    QCOMPARE(edit("edtWid0")->text(), QStringLiteral("53.5930"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4.9213"));
    // A click on an empty edit copies an empty text.
    showPage("TabSheet9");
    // The weight page was never filled, so this click copies an empty text.
    QTest::mouseClick(edit("edtWei3"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

void TestConverterPages::valueFromTheClipboardArrivesOnEveryPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("otherText");
    // Each row pastes 12.5 into one edit and checks a neighbour. On length, 12.5 of unit 0 is
    // 4.9213 of unit 2. On area, 12.5 of unit 1 gives 450 of unit 0, so one unit 1 is 36 of unit
    // 0.
    QTest::newRow("length") << "TabSheet10"
                            << "edtLen0"
                            << "edtLen2"
                            << "4.9213";
    QTest::newRow("volume") << "TabSheet11"
                            << "edtVol4"
                            << "edtVol5"
                            << "12500.0000";
    QTest::newRow("area") << "TabSheet12"
                          << "edtWid1"
                          << "edtWid0"
                          << "450.0000";
    QTest::newRow("weight") << "TabSheet9"
                            << "edtWei1"
                            << "edtWei0"
                            << "12500.0000";
}

// The calculation sheet leaves its answer on the clipboard; a double-click takes it.
void TestConverterPages::valueFromTheClipboardArrivesOnEveryPage()
{
    QFETCH(QString, page);
    QFETCH(QString, target);
    QFETCH(QString, other);
    QFETCH(QString, otherText);
    showPage(page.toLatin1().constData());
    QGuiApplication::clipboard()->setText(QStringLiteral("12.5"));
    // The pasted 12.5 is shown again in the page's four-decimal form, "12.5000".
    doubleClick(edit(target.toLatin1().constData()));
    QCOMPARE(edit(target.toLatin1().constData())->text(), QStringLiteral("12.5000"));
    QCOMPARE(edit(other.toLatin1().constData())->text(), otherText);
}

void TestConverterPages::clearEmptiesOnlyItsOwnPage()
{
    typeAndEnter(edit("edtLen1"), "1");
    showPage("TabSheet9");
    // Weight unit 1 shows 1000.0000 of unit 0; Clear on the length page must leave it.
    QTest::mouseClick(button("btnWei1"), Qt::LeftButton);
    showPage("TabSheet10");
    QTest::mouseClick(button("SpeedButton3"), Qt::LeftButton);
    for (QLineEdit *e : m_pages->editTable(ConverterPages::LengthPage))
        QCOMPARE(e->text(), QString());
    // Clear empties the texts but leaves the lime on the last-entered row.
    QCOMPARE(textColour(edit("edtLen1")), lime);
    QCOMPARE(edit("edtWei0")->text(), QStringLiteral("1000.0000"));
}

void TestConverterPages::overflowReachesTheErrorBoxAndChangesNothing()
{
    showPage("TabSheet9");
    // Fills every weight edit from one unit 0 so there is a known state to compare against.
    QTest::mouseClick(button("btnWei0"), Qt::LeftButton);
    QStringList before;
    for (QLineEdit *e : m_pages->editTable(ConverterPages::WeightPage))
        before << e->text();
    // A value this large parses, but a converted result passes the extended range. The error box,
    // not the message box, must report it.
    typeAndEnter(edit("edtWei2"), "1E4930");
    // Lets the error queued by the handler reach the recording error box before the check.
    testsupport::showWaitingErrors();
    QCOMPARE(shownErrors, std::vector<std::string> {"Floating point overflow."});
    // Only the typed edit differs afterwards: no result is written, and the lime stays on unit 0.
    before[2] = QStringLiteral("1E4930");
    QStringList after;
    for (QLineEdit *e : m_pages->editTable(ConverterPages::WeightPage))
        after << e->text();
    QCOMPARE(after, before);
    QCOMPARE(textColour(edit("edtWei0")), lime);
    QCOMPARE(textColour(edit("edtWei2")), yellow);
    QVERIFY(m_messages->shown.isEmpty());
}

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    // The error box must be installed before any test runs, so errors from guarded handlers land
    // in shownErrors.
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    TestConverterPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "converterpages_test.moc"
