/*
 * Reads each axis's maximum before its minimum, because correcting the minimum needs that maximum.
 */
#include "cli/rangeoptions.h"

#include "runtime/numread.h"

namespace {

Extended orderedMinimum(const std::string &minimum, Extended maximum, const char *axis)
{
    Extended value = rt::strToFloat(minimum);
    if (const auto corrected = correctedMinimumText(value, maximum, '.'))
        value = rt::strToFloat(*corrected);
    // Written as !(value < maximum), so any value that does not compare below the maximum throws,
    // NaN included.
    if (!(value < maximum))
        throw ERangeError(std::string("The ") + axis + " range is too narrow");
    return value;
}

} // namespace

PlotRanges orderedRanges(const RangeTexts &texts)
{
    PlotRanges ranges;
    ranges.XMax = rt::strToFloat(texts.xMax);
    ranges.XMin = orderedMinimum(texts.xMin, ranges.XMax, "x");
    ranges.YMax = rt::strToFloat(texts.yMax);
    ranges.YMin = orderedMinimum(texts.yMin, ranges.YMax, "y");
    return ranges;
}
