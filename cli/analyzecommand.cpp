// brisel-cli analyze: the points of interest of functions, as the graph window marks them.

#include "cli/commands.h"
#include "cli/functionarguments.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/pointsofinterest.h"
#include "runtime/numformat.h"

#include <optional>
#include <string>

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

const FunctionCommand analyze {"analyze", analyzeUsage, true, false};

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
    FunctionArguments arguments;
    if (const std::optional<int> status = parseFunctionArguments(args, analyze, arguments))
        return *status;
    int status = 0;
    const std::optional<PlotRanges> ranges = readRanges(analyze, arguments.ranges, status);
    if (!ranges)
        return status;
    TExprCalc calc;
    for (const PointOfInterest &point : findPointsOfInterest(arguments.functions, *ranges, calc))
        printPoint(point);
    return 0;
}
