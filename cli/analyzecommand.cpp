// brisel-cli analyze: the points of interest of functions, as the graph window marks them.

#include "cli/argumentparser.h"
#include "cli/commands.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/pointsofinterest.h"
#include "runtime/numformat.h"

#include <optional>
#include <string>

namespace {

// Shown by ArgumentParser for --help and after every bad argument; the line format it describes is
// the one printPoint writes.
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
      "of each function and of each pair: of more, those nearest the middle of the x range,\n"
      "and a note on standard error says that the list is cut. Where a function turns\n"
      "faster than the search can follow (sin(1/x) near 0, noise), a note says where points\n"
      "may be missing.\n"
      "\n"
      "  --x MIN MAX    x range (default -10 10); a minimum not below the maximum becomes\n"
      "                 maximum - 1\n"
      "  --y MIN MAX    y range (default -10 10), corrected the same way\n"
      "\n"
      "Exit status: 0 success (also when there are no points, and with notes), 1 an error\n"
      "(printed on standard error): a function without a value anywhere in the x range\n"
      "(\"error: MESSAGE\", its points left out), a range that stays empty, or standard\n"
      "output that cannot be written; 2 bad arguments, a range value that is no number among\n"
      "them.\n"
      "\n"
      "Example: brisel-cli analyze 'sin(x)' 'cos(x)' --x 0 6.3\n";

// Given to ArgumentParser and reportNoValue, which put its name in front of their messages on
// standard error.
const FunctionCommand analyze {"analyze", analyzeUsage};

void printPoint(const PointOfInterest &point)
{
    // Function numbers are zero-based in the search and shown from 1, so function 0 meeting
    // function 1 prints "1,2".
    std::string functions = std::to_string(point.function + 1);
    // A negative otherFunction marks a point of a single function; only an intersection carries a
    // second number.
    if (point.otherFunction >= 0)
        functions += "," + std::to_string(point.otherFunction + 1);
    printOut("%s\t%s\t%s\t%s\n", pointKindName(point.kind), rt::formatGeneral(point.x).c_str(),
        rt::formatGeneral(point.y).c_str(), functions.c_str());
}

// The functions of a cut list or a note, quoted: "'sin(x)'" or "'f' and 'g'".
std::string quotedFunctions(const std::vector<std::string> &functions, int function, int other)
{
    // function and other are zero-based positions in functions, and each text passes through
    // printable before it is quoted.
    std::string text = "'" + printable(functions[static_cast<std::size_t>(function)]) + "'";
    if (other >= 0)
        text += " and '" + printable(functions[static_cast<std::size_t>(other)]) + "'";
    return text;
}

// The notes of what the points lack, on standard error; true when a function had no value.
bool reportShortfall(const SearchShortfall &shortfall, const std::vector<std::string> &functions,
    const PlotRanges &ranges)
{
    // Flushes the printed points first, so they come before the notes when both streams go to the
    // same place.
    flushOut();
    for (const SearchShortfall::NoValue &none : shortfall.noValues)
        reportNoValue(analyze, functions[static_cast<std::size_t>(none.function)], none.failure);
    // The middle of the x range, where cut lists keep their points: for --x 0 6.3 it is 0 + 6.3 /
    // 2 = 3.15.
    const std::string middle = rt::formatGeneral(ranges.XMin + (ranges.XMax - ranges.XMin) / 2);
    for (const SearchShortfall::CutList &cut : shortfall.cutLists) {
        // A cut with otherFunction >= 0 is a pair's intersections; otherwise it is one function's
        // points. Either way the limit shown is maxPointsPerFunction.
        std::fprintf(stderr,
            "brisel-cli analyze: note: the %s of %s are cut at %zu, those nearest x = %s kept\n",
            cut.otherFunction >= 0 ? "intersections" : "points",
            quotedFunctions(functions, cut.function, cut.otherFunction).c_str(),
            maxPointsPerFunction, middle.c_str());
    }
    for (const SearchShortfall::Unresolved &span : shortfall.unresolved) {
        // An unresolved span belongs to one function, so -1 is passed to leave out a second name.
        std::fprintf(stderr,
            "brisel-cli analyze: note: %s turns faster than the search can follow between x = "
            "%s and %s; points there may be missing\n",
            quotedFunctions(functions, span.function, -1).c_str(),
            rt::formatGeneral(span.from).c_str(), rt::formatGeneral(span.to).c_str());
    }
    // Cut lists and unresolved spans only add notes; only a function with no value anywhere makes
    // the status 1.
    return shortfall.noValues.empty();
}

} // namespace

int runAnalyze(const CliArgs &args)
{
    std::vector<std::string> functions;
    PlotRanges ranges;
    ArgumentParser arguments(analyze);
    arguments.functions(functions);
    // Both declarations must come before parse, which writes into functions and ranges. Any status
    // it returns (0 after --help, 1 or 2) ends the command there.
    arguments.ranges(ranges, RangeAxes::XY);
    if (const std::optional<int> status = arguments.parse(args))
        return *status;

    TExprCalc calc;
    SearchShortfall shortfall;
    // findPointsOfInterest fills shortfall in the same call, so all the points are printed before
    // any note.
    for (const PointOfInterest &point : findPointsOfInterest(functions, ranges, calc, &shortfall))
        printPoint(point);
    return reportShortfall(shortfall, functions, ranges) ? 0 : 1;
}
