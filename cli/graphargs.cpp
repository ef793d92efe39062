/*
 * Collects the arguments shared by the graph commands and turns their range texts into numbers.
 * Each command's loop hands one argument at a time to takeGraphArgument, which advances i past the
 * values it consumes. missingFunction is checked once the loop ends. orderedRanges then converts x
 * before y and stops at the first range that fails.
 */
#include "cli/graphargs.h"

#include "runtime/errors.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <cmath>
#include <utility>

namespace {

// One range, or nullopt with the reason in problem.
std::optional<std::pair<Extended, Extended>> orderedRange(
    const std::string &minText, const std::string &maxText, std::string &problem)
{
    const std::optional<Extended> min = rt::tryStrToFloat(minText);
    const std::optional<Extended> max = rt::tryStrToFloat(maxText);
    if (!min || !max) {
        // When both texts are bad, the message names minText.
        problem = EConvertError::invalidFloat(min ? maxText : minText).what();
        return std::nullopt;
    }
    // A minimum not below its maximum is replaced by max - 1, formatted and read back as the field
    // would show it: --x 5 3 becomes the range 2 to 3.
    const std::optional<Extended> ordered
        = *max <= *min ? rt::tryStrToFloat(rt::formatGeneral(*max - 1)) : min;
    // The read-back value can equal max (1E20 - 1 reads as 1E20), and a width that overflows to
    // infinity is rejected too.
    if (!ordered || !(*ordered < *max) || !std::isfinite(*max - *ordered)) {
        problem = "the range " + minText + " to " + maxText + " is too narrow or too wide";
        return std::nullopt;
    }
    return std::pair {*ordered, *max};
}

} // namespace

std::optional<std::string> takeGraphArgument(const CliArgs &args, std::size_t &i, GraphArgs &out)
{
    const std::string &a = args[i];
    // This is the number of arguments after args[i], so --x and --y need 2 and -o needs 1.
    const std::size_t left = args.size() - i - 1;
    if (a == "--x" && left >= 2) {
        out.xMin = args[++i];
        out.xMax = args[++i];
    } else if (a == "--y" && left >= 2) {
        out.yMin = args[++i];
        out.yMax = args[++i];
    } else if (a == "-o" && left >= 1) {
        out.output = args[++i];
        // The empty name has already been consumed, so i stays past it.
        if (out.output->empty())
            return "-o needs a file name";
    } else if (a.rfind("--", 0) == 0 || a == "-o") {
        return "unknown option or missing value: '" + a + "'";
    } else if (!out.haveFunction) {
        out.function = a;
        out.haveFunction = true;
    } else {
        return "unexpected argument '" + a + "'";
    }
    return std::nullopt;
}

std::optional<std::string> missingFunction(const GraphArgs &args)
{
    // A function of blanks only counts as missing.
    if (!args.haveFunction || rt::trim(args.function).empty())
        return "no function given";
    return std::nullopt;
}

std::optional<PlotRanges> orderedRanges(const GraphArgs &args, std::string &problem)
{
    const auto x = orderedRange(args.xMin, args.xMax, problem);
    if (!x)
        return std::nullopt;
    const auto y = orderedRange(args.yMin, args.yMax, problem);
    if (!y)
        return std::nullopt;
    return PlotRanges {x->first, x->second, y->first, y->second};
}
