#pragma once

// Windows colour values as Qt colours. System colours resolve the way the plot resolves them,
// so a swatch shows what a curve is drawn in.

#include "graph/wincolor.h"

#include <QColor>

QColor winColorToQColor(WinColor color);
WinColor qColorToWinColor(const QColor &color);
