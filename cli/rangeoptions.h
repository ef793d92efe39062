#pragma once

// The range options that plot, analyze and table share: --x MIN MAX and --y MIN MAX.

#include "cli/commands.h"
#include "graph/plot/plot.h"

#include <cstddef>
#include <string>

// The range texts as given, as the graph window's fields hold them.
struct RangeTexts
{
    std::string xMin = defaultXMinText;
    std::string xMax = defaultXMaxText;
    std::string yMin = defaultYMinText;
    std::string yMax = defaultYMaxText;
};

// Whether the option at args[i] has its `count` values behind it: as many further arguments,
// none of them an option ("-o", "-h", or "--" and a letter), so that "--seconds -o f.wav"
// misses its value instead of taking "-o". "-1" is a value.
bool valuesFollow(const CliArgs &args, std::size_t i, std::size_t count = 1);

// Takes --x or --y and its two values at args[i], leaving i at the last of them; false, with
// nothing taken, when args[i] is neither or its values are missing.
bool takeRangeOption(const CliArgs &args, std::size_t &i, RangeTexts &ranges);

// The ranges read from their texts ('.' as the decimal separator) and ordered as the plot's
// clearing orders its fields: a minimum not below its maximum becomes maximum - 1, written in
// the general number format and read back. Throws EConvertError for a text that is no number
// and ERangeError for a range that stays empty (1E30 to 1E30, where maximum - 1 is 1E30).
PlotRanges orderedRanges(const RangeTexts &texts);
