// brisel: the calculator's main window.

#include "calculator/application.h"
#include "calculator/tcalc.h"

#include <QIcon>
#include <QLocale>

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
    TCalc calc(localeDecimalSeparator());
    calc.show();
    return app.exec();
}
