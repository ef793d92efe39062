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

    // The graph window, made on the first click of the graph button (see TCalc).
    calc.setGraphWindowFactory([separator]() -> std::unique_ptr<QWidget> {
        return std::make_unique<TGp>(nullptr, separator);
    });

    calc.show();
    return app.exec();
}
