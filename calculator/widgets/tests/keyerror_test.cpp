// Errors raised by clicks on the keypad reach the error box once each and leave nothing behind.
// Qt does not carry exceptions through its event dispatch: an error that unwinds through it
// skips Qt's clean-ups, which the sanitizer build (BRISEL_SANITIZE=address,undefined) reports
// as leaks when this program ends.

#include "calculator/widgets/calculatorwindow.h"
#include "calculator/widgets/sheetedit.h"
#include "ports/widgets/application.h"
#include "testing/controls.h"

#include <QPushButton>
#include <QTest>

namespace {

std::vector<std::string> shownErrors;

} // namespace

class KeyErrorTest : public QObject
{
    Q_OBJECT

private slots:
    void overflowOnEveryEnterClickIsReportedAndCleanedUp();
};

void KeyErrorTest::overflowOnEveryEnterClickIsReportedAndCleanedUp()
{
    CalculatorWindow calc;
    calc.show();
    QVERIFY(QTest::qWaitForWindowActive(&calc));
    auto *memo = testsupport::control<SheetEdit>(&calc, "Memo1");
    memo->setFocus();
    QTest::keyClicks(memo, "1e4933");
    auto *enter = testsupport::control<QPushButton>(&calc, "ActiveBitBtn37");
    for (int i = 0; i < 20; ++i) {
        QTest::mouseClick(enter, Qt::LeftButton);
        testsupport::showWaitingErrors();
    }
    QCOMPARE(shownErrors.size(), std::size_t(20));
    QCOMPARE(shownErrors.back(), std::string("Floating point overflow."));
    QCOMPARE(memo->toPlainText(), QStringLiteral("1e4933")); // the sheet as it was
}

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    KeyErrorTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "keyerror_test.moc"
