// brisel-iconrender SVG OUT_DIR NAME SIZE...: renders SVG as OUT_DIR/SIZExSIZE/NAME.png for
// every SIZE, the icon theme's layout. Runs at build time, without a display.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fputs("usage: brisel-iconrender SVG OUT_DIR NAME SIZE...\n", stderr);
        return 2;
    }
    // The icon's text needs fonts, and fonts need a GUI application; no screen is wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "brisel-iconrender: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "brisel-iconrender: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        svg.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1x%1").arg(size);
        if (!out.mkpath(folder)
            || !image.save(
                out.filePath(folder + QLatin1Char('/') + name + QLatin1String(".png")))) {
            std::fprintf(stderr, "brisel-iconrender: cannot write %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
