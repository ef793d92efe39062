#include "graph/widgets/qtcolor.h"

QColor winColorToQColor(WinColor color)
{
    return QColor::fromRgb(QRgb(0xFF000000u | resolveColor(color)));
}

WinColor qColorToWinColor(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
