#pragma once

// The ranges that the options --x MIN MAX and --y MIN MAX of plot, analyze, table and sound
// give: their texts as written, and the ranges read from them.

#include "graph/plot/plot.h"

#include <string>

// The range texts as given, as the graph window's fields hold them.
struct RangeTexts
{
    std::string xMin = defaultXMinText;
    std::string xMax = defaultXMaxText;
    std::string yMin = defaultYMinText;
    std::string yMax = defaultYMaxText;
};

// The ranges read from their texts ('.' as the decimal separator) and ordered as the plot's
// clearing orders its fields: a minimum not below its maximum becomes maximum - 1, written in
// the general number format and read back. Throws EConvertError for a text that is no number
// and ERangeError for a range that stays empty (1E30 to 1E30, where maximum - 1 is 1E30).
PlotRanges orderedRanges(const RangeTexts &texts);
