// Errors raised by real key presses and mouse clicks in the graph window reach the error box once
// each and leave nothing behind. Qt does not carry exceptions through its event dispatch: an
// error that unwinds through it skips Qt's clean-ups, which the sanitizer build
// (BRISEL_SANITIZE=address,undefined) reports as leaks when this program ends.

#include "graph/widgets/actedit.h"
#include "graph/widgets/graphwindow.h"
#include "graph/widgets/plotimage.h"
#include "ports/widgets/application.h"
#include "testing/controls.h"
#include "testing/scripteddialogs.h"
#include "testing/tempfolder.h"

#include <QTest>
#include <QTreeView>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Repeats = 20;

// What the application's error box was asked to show.
std::vector<std::string> shownErrors;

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
        QCOMPARE(shownErrors.size(), std::size_t(Repeats));
        QCOMPARE(QString::fromStdString(shownErrors.front()), QLatin1String(message));
        QCOMPARE(QString::fromStdString(shownErrors.back()), QLatin1String(message));
    }

private slots:
    void init()
    {
        shownErrors.clear();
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
        for (int i = 0; i < Repeats; ++i)
            QTest::keyClick(re2, Qt::Key_Return);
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
        for (int i = 0; i < Repeats; ++i)
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, row);
        expectShown("'abc' is not a valid integer value.");
    }

    void doubleClickOnThePlotWhenAPointCannotBeRounded()
    {
        child<ActEdit>("Fed")->setText(QStringLiteral("x^10"));
        for (int i = 0; i < Repeats; ++i)
            QTest::mouseDClick(child<PlotImage>("Im"), Qt::LeftButton);
        expectShown("Invalid floating point operation.");
    }
};

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    ErrorBoundaryTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "errorboundary_test.moc"
