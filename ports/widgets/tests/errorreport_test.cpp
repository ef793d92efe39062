// An error met inside a handler that runs under Qt's own work (a resize, a paint, a showing, a
// change of focus, a timer while a mouse button is held) opens no box there: the box opens once
// the event has returned and the loop is back at its top level, with the same text, and the
// program goes on. The application records which events were under way when the box was asked.

#include "ports/widgets/application.h"
#include "runtime/errors.h"
#include "testing/tracingapplication.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace {

// What the error box was asked to show, and the events under way when it was.
struct Asked
{
    std::string text;
    std::vector<QEvent::Type> underWay;
};

std::vector<Asked> asked;

class TracingErrorBox : public MessageBox
{
public:
    MessageAnswer ask(const Message &message) override
    {
        asked.push_back({message.text, testsupport::TracingApplication::underWay()});
        return MessageAnswer::Ok;
    }
};

// A widget whose handler of one kind of event fails once, as a drawing fails when it cannot
// round a pixel: with EInvalidOp, out of the handler (notify catches it).
class FailingWidget : public QLineEdit
{
public:
    QEvent::Type failIn = QEvent::None;
    int failures = 0;

protected:
    bool event(QEvent *event) override
    {
        const bool handled = QLineEdit::event(event);
        if (event->type() == failIn) {
            failIn = QEvent::None;
            ++failures;
            throw EInvalidOp();
        }
        return handled;
    }
};

} // namespace

class ErrorReportTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;
    FailingWidget *failing = nullptr;
    QLineEdit *other = nullptr;

    // The handler failed once; the box showed the error once, with nothing under way but the
    // loop's own call that shows it, and the program goes on: the widget still takes keys.
    void expectShownAfterwards()
    {
        QTRY_COMPARE(failing->failures, 1);
        QTRY_COMPARE(asked.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(asked.front().text),
            QStringLiteral("Invalid floating point operation."));
        QCOMPARE(asked.front().underWay, std::vector<QEvent::Type> {QEvent::MetaCall});
        failing->setFocus();
        QTest::keyClicks(failing, QStringLiteral("ok"));
        QVERIFY(failing->text().endsWith(QStringLiteral("ok")));
    }

private slots:
    void init()
    {
        asked.clear();
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        failing = new FailingWidget;
        other = new QLineEdit;
        layout->addWidget(failing);
        layout->addWidget(other);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QVERIFY(asked.empty());
    }

    void cleanup() { window.reset(); }

    void resizeOfAWindowAndItsLayout()
    {
        failing->failIn = QEvent::Resize;
        window->resize(window->width() + 50, window->height() + 40);
        expectShownAfterwards();
    }

    void paint()
    {
        failing->failIn = QEvent::Paint;
        failing->repaint();
        expectShownAfterwards();
    }

    void showing()
    {
        failing->hide();
        failing->failIn = QEvent::Show;
        failing->show();
        expectShownAfterwards();
    }

    void focusChange()
    {
        other->setFocus();
        failing->failIn = QEvent::FocusIn;
        failing->setFocus();
        expectShownAfterwards();
    }

    // A timer that fails while the left button is held down, as during a drag of the picture.
    void timerDuringAGesture()
    {
        QTest::mousePress(failing, Qt::LeftButton);
        failing->failIn = QEvent::Timer;
        const int timer = failing->startTimer(0);
        QTRY_COMPARE(failing->failures, 1);
        failing->killTimer(timer);
        QTest::mouseRelease(failing, Qt::LeftButton);
        expectShownAfterwards();
    }

    // Reports that wait together show once each, in order; a direct report, made outside any
    // event, shows at once.
    void waitingReportsShowOnceEachInOrder()
    {
        for (int i = 0; i < 3; ++i) {
            failing->failIn = QEvent::Paint;
            failing->repaint();
        }
        QCOMPARE(failing->failures, 3);
        QMetaObject::invokeMethod(
            qApp, [] { guarded([] { throw EOverflow(); }); }, Qt::QueuedConnection);
        QVERIFY(asked.empty());
        QTRY_COMPARE(asked.size(), std::size_t(2));
        QCOMPARE(asked[0].text, std::string("Invalid floating point operation."));
        QCOMPARE(asked[1].text, std::string("Floating point overflow."));

        reportError(EOverflow());
        QCOMPARE(asked.size(), std::size_t(3));
        QVERIFY(asked.back().underWay.empty());
    }
};

int main(int argc, char **argv)
{
    testsupport::TracingApplication app(argc, argv);
    app.setErrorBox(std::make_unique<TracingErrorBox>());
    ErrorReportTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "errorreport_test.moc"
