// Fuzzes the expression engine. The input is split at line feeds into texts that are evaluated
// one after another on a freshly reset engine, so assignments in early lines feed later ones.
// The whole sequence runs twice: once ending with parser::Evaluate and once ending with
// TExprCalc::SetExpr. Both runs start from the same reset state, so they must agree: the same
// error, or the same validity and the same value (the component rounds it to double and
// raises EOverflow beyond the double range). Any disagreement is a fault and traps.
// The literal at the start of the input is also read both by the evaluator, which takes a quick
// way for short decimals, and by the general literal reader; the two must agree on whether it
// is a literal and on its value, and so must the evaluator's quick way for a call's argument
// that is one literal alone. The run at the start of the input is looked up among the built-ins
// both by its text and packed, as the evaluator looks up a call's name; the two lookups must agree.
// The input's lines are also looked up as variable names on a fresh table, which must find
// one entry for each name as upper-cased, in order of creation, as a plain map does. And the
// first ten bytes, read as an extended value, are written as an x literal both by the writer
// the graph's drawing uses and by formatXLiteral; the texts must be the same.

#include "engine/builtins.h"
#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "engine/extmath.h"
#include "engine/parser.h"
#include "runtime/errors.h"
#include "runtime/numformat.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Outcome
{
    std::string error; // the message of a BriselError, empty when none was raised
    bool valid = true;
    long double value = 0;
};

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

bool sameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Resets the engine and evaluates every line but the last, ignoring their errors.
std::string_view replayPrefix(std::string_view input)
{
    parser::ResetEngine();
    size_t end;
    while ((end = input.find('\n')) != std::string_view::npos) {
        bool valid = true;
        try {
            parser::Evaluate(input.substr(0, end), valid);
        } catch (const BriselError &) { }
        input.remove_prefix(end + 1);
    }
    return input;
}

Outcome viaEvaluate(std::string_view input)
{
    const std::string_view last = replayPrefix(input);
    Outcome o;
    try {
        o.value = parser::Evaluate(last, o.valid);
    } catch (const BriselError &e) {
        o.error = e.what();
    }
    return o;
}

void compareWithComponent(std::string_view input, const Outcome &direct)
{
    const std::string_view last = replayPrefix(input);
    TExprCalc calc;
    std::string error;
    try {
        calc.SetExpr(last);
    } catch (const BriselError &e) {
        error = e.what();
    }
    check(assignedExpr(calc) == last);
    if (!direct.error.empty()) {
        check(error == direct.error && calc.Answer() == 0 && calc.Valid());
        return;
    }
    check(calc.Valid() == direct.valid);
    if (!std::isnan(direct.value) && std::fabs(direct.value) > DBL_MAX) {
        check(error == EOverflow().what() && calc.Answer() == 0);
        return;
    }
    check(error.empty());
    check(sameDouble(calc.Answer(), static_cast<double>(direct.value)));
}

Outcome literalViaEvaluate(std::string_view literal)
{
    parser::ResetEngine();
    Outcome o;
    try {
        o.value = parser::Evaluate(literal, o.valid);
    } catch (const BriselError &e) {
        o.error = e.what();
    }
    return o;
}

struct ReaderOutcome
{
    std::string error;
    std::optional<long double> value; // nullopt for a text of no literal's shape
};

ReaderOutcome literalViaReader(std::string_view literal)
{
    ReaderOutcome o;
    try {
        o.value = extmath::literalValue(literal);
    } catch (const BriselError &e) {
        o.error = e.what();
    }
    return o;
}

// The text at the start of the input that may be one literal: digits, points and E's, and
// where an E is followed by a sign and a digit, the sign and what follows it as well.
std::string_view leadingLiteral(std::string_view input)
{
    constexpr char literalChars[] = "0123456789.Ee";
    std::size_t end = std::min(input.find_first_not_of(literalChars), input.size());
    const bool signedExponent = end > 0 && end + 1 < input.size()
        && (input[end - 1] == 'E' || input[end - 1] == 'e')
        && (input[end] == '+' || input[end] == '-') && input[end + 1] >= '0'
        && input[end + 1] <= '9';
    if (signedExponent)
        end = std::min(input.find_first_not_of(literalChars, end + 1), input.size());
    return input.substr(0, end);
}

// A literal evaluated alone is valid exactly when the reader takes it, and then has its value.
void compareLiteralReaders(std::string_view input)
{
    const std::string_view literal = leadingLiteral(input);
    if (literal.empty() || literal[0] == 'E' || literal[0] == 'e')
        return;
    const ReaderOutcome general = literalViaReader(literal);
    for (const std::string &text : {std::string(literal), "abs(" + std::string(literal) + ")"}) {
        const Outcome quick = literalViaEvaluate(text);
        check(quick.error == general.error);
        if (!quick.error.empty())
            continue;
        check(quick.valid == general.value.has_value());
        check(!quick.valid || quick.value == *general.value);
    }
}

void compareBuiltinLookups(std::string_view input)
{
    const std::string_view run = input.substr(0, input.find_first_of(" %()*+-/;=\\^"));
    std::uint64_t key = 0;
    for (char c : run)
        key = parser::builtins::packChar(key, c);
    check(parser::builtins::find(run) == parser::builtins::findPacked(key, run.size()));
}

void compareVariableIndex(std::string_view input)
{
    parser::ResetEngine();
    std::map<std::string, const parser::TVariable *> expected;
    while (!input.empty()) {
        const std::size_t end = std::min(input.find('\n'), input.size());
        const std::string_view name = input.substr(0, end);
        std::string upper(name);
        for (char &c : upper)
            c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        const parser::TVariable &found = parser::FindVariable(name);
        const auto known = expected.emplace(upper, &found).first;
        check(known->second == &found && found.Name == upper);
        check(parser::VariableCount() == expected.size());
        input.remove_prefix(std::min(end + 1, input.size()));
    }
}

void compareXLiteralWriters(std::string_view input)
{
    if (input.size() < 10)
        return;
    Extended value = 0;
    std::memcpy(&value, input.data(), 10);
    std::vector<char> buffer(rt::xLiteralRoom); // exactly the room, for the address sanitizer
    const char *end = rt::writeXLiteral(buffer.data(), value);
    check(std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data()))
        == rt::formatXLiteral(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const Outcome direct = viaEvaluate(input);
    compareWithComponent(input, direct);
    compareLiteralReaders(input);
    compareBuiltinLookups(input);
    compareVariableIndex(input);
    compareXLiteralWriters(input);
    return 0;
}
