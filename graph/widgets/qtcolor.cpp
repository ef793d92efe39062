/*
 * Converts between WinColor, with red in the low byte, and QColor, and puts a colour into words;
 * resolveColor's result has red in bits 16 to 23.
 */
#include "graph/widgets/qtcolor.h"

#include "ports/widgets/qttext.h"
#include "runtime/errors.h"
#include "runtime/numread.h"

QColor winColorToQColor(WinColor color)
{
    return QColor::fromRgb(QRgb(0xFF000000u | resolveColor(color)));
}

WinColor qColorToWinColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

QString colorWords(WinColor color)
{
    const std::uint32_t rgb = resolveColor(color);
    return QStringLiteral("빨강 %1, 초록 %2, 파랑 %3")
        .arg((rgb >> 16) & 0xFF)
        .arg((rgb >> 8) & 0xFF)
        .arg(rgb & 0xFF);
}

QString colorTextWords(std::string_view text)
{
    // Text that is not an integer is shown as it is.
    try {
        return colorWords(rt::strToInt(text));
    } catch (const EConvertError &) {
        return qtText(text);
    }
}
