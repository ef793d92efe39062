// brisel-iconrender [--argb] SVG OUT_DIR NAME SIZE...: renders SVG as OUT_DIR/SIZExSIZE/NAME.png
// for every SIZE, the icon theme's layout. With --argb it writes NAME.argb instead: the raw
// pixels, premultiplied ARGB32 in the machine's byte order, row after row, which the program
// embeds as its window icon and shows without an image reader. Runs at build time, without a
// display.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool writeRaw(const QImage &image, const QString &path)
{
    QFile file(path);
    const auto size = static_cast<qint64>(image.sizeInBytes());
    return file.open(QIODevice::WriteOnly)
        && file.write(reinterpret_cast<const char *>(image.constBits()), size) == size;
}

} // namespace

int main(int argc, char **argv)
{
    const bool raw = argc > 1 && std::strcmp(argv[1], "--argb") == 0;
    const int first = raw ? 2 : 1; // the SVG's argument
    if (argc < first + 4) {
        std::fputs("usage: brisel-iconrender [--argb] SVG OUT_DIR NAME SIZE...\n", stderr);
        return 2;
    }
    // The icon's text needs fonts, and fonts need a GUI application; no screen is wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer svg(QString::fromLocal8Bit(argv[first]));
    if (!svg.isValid()) {
        std::fprintf(stderr, "brisel-iconrender: cannot read %s\n", argv[first]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[first + 1]));
    const QString name = QString::fromLocal8Bit(argv[first + 2]);
    const QString suffix = raw ? QStringLiteral(".argb") : QStringLiteral(".png");
    for (int i = first + 3; i < argc; ++i) {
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
        const QString path = out.filePath(folder + QLatin1Char('/') + name + suffix);
        if (!out.mkpath(folder) || !(raw ? writeRaw(image, path) : image.save(path))) {
            std::fprintf(stderr, "brisel-iconrender: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
