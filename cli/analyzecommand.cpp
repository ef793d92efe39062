// brisel-cli analyze: the points of interest of functions, as the graph window marks them.

#include "cli/commands.h"
#include "cli/rangeoptions.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/pointsofinterest.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const char analyzeUsage[]
    = "usage: brisel-cli analyze FUNCTION [FUNCTION ...] [--x MIN MAX] [--y MIN MAX]\n"
      "\n"
      "Finds the points of interest of y = FUNCTION(x) over the x range, as the graph window\n"
      "marks them: where a function crosses or touches the x axis, its value at x = 0, its\n"
      "local maxima and minima, and where two functions meet. Prints one point a line,\n"
      "sorted by x:\n"
      "\n"
      "  KIND<TAB>X<TAB>Y<TAB>FUNCTIONS\n"
      "\n"
      "KIND is x-intercept, y-intercept, maximum, minimum or intersection; X and Y are in the\n"
      "general number format; FUNCTIONS are the numbers of the functions, from 1 (\"2\", or\n"
      "\"1,2\" for an intersection). Only points inside both ranges are printed, at most 100\n"
      "of each function and of each pair.\n"
      "\n"
      "  --x MIN MAX    x range (default -10 10); a minimum not below the maximum becomes\n"
      "                 maximum - 1\n"
      "  --y MIN MAX    y range (default -10 10), corrected the same way\n"
      "\n"
      "Exit status: 0 success (also when there are no points), 1 an error (printed on\n"
      "standard error), also when standard output cannot be written; 2 bad arguments, a range\n"
      "value that is no number among them.\n"
      "\n"
      "Example: brisel-cli analyze 'sin(x)' 'cos(x)' --x 0 6.3\n";

struct AnalyzeOptions
{
    std::vector<std::string> functions;
    RangeTexts ranges;
};

int badArguments(const std::string &message)
{
    std::fprintf(stderr, "brisel-cli analyze: %s\n\n%s", message.c_str(), analyzeUsage);
    return 2;
}

std::optional<int> parseArguments(const CliArgs &args, AnalyzeOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            writeOut(analyzeUsage);
            return 0;
        } else if (takeRangeOption(args, i, options.ranges)) {
            continue;
        } else if (a.rfind("--", 0) == 0) {
            return badArguments("unknown option or missing value: '" + a + "'");
        } else if (rt::trim(a).empty()) {
            return badArguments("empty function");
        } else {
            options.functions.push_back(a);
        }
    }
    if (options.functions.empty())
        return badArguments("no function given");
    return std::nullopt;
}

void printPoint(const PointOfInterest &point)
{
    std::string functions = std::to_string(point.function + 1);
    if (point.otherFunction >= 0)
        functions += "," + std::to_string(point.otherFunction + 1);
    printOut("%s\t%s\t%s\t%s\n", pointKindName(point.kind), rt::formatGeneral(point.x).c_str(),
        rt::formatGeneral(point.y).c_str(), functions.c_str());
}

} // namespace

int runAnalyze(const CliArgs &args)
{
    AnalyzeOptions options;
    if (const std::optional<int> status = parseArguments(args, options))
        return *status;
    PlotRanges ranges;
    try {
        ranges = orderedRanges(options.ranges);
    } catch (const EConvertError &e) {
        return badArguments(e.what());
    } catch (const BriselError &e) {
        std::fprintf(stderr, "%s\n", errorBoxText(e.what()).c_str());
        return 1;
    }
    TExprCalc calc;
    for (const PointOfInterest &point : findPointsOfInterest(options.functions, ranges, calc))
        printPoint(point);
    return 0;
}
