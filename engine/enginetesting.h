#pragma once

// What tests and tools need of the engine beyond what the program uses: a look into the
// variable table, the engine put back as at program start, and the text a component was last
// given. No product code includes this header.

#include "engine/expr.h"
#include "engine/parser.h"
#include "engine/variabletable.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace parser {

// The entry of that name (compared case-insensitively, stored upper case), appended with the
// value 0 when absent, as an evaluation that reads it would. References stay valid until
// ResetEngine.
TVariable &FindVariable(std::string_view name);

// Number of entries in the variable table, which only grows during a run.
std::size_t VariableCount();

// Puts the engine back as at program start: no variables, the random seed 0.
void ResetEngine();

// Where the last evaluation stopped reading its text: the 0-based offset behind what it read
// (and the blanks after that). What follows is the text it leaves unread; after the error mark
// it tells only where the mark stopped the reading.
std::size_t EvaluationEnd();

} // namespace parser

// The text last assigned to calc's Expr (empty for a new component).
const std::string &assignedExpr(const TExprCalc &calc);
