// brisel-cli table: the table of values of functions, as the graph window shows it.

#include "cli/argumentparser.h"
#include "cli/commands.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/valuetable.h"
#include "graph/analysis/valuetabletext.h"
#include "runtime/numformat.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The help text for the table command. Its 21 default rows and 10000-row cap are tied to the
// constants by the static_assert below.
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
      "error): a function whose every cell shows an error (\"error: MESSAGE\"; the rows are\n"
      "printed), or standard output that cannot be written; 2 bad arguments, a range value or\n"
      "step that is no number or a step that gives no sound table among them.\n"
      "\n"
      "Example: brisel-cli table 'x^2' 'sqrt(x)' --x -2 2 --step 0.5\n";

static_assert(defaultTableRows == 21 && maxTableRows == 10000, "tableUsage names them");

const FunctionCommand table {"table", tableUsage};

void printRow(Extended x, const std::vector<TableCell> &cells)
{
    // The x, and each value through cellText, are written in the general number format, so that
    // -10 prints as "-10".
    std::string line = rt::formatGeneral(x);
    for (const TableCell &cell : cells) {
        line += '\t';
        // A cell without a value shows "error: " and its message, as the usage promises.
        line += cell.value ? cellText(cell) : "error: " + cell.error;
    }
    line += '\n';
    writeOut(line);
}

// Reports each function whose every cell shows an error; true when there is none.
bool reportFunctionsWithoutValues(const ValueTable &values)
{
    bool ok = true;
    // The !xs.empty() test guards cells.front() below: with no rows, every function would count as
    // valueless and front() would read an empty vector.
    for (std::size_t f = 0; f < values.functions.size() && !values.xs.empty(); ++f) {
        const auto valued
            = [f](const std::vector<TableCell> &row) { return row[f].value.has_value(); };
        // This scans column f across all rows. For 'sin(x', rows 0 and 1 both fail, so it is
        // reported.
        if (std::none_of(values.cells.begin(), values.cells.end(), valued)) {
            // The first row's error stands for the whole column.
            reportNoValue(table, values.functions[f], values.cells.front()[f].error);
            ok = false;
        }
    }
    return ok;
}

} // namespace

int runTable(const CliArgs &args)
{
    std::vector<std::string> functions;
    PlotRanges ranges;
    std::optional<Extended> step;
    ArgumentParser arguments(table);
    arguments.functions(functions);
    arguments.ranges(ranges, RangeAxes::X);
    arguments.number("--step", step);
    if (const std::optional<int> status = arguments.parse(args))
        return *status;

    TExprCalc calc;
    ValueTable values;
    try {
        // Without --step, the default step is a twentieth of the range: 1 for -10 to 10, giving
        // the rows -10, -9, ..., 10.
        values = tabulate(functions, ranges.XMin, ranges.XMax,
            step.value_or(defaultTableStep(ranges.XMin, ranges.XMax)), calc);
    } catch (const ETableStepError &e) {
        // A step that tabulate refuses (not above 0, or more than 10000 rows) counts as an
        // argument error, with status 2.
        return arguments.bad(e.what());
    }
    // Every row is printed before any column is reported, so a column without values still shows
    // its error cells on standard output.
    for (std::size_t row = 0; row < values.xs.size(); ++row)
        printRow(values.xs[row], values.cells[row]);
    // Status 1 only when some function has no value in any row; scattered error cells still give
    // 0.
    return reportFunctionsWithoutValues(values) ? 0 : 1;
}
