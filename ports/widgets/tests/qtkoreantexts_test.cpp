// Qt's own texts in Korean, and the message boxes that keep their own button words beside them.

#include "ports/widgets/qtkoreantexts.h"
#include "ports/widgets/qtmessagebox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Once a box is open, notes its buttons' texts and presses the last one.
void answerBox(QStringList &buttons)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &buttons] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->stop();
        poll->deleteLater();
        const QList<QAbstractButton *> found = box->buttons();
        for (QAbstractButton *button : found)
            buttons << button->text();
        buttons.sort();
        found.last()->click();
    });
    poll->start(10);
}

} // namespace

class QtKoreanTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtKoreanTexts(*QApplication::instance())); }

    // A field's context menu speaks Korean, whatever the locale the test runs in.
    void contextMenusAreKorean()
    {
        QLineEdit edit;
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction *action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        QVERIFY(!texts.isEmpty());
        for (const QString &text : texts) {
            const bool hangul = std::any_of(text.begin(), text.end(),
                [](QChar c) { return c.unicode() >= 0xAC00 && c.unicode() <= 0xD7A3; });
            QVERIFY2(hangul, qPrintable(text));
        }
    }

    // The program's own boxes keep the buttons they are made with.
    void boxesKeepTheirButtonWords()
    {
        QtMessageBox box;
        QStringList buttons;
        answerBox(buttons);
        box.ask(
            {"Message", "Delete All items ..", MessageIcon::Information, MessageButtons::OkCancel});
        QCOMPARE(buttons, (QStringList {QStringLiteral("Cancel"), QStringLiteral("OK")}));

        buttons.clear();
        answerBox(buttons);
        box.ask({"Confirm", "Invalid Number.", MessageIcon::Question, MessageButtons::YesNo});
        QCOMPARE(buttons, (QStringList {QStringLiteral("No"), QStringLiteral("Yes")}));
    }
};

QTEST_MAIN(QtKoreanTextsTest)
#include "qtkoreantexts_test.moc"
