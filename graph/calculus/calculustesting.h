#pragma once

// For the tests and the fuzz target of graph/calculus, never for the program: a text and its
// tree, printed, evaluated side by side from the same engine state, to show that the tree
// reads the text as the evaluator does.

#include "runtime/extended.h"

#include <string>
#include <string_view>
#include <vector>

namespace calculus {

// What an evaluation did: its value and validity, or the class of the failure it threw; and
// what it left behind: the size of the variable table, the values of the variables named,
// and the next random number (which tells the seed).
struct EngineOutcome
{
    std::string failure;
    bool valid = true;
    Extended value = 0;
    std::size_t variableCount = 0;
    std::vector<Extended> variables;
    Extended nextRandom = 0;
    std::size_t end = 0; // where the evaluation stopped reading (parser::EvaluationEnd)
    bool namesKnown = true; // every variable named was in the table already
};

// Resets the engine and evaluates the texts of setup one after another, ignoring their
// failures.
void replaySetup(const std::vector<std::string> &setup);

// The outcome of text evaluated on an engine reset and then given the texts of setup, one
// after another (their failures ignored). names are the variables whose values are compared.
EngineOutcome evaluateAfterSetup(const std::vector<std::string> &setup, std::string_view text,
    const std::vector<std::string> &names);

// Whether the text that the tree of text prints (calculus::printTree of calculus::parseText)
// evaluates exactly as text does, after setup: the same failure, or the same validity, value
// bits and variables, and the same random seed; and, where text evaluates without the error
// mark, whether the tree ends where the evaluator stops reading and names only variables it
// read. Otherwise why not, in why. Resets the engine.
bool readsAsTheEngine(
    const std::vector<std::string> &setup, std::string_view text, std::string &why);

} // namespace calculus
