#pragma once

// The engine's process-wide state, one struct with one instance, shared by every evaluation
// and every TExprCalc, as the program requires. Inside the engine only: the evaluator
// (parser.cpp) drives the scanner fields and the variable table, RANDOM (builtins.cpp)
// advances the seed, and engine/enginetesting.h looks in and resets it for tests. Nothing
// here is locked: one evaluation runs at a time.

#include "engine/variabletable.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace parser {

// Evaluate sets the scanner fields and the nesting at its start, and nothing of them is read
// after the evaluation; the variable table and the random seed live for the whole run.
struct EngineState
{
    // The text under evaluation and the 1-based scan position in it. The character at a
    // position outside 1..length reads as NUL, so the end of the text is met as a NUL.
    std::string_view text;
    std::size_t pos = 1;
    // Where the name that scan met at the position ends (the position behind it; a call's name
    // ends at its '('), and for a call its name packed for the built-in lookup.
    std::size_t nameEnd = 1;
    std::uint64_t callKey = 0;
    // Nested constructs open in the evaluation, at most MaxNesting (parser.h).
    int nesting = 0;
    // The variables in order of creation, found through a hash index.
    VariableTable variables;
    // The random generator's seed, 0 at program start, advanced by RANDOM only.
    std::uint32_t randomSeed = 0;
};

// The one instance (enginestate.cpp).
extern EngineState engine;

} // namespace parser
