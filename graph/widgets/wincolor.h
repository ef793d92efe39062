#pragma once

// Windows colour values (red in the low byte, then green, then blue) as Qt colours. System
// colours resolve the way the plot resolves them, so a swatch shows what a curve is drawn in.

#include "graph/plot.h"

#include <QColor>

QColor winColorToQColor(WinColor color);
WinColor qColorToWinColor(const QColor &color);
