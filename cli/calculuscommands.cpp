// brisel-cli derive and integrate: a function's derivative as a text of the expression
// language, and its definite integral.

#include "cli/argumentparser.h"
#include "cli/commands.h"
#include "cli/streams.h"
#include "engine/expr.h"
#include "graph/analysis/sampler.h"
#include "graph/calculus/derivative.h"
#include "graph/calculus/integral.h"
#include "graph/plot/xassignment.h"
#include "runtime/numformat.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

// Shown by ArgumentParser for --help and after every bad argument to derive.
const char deriveUsage[]
    = "usage: brisel-cli derive FUNCTION [--at X]\n"
      "\n"
      "Prints the derivative of y = FUNCTION(x) by x as a text of the expression language, on\n"
      "one line, simplified for reading (x * sin(x) gives sin(x)+x*cos(x)); the engine\n"
      "evaluates it to the slope to within the last digits. It follows the engine's rules: a\n"
      "sign binds tighter than ^ (-x^2 is (-x)^2), arcsin, arccos and arctan give degrees,\n"
      "and every variable other than x is a constant.\n"
      "\n"
      "  --at X         print X<TAB>Y<TAB>SLOPE instead: the function and its derivative at x,\n"
      "                 evaluated as the graph window evaluates them, in the general number\n"
      "                 format; a value that fails shows \"error: \" and the error's message\n"
      "\n"
      "A function that has no derivative (random, an assignment, a ';' part, text that the\n"
      "engine leaves unread, the error mark at every x) prints why on standard error.\n"
      "\n"
      "Exit status: 0 success, 1 no derivative (or standard output cannot be written),\n"
      "2 bad arguments, an X that is no number among them.\n"
      "\n"
      "Example: brisel-cli derive 'x * sin(x)' --at 2\n";

const char integrateUsage[]
    = "usage: brisel-cli integrate FUNCTION --x A B\n"
      "\n"
      "Prints the definite integral of y = FUNCTION(x) from x = A to x = B and an estimate of\n"
      "its error, in the general number format:\n"
      "\n"
      "  VALUE<TAB>ERROR\n"
      "\n"
      "by an adaptive Gauss-Kronrod rule in extended precision, with the function evaluated\n"
      "as the engine evaluates it. An integrable singularity at an end (sqrt(x) or 1/sqrt(x)\n"
      "from 0) is allowed; A above B gives the negative of the integral from B to A.\n"
      "\n"
      "  --x A B        the interval (required)\n"
      "\n"
      "A pole (1/x across 0, tan(x) across pi/2) prints \"발산\" on standard error; a\n"
      "stretch where the function has no value (sqrt(x) over negative x) prints \"구간 안에\n"
      "값이 없는 곳이 있습니다\".\n"
      "\n"
      "Exit status: 0 success, 1 no integral (or standard output cannot be written), 2 bad\n"
      "arguments, an A or B that is no number among them.\n"
      "\n"
      "Example: brisel-cli integrate 'x * sin(x)' --x 0 2.02875783809808\n";

const FunctionCommand deriveCommand {"derive", deriveUsage};
const FunctionCommand integrateCommand {"integrate", integrateUsage};

// A second function is refused as "one function only: 'x^2'".
const char oneFunctionOnly[] = "one function only:";

// Gives the --at column text: y in the general format, or "error: " followed by failure when y is
// empty.
std::string valueText(const FunctionValue &value)
{
    return value.y ? rt::formatGeneral(*value.y) : "error: " + value.failure;
}

} // namespace

int runDerive(const CliArgs &args)
{
    std::string function;
    std::optional<Extended> at;
    ArgumentParser arguments(deriveCommand);
    // RefusedAfterCount refuses a blank first function as empty, and any second one, blank or not,
    // as one function only.
    arguments.function(function, oneFunctionOnly, BlankFunction::RefusedAfterCount);
    // Without --at, at stays nullopt and the derivative text is printed; with "--at abc", parse
    // reports the bad number and returns 2.
    arguments.number("--at", at);
    if (const std::optional<int> status = arguments.parse(args))
        return *status;

    // The derivative is built before --at is looked at, so a function without one gives status 1
    // even when --at is given.
    const calculus::DerivativeText derivative = calculus::derivativeText(function);
    if (!derivative.ok()) {
        std::fprintf(stderr, "%s\n", derivative.failure.c_str());
        return 1;
    }
    if (!at) {
        writeOut(derivative.text + '\n');
        return 0;
    }
    TExprCalc calc;
    XAssignment assignment;
    // The function and its derivative text are each evaluated with the same assignment.write(*at),
    // so both see the same x.
    const std::string y = valueText(evaluateAfter(calc, assignment.write(*at), function));
    const std::string slope
        = valueText(evaluateAfter(calc, assignment.write(*at), derivative.text));
    // A failed value shows up in its own column as "error: ..." and leaves the status at 0.
    printOut("%s\t%s\t%s\n", rt::formatGeneral(*at).c_str(), y.c_str(), slope.c_str());
    return 0;
}

int runIntegrate(const CliArgs &args)
{
    std::string function;
    std::vector<Extended> interval;
    ArgumentParser arguments(integrateCommand);
    arguments.function(function, oneFunctionOnly, BlankFunction::RefusedAfterCount);
    // Required, and read as exactly two numbers in finish. When parse returns nullopt, interval
    // therefore holds A and B, and interval[0] and interval[1] exist.
    arguments.numbers("--x", 2, interval).required("no interval given: --x A B");
    if (const std::optional<int> status = arguments.parse(args))
        return *status;

    // A and B are passed in the order given; when A is above B, the usage promises the negative of
    // the integral from B to A.
    const calculus::Integral integral = calculus::integrate(function, interval[0], interval[1]);
    if (!integral.ok()) {
        // The failure text is printed as it is, with no command prefix, and ends the command with
        // status 1.
        std::fprintf(stderr, "%s\n", integral.failure.c_str());
        return 1;
    }
    // Value, then the error estimate, both in the general number format and separated by a tab.
    printOut("%s\t%s\n", rt::formatGeneral(integral.value).c_str(),
        rt::formatGeneral(integral.error).c_str());
    return 0;
}
