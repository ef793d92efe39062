// brisel: the calculator's main window.

#include "app/startup.h"
#include "calculator/widgets/calculatorwindow.h"
#include "converter/widgets/converterpages.h"
#include "graph/widgets/graphwindow.h"

#include <QLocale>

#include <memory>

namespace {

// The answer's decimal separator: the locale's when it is a comma or a full stop.
char localeDecimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point == QLatin1String(",") ? ',' : '.';
}

} // namespace

int main(int argc, char **argv)
{
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;
    const std::unique_ptr<BriselApplication> app = startApplication(argc, argv);
    const char separator = localeDecimalSeparator();
    CalculatorWindow calc(DesktopPorts {separator});

    // The converter's pages, made when their tab is first shown, and the graph window, made
    // on the first click of the graph button or Ctrl+G (see CalculatorWindow).
    calc.setConverterPageFactory([separator]() -> std::unique_ptr<QWidget> {
        return std::make_unique<ConverterPages>(DesktopPorts {separator});
    });
    // F1 in the graph window shows the main window's help at the graph window's section.
    calc.setGraphWindowFactory([separator, &calc]() -> std::unique_ptr<QWidget> {
        auto graph = std::make_unique<GraphWindow>(DesktopPorts {separator});
        QObject::connect(graph.get(), &GraphWindow::helpRequested, &calc,
            [&calc] { calc.showHelpAt(QLatin1String(CalculatorWindow::graphHelpAnchor)); });
        return graph;
    });

    calc.show();
    return app->exec();
}
