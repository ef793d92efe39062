// The two windows as a screen reader and a keyboard user meet them: the main window with its
// converter pages built and the graph window have a name on every control a user operates,
// and Tab runs from the main window's page tabs through the converter's tabs and fields.

#include "calculator/widgets/calculatorwindow.h"
#include "converter/widgets/converterpages.h"
#include "graph/widgets/graphwindow.h"
#include "ports/widgets/application.h"
#include "testing/accessibility.h"
#include "testing/controls.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// What the error box showed; nothing, in every test.
std::vector<std::string> shownErrors;

// The main window as the program makes it, shown, after a visit to every page (which builds
// the converter's and the help page).
std::unique_ptr<CalculatorWindow> mainWindowWithEveryPage()
{
    auto calc = std::make_unique<CalculatorWindow>();
    calc->setConverterPageFactory([] { return std::make_unique<ConverterPages>(); });
    calc->show();
    auto *pages = testsupport::control<QTabWidget>(calc.get(), "PageControl1");
    for (int page : {2, 1, 0})
        pages->setCurrentIndex(page);
    return calc;
}

} // namespace

class WindowsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        testsupport::showWaitingErrors();
        QCOMPARE(shownErrors, std::vector<std::string>());
    }
    void mainWindowIsAFrameAndNamesEveryControl();
    void graphWindowNamesEveryControl();
    void tabRunsFromThePageTabsThroughTheConverter();
};

void WindowsTest::mainWindowIsAFrameAndNamesEveryControl()
{
    const std::unique_ptr<CalculatorWindow> calc = mainWindowWithEveryPage();
    QCOMPARE(QAccessible::queryAccessibleInterface(calc.get())->role(), QAccessible::Window);
    QCOMPARE(accessibility::unnamedControls(calc.get()), QStringList());
}

void WindowsTest::graphWindowNamesEveryControl()
{
    GraphWindow graph;
    QCOMPARE(accessibility::unnamedControls(&graph), QStringList());
}

void WindowsTest::tabRunsFromThePageTabsThroughTheConverter()
{
    const std::unique_ptr<CalculatorWindow> calc = mainWindowWithEveryPage();
    QVERIFY(QTest::qWaitForWindowActive(calc.get()));
    auto *pages = testsupport::control<QTabWidget>(calc.get(), "PageControl1");
    pages->setCurrentIndex(1);
    pages->tabBar()->setFocus();
    QTest::keyClick(calc->windowHandle(), Qt::Key_Tab);
    auto *converter = testsupport::control<QTabWidget>(calc.get(), "PageControl2");
    QCOMPARE(QApplication::focusWidget(), converter->tabBar());
    QStringList fields;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(calc->windowHandle(), Qt::Key_Tab);
        fields << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(fields,
        (QStringList {"edtLen0", "edtLen1", "edtLen2", "edtLen3", "edtLen4", "edtLen5", "edtLen6",
            "edtLen7", "edtLen8", "edtLen9"}));
    QTest::keyClick(calc->windowHandle(), Qt::Key_Tab); // back to the page tabs
    QCOMPARE(QApplication::focusWidget(), pages->tabBar());
}

int main(int argc, char **argv)
{
    BriselApplication app(argc, argv);
    app.setErrorBox(std::make_unique<testsupport::RecordingErrorBox>(shownErrors));
    WindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "windows_test.moc"
