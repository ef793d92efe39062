// The texts the user gives the function list through the window's single-line fields: pasted
// into the function input, and typed into the caption dialog.

#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/qtdialogs.h"
#include "ports/widgets/qtkoreantexts.h"
#include "testing/controls.h"
#include "testing/scripteddialogs.h"
#include "testing/tempfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace {

// Once the caption dialog is open, answers it with answer(edit), the dialog's line edit.
void answerCaptionDialog(std::function<void(QLineEdit *)> answer)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer = std::move(answer)] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        answer(dialog->findChild<QLineEdit *>());
    });
    poll->start(10);
}

// The caption confirmed, as the test shows it.
QString confirmed(const std::optional<std::string> &caption)
{
    return caption ? QString::fromStdString(*caption) : QStringLiteral("(cancelled)");
}

} // namespace

class ListTextsTest : public QObject
{
    Q_OBJECT

private slots:
    // A TAB or line break pasted into F(x) is a space there, so the entry that Ctrl+Shift+A adds
    // is one line of the list file with its three fields.
    void pastedTabsAndLineBreaksBecomeSpaces()
    {
        testsupport::ScriptedDialogs dialogs;
        GraphWindow gp(DesktopPorts {'.', nullptr, &dialogs});
        gp.setDialogs({&dialogs, &dialogs, &dialogs, &dialogs});
        gp.show();
        QVERIFY(QTest::qWaitForWindowActive(&gp));
        auto *fed = testsupport::control<ActEdit>(&gp, "Fed");
        fed->setFocus();
        fed->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("X\t255\r\nSIN(X)"));
        QTest::keyClick(fed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(fed->text(), QStringLiteral("x 255 sin(x)"));
        QCOMPARE(fed->cursorPosition(), fed->text().size());
        QTest::keyClick(fed, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);

        const std::filesystem::path folder = testsupport::freshTempFolder("brisel-listtexts");
        dialogs.files = {(folder / "list.cal").string()};
        gp.saveList();
        QCOMPARE(testsupport::readFile(folder / "list.cal"),
            std::string("  x 255 sin(x)\t \t16777215\r\n"));
        std::filesystem::remove_all(folder);
        QVERIFY(dialogs.allAnswered());
    }

    // The dialog's limit of 255 characters holds for what is typed; a longer caption from a
    // file, confirmed as it stands, is kept whole. A pasted line break is a space there too.
    void captionDialogKeepsALongCaptionThatWasNotEdited()
    {
        QWidget window;
        window.show();
        QtCaptionInput input(&window);
        const std::string loaded = std::string(300, 'c') + " 주석";
        answerCaptionDialog([](QLineEdit *edit) { QTest::keyClick(edit, Qt::Key_Return); });
        QCOMPARE(confirmed(input.inputCaption(loaded)), QString::fromStdString(loaded));

        answerCaptionDialog([](QLineEdit *edit) {
            QTest::keyClicks(edit, QString(300, u't'));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(confirmed(input.inputCaption("주석 0")), QString(255, u't'));

        answerCaptionDialog([](QLineEdit *edit) {
            QApplication::clipboard()->setText(QStringLiteral("두 줄\n캡션"));
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(confirmed(input.inputCaption("주석 0")), QStringLiteral("두 줄 캡션"));
    }

    // With Qt's texts in Korean, the caption dialog keeps its OK and Cancel.
    void captionDialogKeepsItsButtonWords()
    {
        QVERIFY(installQtKoreanTexts(*QApplication::instance()));
        QWidget window;
        window.show();
        QtCaptionInput input(&window);
        QStringList buttons;
        answerCaptionDialog([&buttons](QLineEdit *edit) {
            for (const QPushButton *button : edit->window()->findChildren<QPushButton *>())
                buttons << button->text();
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        QCOMPARE(confirmed(input.inputCaption("주석 0")), QStringLiteral("(cancelled)"));
        buttons.sort();
        QCOMPARE(buttons, (QStringList {QStringLiteral("Cancel"), QStringLiteral("OK")}));
    }
};

QTEST_MAIN(ListTextsTest)
#include "listtexts_test.moc"
