// Errors raised by real key presses and mouse clicks in the graph window reach the error box once
// each and leave nothing behind. Qt does not carry exceptions through its event dispatch: an
// error that unwinds through it skips Qt's clean-ups, which the sanitizer build
// (BRISEL_SANITIZE=address,undefined) reports as leaks when this program ends. An error met while
// Qt lays out, resizes, shows or moves the focus is shown once that work is done, never inside it.

#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "ports/widgets/application.h"
#include "testing/controls.h"
#include "testing/scripteddialogs.h"
#include "testing/tempfolder.h"
#include "testing/tracingapplication.h"

#include <QSplitter>
#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Repeats = 20;

// What the application's error box was asked to show, and whether any event but the loop's own
// call that shows it was under way each time.
std::vector<std::string> shownErrors;
bool askedInsideAnEvent = false;

void noteWhereAsked()
{
    askedInsideAnEvent = askedInsideAnEvent || !testsupport::TracingApplication::atTopLevel();
}

} // namespace

class ErrorBoundaryTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<GraphWindow> gp;
    testsupport::ScriptedDialogs files;

    template<typename T>
    T *child(const char *name) const
    {
        return testsupport::control<T>(gp.get(), name);
    }

    void expectShown(const char *message)
    {
        QVERIFY(!askedInsideAnEvent);
        QCOMPARE(shownErrors.size(), std::size_t(Repeats));
        QCOMPARE(QString::fromStdString(shownErrors.front()), QLatin1String(message));
        QCOMPARE(QString::fromStdString(shownErrors.back()), QLatin1String(message));
    }

private slots:
    void init()
    {
        shownErrors.clear();
        askedInsideAnEvent = false;
        gp = std::make_unique<GraphWindow>();
        gp->setDialogs({.files = &files});
        gp->show();
        QVERIFY(QTest::qWaitForWindowActive(gp.get()));
    }

    void cleanup() { gp.reset(); }

    void enterInARangeFieldThatHoldsNoNumber()
    {
        auto *re2 = child<ActEdit>("re2");
        re2->setFocus();
        re2->setText(QStringLiteral("-"));
        for (int i = 0; i < Repeats; ++i) {
            QTest::keyClick(re2, Qt::Key_Return);
            testsupport::showWaitingErrors();
        }
        expectShown("'-' is not a valid floating point value.");
        re2->setText(QStringLiteral("10"));
    }

    void clickOnAnEntryWhoseColourIsNoInteger()
    {
        const std::filesystem::path folder = testsupport::freshTempFolder("brisel-errorboundary");
        testsupport::writeFile(folder / "list.cal", "  x\t \tabc\r\n");
        files.files = {(folder / "list.cal").string()};
        gp->loadList();
        std::filesystem::remove_all(folder);
        auto *box = child<QTreeView>("Box");
        const QPoint row = box->visualRect(box->model()->index(0, 0)).center();
        for (int i = 0; i < Repeats; ++i) {
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, row);
            testsupport::showWaitingErrors();
        }
        expectShown("'abc' is not a valid integer value.");
    }

    void doubleClickOnThePlotWhenAPointCannotBeRounded()
    {
        child<ActEdit>("Fed")->setText(QStringLiteral("x^10"));
        for (int i = 0; i < Repeats; ++i) {
            QTest::mouseDClick(child<PlotImage>("Im"), Qt::LeftButton);
            testsupport::showWaitingErrors();
        }
        expectShown("Invalid floating point operation.");
    }

    // The handlers that clear and draw while Qt lays the window out, shows it or moves the focus,
    // each failing there: x^10 cannot place its first point, "-" is no number.
    void handlersThatFailUnderQtsOwnWorkReportAfterwards_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("message");
        const QString cannotRound = QStringLiteral("Invalid floating point operation.");
        QTest::newRow("resize") << "resize" << cannotRound;
        QTest::newRow("showing") << "showing" << cannotRound;
        QTest::newRow("splitter moved") << "splitter" << cannotRound;
        QTest::newRow("focus leaving y1") << "focus"
                                          << "'-' is not a valid floating point value.";
    }

    void handlersThatFailUnderQtsOwnWorkReportAfterwards()
    {
        QFETCH(QString, handler);
        QFETCH(QString, message);
        auto *fed = child<ActEdit>("Fed");
        auto *re2 = child<ActEdit>("re2");
        fed->setText(QStringLiteral("x^10"));
        if (handler == QLatin1String("resize")) {
            gp->resize(gp->size() + QSize(60, 40));
        } else if (handler == QLatin1String("showing")) {
            gp->hide();
            gp->show();
        } else if (handler == QLatin1String("splitter")) {
            auto *splitter = child<QSplitter>("Splitter3");
            QSplitterHandle *handle = splitter->handle(1);
            QTest::mousePress(handle, Qt::LeftButton);
            QTest::mouseMove(handle, QPoint(handle->width() / 2, -30));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(handle->width() / 2, -30));
        } else {
            fed->setText(QStringLiteral("x"));
            re2->setFocus();
            re2->setText(QStringLiteral("-"));
            fed->setFocus();
        }
        QTRY_COMPARE(shownErrors.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(shownErrors.front()), message);
        QVERIFY(!askedInsideAnEvent);
        // The window goes on: a drawing that can be drawn is drawn.
        re2->setText(QStringLiteral("10"));
        fed->setText(QStringLiteral("x"));
        QTest::keyClick(re2, Qt::Key_Return);
        testsupport::showWaitingErrors();
        QCOMPARE(shownErrors.size(), std::size_t(1));
        QCOMPARE(gp->plot().record().size(), std::size_t(1));
    }
};

int main(int argc, char **argv)
{
    testsupport::TracingApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors, noteWhereAsked));
    ErrorBoundaryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "errorboundary_test.moc"
