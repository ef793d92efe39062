#pragma once

// The engine's grammar read into a tree (graph/calculus/exprtree.h): one text, one statement,
// read exactly as parser::Evaluate reads it, quirk for quirk (a sign binds tighter than '^',
// "sin (x)" is the variable SIN, a missing operand is 0, the error mark where the text itself
// sets it, nothing read after the statement). Literals are read by the engine's own reading
// (parser::ReadLiteral). Parsing evaluates nothing and leaves the engine as it was.

#include "graph/calculus/exprtree.h"

#include <string_view>

namespace calculus {

struct ParsedText
{
    ExprTree tree;
    NodeId root = NoNode;
    // What the evaluator leaves unread behind the statement: a ';' and its comment, or text
    // it cannot take ("(x)" of "sin (x)"); empty when the statement reaches the end. The
    // whole text, blanks trimmed, when it holds no statement (it begins with ';' or '#').
    std::string_view unread;
};

// text read as the evaluator reads it. The views in the result point into text.
ParsedText parseText(std::string_view text);

} // namespace calculus
