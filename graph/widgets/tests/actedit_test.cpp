/*
 * Tests that ActEdit lower-cases both typed and assigned text, and draws its text red while
 * focused or hovered. It also checks when the field reports an Enter release, a double click and
 * the focus leaving. An Enter release is counted only after its own press in the field, and only
 * if the field kept the focus in between.
 */
#include "graph/widgets/actedit.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

// A shown window with two edits, so the focus has somewhere to go.
struct TwoEdits
{
    // The two edits are children of the window, so they are destroyed with it.
    QWidget window;
    ActEdit *edit = new ActEdit(&window);
    ActEdit *other = new ActEdit(&window);

    TwoEdits()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The window must be shown and active before focus changes and key events reach the edits.
        window.show();
    }
};

class ActEditTest : public QObject
{
    Q_OBJECT

private slots:
    void lowerCasesTypedAndAssignedText()
    {
        ActEdit edit;
        QTest::keyClicks(&edit, "X*SIN(X)+PI");
        QCOMPARE(edit.text(), QStringLiteral("x*sin(x)+pi"));
        QCOMPARE(edit.cursorPosition(), edit.text().size());
        // Only the Latin letters change; the leading spaces and the Korean text stay as they were.
        edit.setText(QStringLiteral("  ABS(X) 주석"));
        QCOMPARE(edit.text(), QStringLiteral("  abs(x) 주석"));
    }

    void redWhileFocusedOrHovered()
    {
        TwoEdits w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        ActEdit *edit = w.edit;
        ActEdit *other = w.other;
        const QColor normal = other->currentTextColor();
        QVERIFY(normal != QColor(Qt::red));

        edit->setFocus();
        // QTRY retries the comparison, because the focus change may not be delivered at once.
        QTRY_COMPARE(edit->currentTextColor(), QColor(Qt::red));
        other->setFocus();
        QTRY_COMPARE(edit->currentTextColor(), normal);

        // Sending the enter and leave events directly simulates hovering without a real pointer,
        // and the colour changes as soon as each event is sent.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(edit, &enter);
        QCOMPARE(edit->currentTextColor(), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(edit, &leave);
        QCOMPARE(edit->currentTextColor(), normal);
    }

    void reportsEnterReleaseDoubleClickAndExit()
    {
        TwoEdits w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        ActEdit *edit = w.edit;
        ActEdit *other = w.other;
        QSignalSpy enter(edit, &ActEdit::enterReleased);
        QSignalSpy doubleClicks(edit, &ActEdit::doubleClicked);
        QSignalSpy exits(edit, &ActEdit::exited);

        edit->setFocus();
        QTest::keyPress(edit, Qt::Key_Return);
        QCOMPARE(enter.count(), 0); // only the release counts
        QTest::keyRelease(edit, Qt::Key_Return);
        // The keypad Enter counts like Return and a letter counts for nothing, so there are two
        // releases.
        QTest::keyClick(edit, Qt::Key_Enter);
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(enter.count(), 2);

        QTest::mouseDClick(edit, Qt::LeftButton);
        QCOMPARE(doubleClicks.count(), 1);

        QCOMPARE(exits.count(), 0);
        // Only focus moving to the other edit emits exited.
        other->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(exits.count(), 1);
    }

    // The release of the Enter that closed a message box lands in the field behind it.
    void enterReleaseCountsOnlyAfterItsPressInTheField()
    {
        TwoEdits w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        ActEdit *edit = w.edit;
        QSignalSpy enter(edit, &ActEdit::enterReleased);
        edit->setFocus();
        QTest::keyRelease(edit, Qt::Key_Return); // pressed elsewhere
        QTest::keyPress(edit, Qt::Key_Return);
        QTest::keyRelease(edit, Qt::Key_Enter); // not the key that went down
        QCOMPARE(enter.count(), 0);
        QTest::keyRelease(edit, Qt::Key_Return);
        QTest::keyRelease(edit, Qt::Key_Return); // one release per press
        QCOMPARE(enter.count(), 1);

        QTest::keyPress(edit, Qt::Key_Return);
        // Losing the focus while the key is down forgets the press, so this release counts for
        // nothing.
        w.other->setFocus(); // the focus went away while the key was down
        edit->setFocus();
        QTest::keyRelease(edit, Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
    }
};

QTEST_MAIN(ActEditTest)
#include "actedit_test.moc"
