#include "cli/rangeoptions.h"

#include "runtime/numread.h"

#include <cctype>

namespace {

Extended orderedMinimum(const std::string &minimum, Extended maximum, const char *axis)
{
    Extended value = rt::strToFloat(minimum);
    if (const auto corrected = correctedMinimumText(value, maximum, '.'))
        value = rt::strToFloat(*corrected);
    if (!(value < maximum))
        throw ERangeError(std::string("The ") + axis + " range is too narrow");
    return value;
}

} // namespace

bool valuesFollow(const CliArgs &args, std::size_t i, std::size_t count)
{
    if (args.size() - i - 1 < count)
        return false;
    for (std::size_t k = i + 1; k <= i + count; ++k) {
        const std::string &a = args[k];
        const bool option = a == "-o" || a == "-h"
            || (a.size() > 2 && a[0] == '-' && a[1] == '-'
                && std::isalpha(static_cast<unsigned char>(a[2])));
        if (option)
            return false;
    }
    return true;
}

bool takeRangeOption(const CliArgs &args, std::size_t &i, RangeTexts &ranges)
{
    const std::string &option = args[i];
    if ((option != "--x" && option != "--y") || !valuesFollow(args, i, 2))
        return false;
    std::string &minimum = option == "--x" ? ranges.xMin : ranges.yMin;
    std::string &maximum = option == "--x" ? ranges.xMax : ranges.yMax;
    minimum = args[++i];
    maximum = args[++i];
    return true;
}

PlotRanges orderedRanges(const RangeTexts &texts)
{
    PlotRanges ranges;
    ranges.XMax = rt::strToFloat(texts.xMax);
    ranges.XMin = orderedMinimum(texts.xMin, ranges.XMax, "x");
    ranges.YMax = rt::strToFloat(texts.yMax);
    ranges.YMin = orderedMinimum(texts.yMin, ranges.YMax, "y");
    return ranges;
}
