// Fuzzes the calculus's reading of the expression language. The input is split at line feeds:
// every line but the last is evaluated first, on a freshly reset engine, and the last is the
// text. Its tree, printed, must evaluate exactly as the text does (the same failure, or the
// same validity, value bits, variables and random seed), and where the text evaluates without
// the error mark, the tree must end where the evaluator stops reading. Its derivative must
// either be refused or be a text that reads back whole, without the error mark, and taking it
// must leave the engine's variables as they were. Any disagreement traps.

#include "engine/enginetesting.h"
#include "engine/parser.h"
#include "graph/calculus/calculustesting.h"
#include "graph/calculus/derivative.h"
#include "graph/calculus/treeparser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void checkDerivative(const std::vector<std::string> &setup, std::string_view text)
{
    calculus::replaySetup(setup);
    const std::size_t variables = parser::VariableCount();
    const calculus::DerivativeText d = calculus::derivativeText(text);
    check(parser::VariableCount() == variables);
    if (!d.ok()) {
        check(d.text.empty() && !d.failure.empty());
        return;
    }
    const calculus::ParsedText parsed = calculus::parseText(d.text);
    check(parsed.unread.empty());
    check(!calculus::containsKind(parsed.tree, parsed.root, calculus::NodeKind::ErrorMark));
    parser::ResetEngine();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string_view input(reinterpret_cast<const char *>(data), size);
    std::vector<std::string> setup;
    for (std::size_t end; (end = input.find('\n')) != std::string_view::npos;) {
        setup.emplace_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    std::string why;
    check(calculus::readsAsTheEngine(setup, input, why));
    checkDerivative(setup, input);
    return 0;
}
