#include "ports/widgets/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// The first of families that is installed, else the last. Qt's own matching would let
// fontconfig substitute its default font for the first name instead of trying the next.
QString firstInstalled(const QStringList &families)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : families) {
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    }
    return families.back();
}

QFont font(const QString &family, int pixelSize, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

namespace fonts {

QFont msSansSerif(int pixelSize, bool bold)
{
    static const QString family = firstInstalled({QStringLiteral("MS Sans Serif"),
        QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
        QStringLiteral("Arial"), QStringLiteral("Nimbus Sans"),
        QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
    return font(family, pixelSize, bold);
}

QFont gulim(int pixelSize, bool bold)
{
    static const QString family = firstInstalled({QStringLiteral("굴림"), QStringLiteral("Gulim"),
        QStringLiteral("NanumGothic"), QStringLiteral("NanumBarunGothic")});
    return font(family, pixelSize, bold);
}

QFont courierNew(int pixelSize, bool bold)
{
    static const QString family
        = firstInstalled({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
            QStringLiteral("Nimbus Mono PS"), QStringLiteral("DejaVu Sans Mono")});
    QFont f = font(family, pixelSize, bold);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

} // namespace fonts
