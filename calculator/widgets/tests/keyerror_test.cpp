// Errors raised by clicks on the keypad reach the error box once each and leave nothing behind.
// Qt does not carry exceptions through its event dispatch: an error that unwinds through it
// skips Qt's clean-ups, which a build with AddressSanitizer (BRISEL_SANITIZE=address) reports
// as leaks when this program ends.

#include "calculator/widgets/sheetedit.h"
#include "calculator/widgets/tcalc.h"
#include "ports/widgets/application.h"

#include <QPushButton>
#include <QTest>

namespace {

struct CountingErrorBox : MessageBox
{
    static inline QStringList shown;

    MessageAnswer ask(const Message &message) override
    {
        shown << QString::fromStdString(message.text);
        return MessageAnswer::Ok;
    }
};

} // namespace

class KeyErrorTest : public QObject
{
    Q_OBJECT

private slots:
    void overflowOnEveryEnterClickIsReportedAndCleanedUp();
};

void KeyErrorTest::overflowOnEveryEnterClickIsReportedAndCleanedUp()
{
    TCalc calc('.');
    calc.show();
    QVERIFY(QTest::qWaitForWindowActive(&calc));
    auto *memo = calc.findChild<SheetEdit *>(QStringLiteral("Memo1"));
    memo->setFocus();
    QTest::keyClicks(memo, "1e4933");
    auto *enter = calc.findChild<QPushButton *>(QStringLiteral("ActiveBitBtn37"));
    for (int i = 0; i < 20; ++i)
        QTest::mouseClick(enter, Qt::LeftButton);
    QCOMPARE(CountingErrorBox::shown.size(), 20);
    QCOMPARE(CountingErrorBox::shown.back(), QStringLiteral("Floating point overflow."));
    QCOMPARE(memo->toPlainText(), QStringLiteral("1e4933")); // the sheet as it was
}

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<CountingErrorBox>());
    KeyErrorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keyerror_test.moc"
