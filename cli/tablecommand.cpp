// brisel-cli table: the table of values of functions, as the graph window shows it.

#include "cli/commands.h"
#include "cli/rangeoptions.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/valuetable.h"
#include "graph/analysis/valuetabletext.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const char tableUsage[]
    = "usage: brisel-cli table FUNCTION [FUNCTION ...] [--x MIN MAX] [--step S]\n"
      "\n"
      "Prints the table of values of y = FUNCTION(x), as the graph window shows it: one line\n"
      "per x, without a header,\n"
      "\n"
      "  X<TAB>Y1<TAB>Y2...\n"
      "\n"
      "for x = MIN, MIN + S, MIN + 2 S, ... up to MAX inclusive, each x computed as a product\n"
      "(not a running sum) and written in the general number format, as are the values. A\n"
      "cell whose evaluation fails shows \"error: \" and the error's message; one that sets the\n"
      "error mark (1/0, ln(0)) shows \"error: 식 오류\".\n"
      "\n"
      "  --x MIN MAX    x range (default -10 10); a minimum not below the maximum becomes\n"
      "                 maximum - 1\n"
      "  --step S       the step of x, above 0 (default: a twentieth of the range, 21 rows);\n"
      "                 at most 10000 rows\n"
      "\n"
      "Exit status: 0 success (also when cells show errors), 1 an error (printed on standard\n"
      "error), also when standard output cannot be written; 2 bad arguments, a range value or\n"
      "step that is no number or a step that gives no sound table among them.\n"
      "\n"
      "Example: brisel-cli table 'x^2' 'sqrt(x)' --x -2 2 --step 0.5\n";

static_assert(defaultTableRows == 21 && maxTableRows == 10000, "tableUsage names them");

struct TableOptions
{
    std::vector<std::string> functions;
    RangeTexts ranges;
    std::optional<std::string> step;
};

int badArguments(const std::string &message)
{
    std::fprintf(stderr, "brisel-cli table: %s\n\n%s", message.c_str(), tableUsage);
    return 2;
}

std::optional<int> parseArguments(const CliArgs &args, TableOptions &options)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a == "--help" || a == "-h") {
            writeOut(tableUsage);
            return 0;
        } else if (takeRangeOption(args, i, options.ranges)) {
            continue;
        } else if (a == "--step" && i + 1 < args.size()) {
            options.step = args[++i];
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

void printRow(Extended x, const std::vector<TableCell> &cells)
{
    std::string line = rt::formatGeneral(x);
    for (const TableCell &cell : cells) {
        line += '\t';
        line += cell.value ? cellText(cell) : "error: " + cell.error;
    }
    line += '\n';
    writeOut(line);
}

} // namespace

int runTable(const CliArgs &args)
{
    TableOptions options;
    if (const std::optional<int> status = parseArguments(args, options))
        return *status;
    PlotRanges ranges;
    Extended step = 0;
    try {
        ranges = orderedRanges(options.ranges);
        step = options.step ? rt::strToFloat(*options.step)
                            : defaultTableStep(ranges.XMin, ranges.XMax);
    } catch (const EConvertError &e) {
        return badArguments(e.what());
    } catch (const BriselError &e) {
        std::fprintf(stderr, "%s\n", errorBoxText(e.what()).c_str());
        return 1;
    }
    TExprCalc calc;
    ValueTable table;
    try {
        table = tabulate(options.functions, ranges.XMin, ranges.XMax, step, calc);
    } catch (const ETableStepError &e) {
        return badArguments(e.what());
    }
    for (std::size_t row = 0; row < table.xs.size(); ++row)
        printRow(table.xs[row], table.cells[row]);
    return 0;
}
