/*
 * Builds QFonts from ordered family lists, so Qt uses the first family that is installed, with
 * sizes in pixels rather than points.
 */
#include "calculator/fonts.h"

#include <QStringList>

namespace {

QFont font(const QStringList &families, int pixelSize, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

namespace fonts {

QFont msSansSerif(int pixelSize, bool bold)
{
    return font({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")},
        pixelSize, bold);
}

QFont gulim(int pixelSize, bool bold)
{
    // The Hangul name comes first, then the Latin name of the same font, then the Nanum fonts.
    return font({QStringLiteral("굴림"), QStringLiteral("Gulim"), QStringLiteral("NanumGothic"),
                    QStringLiteral("NanumBarunGothic")},
        pixelSize, bold);
}

} // namespace fonts
