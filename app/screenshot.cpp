// brisel-screenshot OUT.png: the main window on its converter page after a click on the " m³"
// button of the volume sub-page, saved as a picture for the documentation.
// Run it with QT_QPA_PLATFORM=offscreen.

#include "calculator/widgets/calculatorwindow.h"
#include "converter/widgets/converterpages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTabWidget>

#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: brisel-screenshot OUT.png\n", stderr);
        return 2;
    }
    CalculatorWindow calc;
    calc.setConverterPageFactory([] { return std::make_unique<ConverterPages>(); });
    calc.show();
    calc.findChild<QTabWidget *>(QStringLiteral("PageControl1"))->setCurrentIndex(1);
    auto *pages = static_cast<ConverterPages *>(calc.converterPage());
    pages->setCurrentIndex(ConverterPages::VolumePage);
    calc.findChild<QAbstractButton *>(QStringLiteral("btnVol4"))->click();
    QApplication::processEvents();
    return calc.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
