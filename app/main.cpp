// brisel: the calculator's main window.

#include "calculator/widgets/tcalc.h"
#include "converter/widgets/converterpages.h"
#include "graph/widgets/tgp.h"
#include "ports/widgets/application.h"

#include <QIcon>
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
    BriselApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/brisel.svg")));
    const char separator = localeDecimalSeparator();
    TCalc calc(separator);
    calc.setConverterPage(new ConverterPages(nullptr, ConverterServices {separator}));

    // The graph window belongs to the application, not to the main window, so the two stand
    // side by side; it is made on the first press of the graph button and lives until exit.
    std::unique_ptr<TGp> graph;
    calc.setGraphWindowFactory([&graph, separator]() -> QWidget * {
        graph = std::make_unique<TGp>(nullptr, separator);
        return graph.get();
    });

    calc.show();
    return app.exec();
}
