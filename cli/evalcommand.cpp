#include "cli/commands.h"

#include "engine/expr.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <bit>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

const char usage[]
    = "usage: brisel-cli eval [EXPR ...]\n"
      "       brisel-cli eval --tsv\n"
      "\n"
      "Evaluates expressions as the calculation sheet does: each EXPR, or without EXPR each\n"
      "line of standard input, is trimmed and evaluated; empty ones are skipped. Each answer\n"
      "is printed in the general number format, one per line. A failure prints its error\n"
      "message to standard error and the run goes on. Variables and the random generator\n"
      "carry over from one expression to the next.\n"
      "\n"
      "  --tsv    read standard input; evaluate every line as it stands (not trimmed, empty\n"
      "           lines included) and print one line per input line:\n"
      "             ANSWER<TAB>VALID<TAB>BITS     VALID 1 or 0; BITS the 64 bits of the\n"
      "                                           double answer in hexadecimal\n"
      "             !<TAB>CLASS<TAB>MESSAGE       on a failure, e.g. EOverflow\n"
      "  --help   show this text\n"
      "  --       end of options (an EXPR such as --3 is taken as an expression anyway)\n"
      "\n"
      "Exit status: 0 when every expression succeeded, 1 when one failed, 2 for bad "
      "arguments.\n";

// An argument that looks like an option: "--" and a letter. Expressions such as -h, -2 or --3
// are never options.
bool isOption(const std::string &arg)
{
    return arg.size() > 2 && arg[0] == '-' && arg[1] == '-'
        && std::isalpha(static_cast<unsigned char>(arg[2]));
}

// Evaluates one trimmed text; prints the answer or the failure. False on a failure.
bool evalPlain(TExprCalc &calc, std::string_view text)
{
    const std::string trimmed = rt::trim(text);
    if (trimmed.empty())
        return true;
    try {
        calc.SetExpr(trimmed);
    } catch (const BriselError &e) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", errorBoxText(e.what()).c_str());
        return false;
    }
    std::printf("%s\n", rt::formatGeneral(calc.Answer()).c_str());
    return true;
}

// One line of the tsv mode, evaluated as it stands. False on a failure.
bool evalTsvLine(TExprCalc &calc, const std::string &line)
{
    try {
        calc.SetExpr(line);
    } catch (const BriselError &e) {
        std::string message = e.what();
        if (!message.empty() && message.back() == '.')
            message.pop_back();
        std::printf("!\t%s\t%s\n", e.className(), message.c_str());
        return false;
    }
    const double answer = calc.Answer();
    std::printf("%s\t%d\t%016" PRIx64 "\n", rt::formatGeneral(answer).c_str(), calc.Valid() ? 1 : 0,
        std::bit_cast<std::uint64_t>(answer));
    return true;
}

// Reads standard input line by line: LF ends a line, a CR just before it is dropped.
template<typename Handle>
bool forEachInputLine(Handle handle)
{
    bool ok = true;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        ok = handle(line) && ok;
    }
    return ok;
}

} // namespace

int runEval(const CliArgs &args)
{
    bool tsv = false;
    CliArgs expressions;
    bool optionsEnded = false;
    for (const std::string &arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            std::fputs(usage, stdout);
            return 0;
        } else if (!optionsEnded && arg == "--tsv") {
            tsv = true;
        } else if (!optionsEnded && isOption(arg)) {
            std::fprintf(stderr, "brisel-cli eval: unknown option '%s'\n\n%s", arg.c_str(), usage);
            return 2;
        } else {
            expressions.push_back(arg);
        }
    }
    if (tsv && !expressions.empty()) {
        std::fprintf(stderr, "brisel-cli eval: --tsv reads standard input only\n\n%s", usage);
        return 2;
    }

    std::ios::sync_with_stdio(false);
    TExprCalc calc;
    bool ok = true;
    if (tsv) {
        ok = forEachInputLine([&calc](const std::string &line) { return evalTsvLine(calc, line); });
    } else if (!expressions.empty()) {
        for (const std::string &e : expressions)
            ok = evalPlain(calc, e) && ok;
    } else {
        ok = forEachInputLine([&calc](const std::string &line) { return evalPlain(calc, line); });
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
