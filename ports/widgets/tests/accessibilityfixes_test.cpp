// What a screen reader reads of line edits and tab widgets once the fixes are installed, and the
// news told through the focused widget; observed in-process through the recorded events.

#include "ports/widgets/accessibilityfixes.h"
#include "ports/widgets/announcements.h"
#include "testing/accessibilityevents.h"

#include <QAccessible>
#include <QActionGroup>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <QtPlugin>

#include <memory>

Q_IMPORT_PLUGIN(AccessibilityEventRecorder)

using testsupport::accessibilityEvents;

namespace {

QAccessibleTextInterface *textOf(QWidget *widget)
{
    return QAccessible::queryAccessibleInterface(widget)->textInterface();
}

// The line a screen reader speaks for a field: the text up to the caret's line end, its
// attribute runs joined from the start (as Orca 43 splits a line by language).
QString spokenLine(QAccessibleTextInterface *text)
{
    const int count = text->characterCount();
    int end = 0;
    for (int offset = 0; offset < count;) {
        int start = 0;
        int runEnd = 0;
        text->attributes(offset, &start, &runEnd);
        end = runEnd;
        offset = std::max(runEnd, offset + 1);
    }
    return text->text(0, end);
}

// The update handler installed now, left installed. Qt consults it only while a screen reader
// is active, so a test hands it the events itself.
QAccessible::UpdateHandler installedUpdateHandler()
{
    const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(handler);
    return handler;
}

} // namespace

class AccessibilityFixesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installAccessibilityFixes(); }

    void lineEditIsReadWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ten") << "10";
        QTest::newRow("minus ten") << "-10";
        QTest::newRow("trailing zeros") << "0.0100";
        QTest::newRow("function") << "x * sin(x)";
        QTest::newRow("one character") << "7";
        QTest::newRow("Korean") << "사용자 색깔";
    }

    void lineEditIsReadWhole()
    {
        QFETCH(QString, text);
        QLineEdit edit(text);
        QAccessibleTextInterface *iface = textOf(&edit);
        QVERIFY(iface);
        QCOMPARE(spokenLine(iface), text);
        for (int offset = 0; offset < text.size(); ++offset) {
            int start = -1;
            int end = -1;
            iface->attributes(offset, &start, &end);
            QVERIFY2(start <= offset && offset < end, qPrintable(QString::number(offset)));
        }
        int start = 0;
        int end = 0;
        QCOMPARE(iface->textAtOffset(int(text.size()) - 1, QAccessible::LineBoundary, &start, &end),
            text);
        QCOMPARE(QAccessible::queryAccessibleInterface(&edit)->text(QAccessible::Value), text);
    }

    void passwordIsNeverRead()
    {
        QLineEdit edit(QStringLiteral("secret"));
        edit.setEchoMode(QLineEdit::Password);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
        QCOMPARE(iface->textInterface()->text(0, 6), QString());
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("******"));
        QVERIFY(iface->state().passwordEdit);
    }

    void editingThroughTheInterfaceChangesTheField()
    {
        QLineEdit edit(QStringLiteral("x*2"));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&edit);
        iface->editableTextInterface()->replaceText(1, 2, QStringLiteral(" + "));
        QCOMPARE(edit.text(), QStringLiteral("x + 2"));
        iface->textInterface()->setSelection(0, 0, 1);
        int start = 0;
        int end = 0;
        iface->textInterface()->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 1));
        edit.setReadOnly(true);
        QVERIFY(iface->state().readOnly);
        QVERIFY(!iface->state().editable);
    }

    // The field a Tab reaches tells of its caret and selection after Qt told of the focus: a
    // screen reader that hears of the caret first takes the field for the focus without a word.
    void focusIsToldBeforeTheFieldsCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("a number") << "12.5";
    }

    void focusIsToldBeforeTheFieldsCaret()
    {
        QFETCH(QString, text);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(QStringLiteral("1"));
        auto *second = new QLineEdit(text);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        accessibilityEvents().clear();
        QTest::keyClick(first, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), second);
        const auto toldOfSecond = [second] {
            QList<QAccessible::Event> told;
            for (const auto &event : accessibilityEvents()) {
                if (event.object == second)
                    told << event.type;
            }
            return told;
        };
        QTRY_VERIFY(toldOfSecond().contains(QAccessible::TextCaretMoved)
            || toldOfSecond().contains(QAccessible::TextSelectionChanged));
        QCOMPARE(toldOfSecond().front(), QAccessible::Focus);
        QCOMPARE(toldOfSecond().count(QAccessible::Focus), 1);
        QCOMPARE(second->selectedText(), text); // Tab still selects the whole text
    }

    // A field drops its selection as the focus leaves it, and may put its caret back at its
    // start; a screen reader hears nothing of either (Orca would say "Text unselected." on every
    // move between fields), while a selection or a caret move in the focused field is told. Qt
    // consults the update handler only while a screen reader is active, so the test hands the
    // events to it itself.
    void leavingAFieldTellsNothingOfItsSelection()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *left = new QLineEdit(QStringLiteral("472.4409"));
        auto *entered = new QLineEdit(QStringLiteral("39.3701"));
        layout->addWidget(left);
        layout->addWidget(entered);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        left->setFocus();
        left->selectAll();
        QTest::keyClick(left, Qt::Key_Tab);
        QTRY_COMPARE(entered->selectedText(), QStringLiteral("39.3701"));
        QVERIFY(!left->hasSelectedText());
        QTest::keyClick(entered, Qt::Key_Left);

        const QAccessible::UpdateHandler handler = installedUpdateHandler();
        QVERIFY(handler);
        accessibilityEvents().clear();
        for (QLineEdit *edit : {left, entered}) {
            QAccessibleTextSelectionEvent deselected(edit, 0, 0);
            handler(&deselected);
            QAccessibleTextCursorEvent caretAtStart(edit, 0);
            handler(&caretAtStart);
        }
        QCOMPARE(accessibilityEvents().size(), 2);
        QCOMPARE(accessibilityEvents().front().object, entered);
        QCOMPARE(accessibilityEvents().back().object, entered);
    }

    // An item view that takes the focus tells of its current item (a screen reader would speak the
    // view and its description, often a hint for the mouse); without a current item, or when the
    // event already names an item, the event goes as it came.
    void itemViewTellsItsCurrentItemAsItTakesTheFocus()
    {
        QStandardItemModel model;
        for (const char *row : {"x^2", "sin(x)"})
            model.appendRow(new QStandardItem(QString::fromLatin1(row)));
        QTreeView view;
        view.setModel(&model);
        view.show(); // a tree view lays out its rows, which its cells are found by, once shown
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QAccessible::UpdateHandler handler = installedUpdateHandler();
        QVERIFY(handler);
        const auto toldOnFocus = [&](int child) {
            accessibilityEvents().clear();
            QAccessibleEvent focus(&view, QAccessible::Focus);
            focus.setChild(child);
            handler(&focus);
            return accessibilityEvents().size() == 1 ? accessibilityEvents().front().name
                                                     : QStringLiteral("(none or several)");
        };
        view.setAccessibleName(QStringLiteral("함수 목록"));
        view.selectionModel()->clearCurrentIndex();
        QCOMPARE(toldOnFocus(-1), QStringLiteral("함수 목록"));
        view.selectionModel()->setCurrentIndex(model.index(1, 0), QItemSelectionModel::NoUpdate);
        QCOMPARE(toldOnFocus(-1), QStringLiteral("sin(x)"));
        QCOMPARE(accessibilityEvents().front().type, QAccessible::Focus);
        QCOMPARE(toldOnFocus(0),
            QAccessible::queryAccessibleInterface(&view)->child(0)->text(QAccessible::Name));
    }

    // A menu's items are found in their menu whatever their role; a check item is a check box and
    // a radio item a radio button, so that both states are told; the first item names its menu,
    // and every item its key.
    void menuItemsAreToldWithTheirPlaceStateAndKey()
    {
        QMenu menu(QStringLiteral("옵션"));
        QAction *open = menu.addAction(QStringLiteral("열기"));
        open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
        menu.addSeparator();
        QAction *join = menu.addAction(QStringLiteral("점 잇기"));
        join->setCheckable(true);
        auto *group = new QActionGroup(&menu);
        for (const char *text : {"정밀하게", "표준으로"}) {
            QAction *radio = menu.addAction(QString::fromUtf8(text));
            radio->setCheckable(true);
            group->addAction(radio);
        }
        menu.actions().last()->setChecked(true);

        struct Told
        {
            const char *name;
            QAccessible::Role role;
            bool checked;
            const char *description;
        };
        const Told expected[] = {{"열기", QAccessible::MenuItem, false, "옵션 메뉴, Ctrl+O"},
            {"", QAccessible::Separator, false, ""}, {"점 잇기", QAccessible::CheckBox, false, ""},
            {"정밀하게", QAccessible::RadioButton, false, ""},
            {"표준으로", QAccessible::RadioButton, true, ""}};
        QAccessibleInterface *menuInterface = QAccessible::queryAccessibleInterface(&menu);
        QCOMPARE(menuInterface->childCount(), int(std::size(expected)));
        QCOMPARE(menuInterface->text(QAccessible::Name), QStringLiteral("옵션"));
        for (int i = 0; i < int(std::size(expected)); ++i) {
            QAccessibleInterface *item = menuInterface->child(i);
            QCOMPARE(item->text(QAccessible::Name), QString::fromUtf8(expected[i].name));
            QCOMPARE(item->role(), expected[i].role);
            QCOMPARE(bool(item->state().checked), expected[i].checked);
            QCOMPARE(
                item->text(QAccessible::Description), QString::fromUtf8(expected[i].description));
            QCOMPARE(menuInterface->indexOfChild(item), i);
            QCOMPARE(item->parent()->object(), &menu);
        }
    }

    // While a menu is open, a widget inside it (a palette's swatch) is told as it takes the
    // focus, and the focus widget of the window behind it is not: the menu's chosen item is.
    void focusInsideAnOpenMenuIsToldAndBehindItIsNot()
    {
        QWidget window;
        auto *behind = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QMenu menu(QStringLiteral("색깔"));
        auto *panel = new QWidgetAction(&menu);
        auto *swatch = new QPushButton(QStringLiteral("빨강"));
        panel->setDefaultWidget(swatch);
        menu.addAction(panel);
        menu.popup(window.mapToGlobal(QPoint(0, 0)));
        QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
        menu.setActiveAction(panel);
        const QAccessible::UpdateHandler handler = installedUpdateHandler();
        QVERIFY(handler);

        accessibilityEvents().clear();
        for (QWidget *focused : {static_cast<QWidget *>(swatch), static_cast<QWidget *>(behind)}) {
            QAccessibleEvent focus(focused, QAccessible::Focus);
            handler(&focus);
        }
        QCOMPARE(accessibilityEvents().size(), 2);
        QCOMPARE(accessibilityEvents()[0].object, swatch);
        QCOMPARE(accessibilityEvents()[1].object, &menu);
        QAccessibleInterface *menuInterface = QAccessible::queryAccessibleInterface(&menu);
        QCOMPARE(menuInterface->child(0)->object(), swatch);
        QCOMPARE(menuInterface->indexOfChild(QAccessible::queryAccessibleInterface(swatch)), 0);
        menu.close();
    }

    void pageStackIsNoPane()
    {
        QTabWidget tabs;
        tabs.addTab(new QWidget, QStringLiteral("one"));
        auto *stack = tabs.findChild<QStackedWidget *>();
        QVERIFY(stack);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(stack);
        QCOMPARE(iface->role(), QAccessible::Client);
        QCOMPARE(iface->childCount(), 1);
    }

    // News is told every time, the same news twice included, without a change of the focus.
    void newsIsToldEveryTime()
    {
        QWidget window;
        auto *carrier = new QLineEdit(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        carrier->setFocus();
        accessibilityEvents().clear();
        for (const char *news : {"답 3", "답 3", "답 1, 식 오류"})
            announceNews(carrier, QString::fromUtf8(news));
        QCOMPARE(testsupport::newsTold(), (QStringList {"답 3", "답 3", "답 1, 식 오류"}));
        QCOMPARE(QApplication::focusWidget(), carrier);
    }
};

QTEST_MAIN(AccessibilityFixesTest)
#include "accessibilityfixes_test.moc"
