#pragma once

// The expression engine: scanner, evaluator, variable table and built-in functions.
//
// All state is process-wide and lives in parser.cpp: the text under evaluation and the
// position in it, the last name read, the variable table and the random seed. The engine is
// not reentrant; every call comes from one thread, one evaluation at a time.
//
// Positions are 1-based; the character at a position outside 1..length reads as NUL.
// Arithmetic failures leave the evaluation as the exceptions of runtime/errors.h; syntax and
// domain errors only set the error mark (tkError).

#include "runtime/extended.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace parser {

// The kind of the token scanned last, or the error mark.
enum TTokenKind : std::uint8_t {
    tkOperator = 0, // one of % ( ) * + - / = ^
    tkOther = 1, // anything else, the end of the text included
    tkVariable = 2, // a name that refers to a variable
    tkNumber = 3, // a digit or '.': a numeric literal begins
    tkSemicolon = 4, // ';'
    tkError = 5, // the error mark, set only by SetError
    tkFunction = 6, // a built-in function call or constant
};

struct TVariable
{
    std::string Name; // upper case
    Extended Value = 0;
};

// Most nested constructs (parenthesised statements, function arguments, exponents of '^')
// open at once. The next one is refused with the error mark, so no text exhausts the stack.
inline constexpr int MaxNesting = 1000;

// ---- Evaluation ----

// Evaluates text; valid becomes false when the error mark was set. The value is returned also
// then. Throws EOverflow, EInvalidOp, EDivByZero or EIntOverflow on arithmetic failures.
Extended Evaluate(std::string_view text, bool &valid);

// For tests and tools: clears the variable table and sets the random seed to 0.
void ResetEngine();

// statement := name '=' expression | expression. Parses at ExprPos into slot; kind is what
// Scan found there (the scanned name included).
void Statement(Extended &slot, TTokenKind &kind);

// The entry of that name (compared case-insensitively, stored upper case), appended with the
// value 0 when absent. References stay valid until ClearVariables.
TVariable &FindVariable(std::string_view name);
// Releases every entry.
void ClearVariables();
// Number of entries, in order of creation (for tests and tools).
std::size_t VariableCount();

// ---- Scanner ----

// Sets the text under scan and ExprPos to 1, as an evaluation does at its start. The text
// must outlive the scanning (the scanner keeps a view of it).
void StartScan(std::string_view text);
std::string_view ExprText();
std::size_t ExprPos();
// The position just behind the name last read by ScanName.
std::size_t NameEnd();
// The name last read by ScanName, upper-cased.
std::string LastName();

// Moves ExprPos over tabs and spaces.
void SkipBlanks();
// Reads the name starting at pos (after blanks), upper-cased, and moves pos behind it.
std::string ReadName(std::size_t &pos);
// Reads the run at ExprPos, upper-cased, and moves ExprPos behind it; may be empty.
std::string ReadRun();
// Reads the literal at ExprPos and moves behind its run: its value, or 0 when the run is no
// valid literal. Throws EOverflow for a literal beyond the extended range.
Extended ReadNumber();
// Reads the name at ExprPos into LastName and NameEnd and classifies it; ExprPos stays.
TTokenKind ScanName();
// Skips blanks and classifies the token at ExprPos without consuming it.
TTokenKind Scan();
// Sets kind to the error mark.
void SetError(TTokenKind &kind);

// ---- Built-ins ----

// Calls the built-in function or constant whose name begins at ExprPos, into slot.
void CallFunction(Extended &slot, TTokenKind &kind);
// If the run at ExprPos equals name (upper case): reads the parenthesised argument into slot
// and returns true; otherwise changes nothing and returns false.
bool MatchFunction(std::string_view name, Extended &slot, TTokenKind &kind);
// If the run at ExprPos equals name (upper case): moves behind it and returns true.
bool MatchConstant(std::string_view name);

} // namespace parser
