// The yardstick of bench/startup.sh: an empty Qt 6 window, nothing else.

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Empty Qt window"));
    window.resize(269, 275);
    window.show();
    return app.exec();
}
