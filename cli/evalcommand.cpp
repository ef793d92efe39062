#include "cli/commands.h"
#include "cli/streams.h"

#include "engine/expr.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <bit>
#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

const char usage[]
    = "usage: brisel-cli eval [EXPR ...]\n"
      "       brisel-cli eval --tsv\n"
      "\n"
      "Evaluates expressions as the calculation sheet does: each EXPR, or without EXPR each\n"
      "line of standard input, is trimmed and evaluated; empty ones are skipped. CR LF, LF and\n"
      "a lone CR each end a line. Each answer is printed in the general number format, one per\n"
      "line. A failure prints its error message to standard error and the run goes on. An\n"
      "expression that sets the error mark (such as 1/0, or 3+2x with its malformed number 2x)\n"
      "still prints its answer, the value read before the error, and a note naming its line\n"
      "(or argument) goes to standard error, quoting a text of more than 80 bytes by its\n"
      "first 60 and its length.\n"
      "Variables and the random generator carry over from one expression to the next.\n"
      "\n"
      "  --tsv    read standard input; evaluate every line as it stands (not trimmed, empty\n"
      "           lines included; only LF ends a line, and a CR before it is dropped) and\n"
      "           print one line per input line:\n"
      "             ANSWER<TAB>VALID<TAB>BITS     VALID 1 or 0 (the error mark); BITS the 64\n"
      "                                           bits of the double answer in hexadecimal\n"
      "             !<TAB>CLASS<TAB>MESSAGE       on a failure, e.g. EOverflow\n"
      "  --help   show this text\n"
      "  --       end of options (an EXPR such as --3 is taken as an expression anyway)\n"
      "\n"
      "Exit status: 0 when every expression succeeded; 1 when one failed or (without --tsv)\n"
      "set the error mark, or standard input or output failed; 2 for bad arguments. A reader\n"
      "of standard output that goes away ends the run by SIGPIPE (see brisel-cli --help).\n"
      "\n"
      "Examples: brisel-cli eval 'a=5' 'a^2'\n"
      "          printf '1/3\\nsqrt(2)\\n' | brisel-cli eval --tsv\n";

// An argument that looks like an option: "--" and a letter. Expressions such as -h, -2 or --3
// are never options.
bool isOption(const std::string &arg)
{
    return arg.size() > 2 && arg[0] == '-' && arg[1] == '-'
        && std::isalpha(static_cast<unsigned char>(arg[2]));
}

// Where an expression came from, for the notes on standard error: "line 3", "argument 2".
struct Origin
{
    const char *kind;
    std::size_t number;
};

// A text as a note quotes it: a long one (10^6 parentheses, say) by its first bytes, cut between
// two UTF-8 characters, and its length.
std::string quotedInNote(const std::string &text)
{
    constexpr std::size_t shown = 60;
    if (text.size() <= shown + 20)
        return text;
    std::size_t cut = shown;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

// Evaluates one trimmed text; prints the answer, and the failure or the error mark on standard
// error. False on either.
bool evalPlain(TExprCalc &calc, std::string_view text, Origin origin)
{
    const std::string trimmed = rt::trim(text);
    if (trimmed.empty())
        return true;
    try {
        calc.SetExpr(trimmed);
    } catch (const BriselError &e) {
        flushOut();
        std::fprintf(stderr, "%s\n", errorBoxText(e.what()).c_str());
        return false;
    }
    printOut("%s\n", rt::formatGeneral(calc.Answer()).c_str());
    if (calc.Valid())
        return true;
    flushOut();
    std::fprintf(stderr,
        "brisel-cli: %s %zu: %s: the error mark was set; the answer is the value read before "
        "it\n",
        origin.kind, origin.number, quotedInNote(trimmed).c_str());
    return false;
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
        printOut("!\t%s\t%s\n", e.className(), message.c_str());
        return false;
    }
    const double answer = calc.Answer();
    printOut("%s\t%d\t%016" PRIx64 "\n", rt::formatGeneral(answer).c_str(), calc.Valid() ? 1 : 0,
        std::bit_cast<std::uint64_t>(answer));
    return true;
}

// Hands each line of standard input and its number (from 1) to evalLine, until the input ends
// or standard output fails. False when a line failed or the input could not be read.
template<typename EvalLine>
bool evalInputLines(InputLines::LineEnds ends, EvalLine evalLine)
{
    InputLines input(ends);
    bool ok = true;
    std::string line;
    for (std::size_t number = 1; !outputFailed() && input.next(line); ++number)
        ok = evalLine(line, number) && ok;
    return ok && !input.failed();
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
            writeOut(usage);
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

    TExprCalc calc;
    bool ok = true;
    if (tsv) {
        ok = evalInputLines(InputLines::LineEnds::LineFeed,
            [&calc](const std::string &line, std::size_t) { return evalTsvLine(calc, line); });
    } else if (!expressions.empty()) {
        for (std::size_t i = 0; i < expressions.size() && !outputFailed(); ++i)
            ok = evalPlain(calc, expressions[i], Origin {"argument", i + 1}) && ok;
    } else {
        ok = evalInputLines(
            InputLines::LineEnds::Every, [&calc](const std::string &line, std::size_t number) {
                return evalPlain(calc, line, Origin {"line", number});
            });
    }
    return ok ? 0 : 1;
}
