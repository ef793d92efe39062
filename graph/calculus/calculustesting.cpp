/*
 * Checks that calculus reads a text as the engine does. A text and the text printed from its tree
 * are each evaluated on a freshly reset engine after the same setup. evaluateAfterSetup records
 * the value, validity and failure class, where reading stopped, the size of the variable table,
 * the named variables' values and the next random draw. It then resets the engine again, so calls
 * do not affect each other. readsAsTheEngine first requires identical outcomes. For a text that
 * evaluates without failure or error mark, it also requires that the tree ends where the evaluator
 * stopped and names only variables already in the table.
 */
#include "graph/calculus/calculustesting.h"

#include "engine/enginetesting.h"
#include "engine/parser.h"
#include "graph/calculus/treeparser.h"
#include "graph/calculus/treeprinter.h"
#include "runtime/errors.h"

#include <cstdio>
#include <cstring>

namespace calculus {

namespace {

bool sameBits(Extended a, Extended b)
{
    // Compares the stored bytes rather than the values, so a zero's sign and NaN bits count, which
    // == would ignore.
    return std::memcmp(&a, &b, 10) == 0;
}

std::string describe(const EngineOutcome &o)
{
    char text[160];
    // %La shows the exact bits in hex, and %.21Lg a decimal reading beside them.
    std::snprintf(text, sizeof text, "%s valid %d value %La (%.21Lg), %zu variables",
        o.failure.empty() ? "-" : o.failure.c_str(), o.valid ? 1 : 0, o.value, o.value,
        o.variableCount);
    return text;
}

// The names of the variables that the tree of text reads or assigns.
std::vector<std::string> variableNames(const ParsedText &parsed)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parsed.tree.size(); ++i) {
        const Node &n = parsed.tree[static_cast<NodeId>(i)];
        // Both reads and assignments are collected; a name may repeat, which only repeats its
        // comparison.
        if (n.kind == NodeKind::Variable || n.kind == NodeKind::Assign)
            names.push_back(n.name);
    }
    return names;
}

} // namespace

void replaySetup(const std::vector<std::string> &setup)
{
    parser::ResetEngine();
    for (const std::string &line : setup) {
        bool valid = true;
        try {
            parser::Evaluate(line, valid);
        } catch (const BriselError &) { }
    }
}

EngineOutcome evaluateAfterSetup(const std::vector<std::string> &setup, std::string_view text,
    const std::vector<std::string> &names)
{
    replaySetup(setup);
    EngineOutcome o;
    try {
        o.value = parser::Evaluate(text, o.valid);
    } catch (const BriselError &e) {
        // A thrown failure is recorded by class name. valid and value are then fixed to true and
        // 0, so that two throws compare equal on them.
        o.failure = e.className();
        o.valid = true;
        o.value = 0;
    }
    o.end = parser::EvaluationEnd();
    o.variableCount = parser::VariableCount();
    for (const std::string &name : names)
        o.variables.push_back(parser::FindVariable(name).Value);
    // If looking up the names grew the variable table, some name was not in it before.
    o.namesKnown = parser::VariableCount() == o.variableCount;
    bool valid = true;
    // One random draw, taken before the reset, captures the seed that the evaluation left.
    o.nextRandom = parser::Evaluate("random(1000000)", valid);
    parser::ResetEngine();
    return o;
}

bool readsAsTheEngine(
    const std::vector<std::string> &setup, std::string_view text, std::string &why)
{
    const ParsedText parsed = parseText(text);
    const std::string printed = printTree(parsed.tree, parsed.root);
    const std::vector<std::string> names = variableNames(parsed);
    const EngineOutcome expected = evaluateAfterSetup(setup, text, names);
    const EngineOutcome actual = evaluateAfterSetup(setup, printed, names);
    bool same = expected.failure == actual.failure && expected.valid == actual.valid
        && sameBits(expected.value, actual.value) && expected.variableCount == actual.variableCount
        && sameBits(expected.nextRandom, actual.nextRandom);
    for (std::size_t i = 0; same && i < names.size(); ++i)
        same = sameBits(expected.variables[i], actual.variables[i]);
    if (!same) {
        why = "printed as \"" + printed + "\": " + describe(actual) + ", the text gives "
            + describe(expected);
        return false;
    }
    const bool readWhole = expected.failure.empty() && expected.valid;
    // The tree ends where its unread tail begins: for "x+1;c" with ";c" unread, that is 5 - 2 = 3.
    if (readWhole && expected.end != text.size() - parsed.unread.size()) {
        why = "the tree ends at " + std::to_string(text.size() - parsed.unread.size())
            + ", the evaluator at " + std::to_string(expected.end);
        return false;
    }
    if (readWhole && !expected.namesKnown) {
        why = "the tree names a variable that the evaluator did not read";
        return false;
    }
    return true;
}

} // namespace calculus
