#pragma once

// The expression engine: evaluates expression texts against one process-wide variable table.
//
// The engine keeps its state (scanner, variable table, random seed) process-wide, in one
// struct (engine/enginestate.h). It is not reentrant: every call comes from one thread, one
// evaluation at a time. The component TExprCalc (engine/expr.h) is the face the program uses.

#include "runtime/extended.h"

#include <cstddef>
#include <string_view>

namespace parser {

// Nested constructs (parenthesised statements, function arguments, exponents of '^') that may
// be open at once. The next one is refused with the error mark, so no text exhausts the stack.
inline constexpr int MaxNesting = 1000;

// Evaluates the one statement at the start of text and returns its value; whatever follows the
// statement is not read. Variables are read and assigned in the process-wide table. Throws
// EOverflow, EInvalidOp, EDivByZero or EIntOverflow (runtime/errors.h) on arithmetic failures.
//
// valid becomes false when the evaluation set the error mark; the value computed up to the
// mark is returned also then ("1/0" gives 1). The causes of the error mark, every one:
//   - an infix operator as the last character of the text: "1+" (but "1+ " is 1, valid)
//   - '/' or '%' with a right operand of exactly 0: "5%0"
//   - a missing ')' behind a parenthesised statement: "(2"
//   - a name joined to a '(' that names no built-in function, or PI or E whose run goes on
//     over a tab or 0xFF: "foo(1)", "x(2)", "pi\t"
//   - a function argument without its ')': "sin(1"
//   - an argument outside the function's domain: "ln(0)", "arcsin(1)", "cotan(0)"
//   - a construct nested deeper than MaxNesting: 1001 '(' before a number
Extended Evaluate(std::string_view text, bool &valid);

// A numeric literal as the evaluator reads it where its scan meets a digit or '.'.
struct Literal
{
    Extended value = 0;
    std::size_t end = 0; // the offset just behind the literal's text
    bool valid = true; // false when reading it set the error mark
};

// The literal that begins at the 0-based offset start of text (a digit or '.'), read by the
// evaluator's own reading, so that another reader of the language (graph/calculus) takes every
// literal exactly as an evaluation does. Throws EOverflow for a literal beyond the extended
// range. Not to be called during an evaluation; leaves no trace in the engine.
Literal ReadLiteral(std::string_view text, std::size_t start);

} // namespace parser
