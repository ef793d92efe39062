// Counts the instructions of evaluating a function's text and its derivative's text, for
// bench/calculus.sh:
//   brisel-bench-calculus derive F                   prints the derivative's text of F
//   brisel-bench-calculus evaluate N TEXT XMIN XMAX  evaluates TEXT N times at each of 200 x
//                                                    across [XMIN, XMAX], every x assigned
//                                                    before as "x=<literal>"
// The evaluations of TEXT alone run inside evaluateText, which callgrind counts by
// --toggle-collect; the assignments of x stay outside. Prints the number of evaluations and
// the sum of their values.

#include "engine/parser.h"
#include "graph/calculus/derivative.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// Evaluates text; its instructions are the ones counted. Unmangled, so that callgrind finds it.
extern "C" [[gnu::noinline]] long double evaluateText(const char *text, std::size_t length)
{
    bool valid = true;
    try {
        return parser::Evaluate(std::string_view(text, length), valid);
    } catch (const BriselError &) {
        return 0;
    }
}

namespace {

constexpr int Samples = 200;

int evaluate(long repetitions, const std::string &text, long double xMin, long double xMax)
{
    std::vector<std::string> assignments;
    for (int i = 0; i < Samples; ++i)
        assignments.push_back("x=" + rt::formatXLiteral(xMin + (xMax - xMin) * i / (Samples - 1)));
    long double sum = 0;
    for (long r = 0; r < repetitions; ++r) {
        for (const std::string &assignment : assignments) {
            bool valid = true;
            parser::Evaluate(assignment, valid);
            sum += evaluateText(text.data(), text.size());
        }
    }
    std::printf("%ld %.17Lg\n", repetitions * Samples, sum);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "derive" && argc == 3) {
        const calculus::DerivativeText d = calculus::derivativeText(argv[2]);
        std::printf("%s\n", d.ok() ? d.text.c_str() : d.failure.c_str());
        return d.ok() ? 0 : 1;
    }
    if (mode == "evaluate" && argc == 6)
        return evaluate(std::strtol(argv[2], nullptr, 10), argv[3], std::strtold(argv[4], nullptr),
            std::strtold(argv[5], nullptr));
    std::fprintf(
        stderr, "usage: %s derive F\n       %s evaluate N TEXT XMIN XMAX\n", argv[0], argv[0]);
    return 2;
}
