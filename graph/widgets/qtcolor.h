#pragma once

// Windows colour values as Qt colours, and in words. System colours resolve the way the plot
// resolves them, so a swatch shows what a curve is drawn in.

#include "graph/plot/wincolor.h"

#include <QColor>
#include <QString>

#include <string_view>

QColor winColorToQColor(WinColor color);
WinColor qColorToWinColor(const QColor &color);
// The colour in words, for a screen reader: "빨강 0, 초록 255, 파랑 0".
QString colorWords(WinColor color);
// The same for a colour text of the function list (integer reading); a text that is no integer
// is told as it stands.
QString colorTextWords(std::string_view text);
