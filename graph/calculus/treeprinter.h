#pragma once

// A tree written back as a text that the engine reads as the same tree: parentheses wherever
// the engine's precedence would otherwise group differently, none elsewhere, except around a
// negative base of '^', which the engine would read the same without them ("(-x)^2", not
// "-x^2", for the reader's sake). Built-ins in lower case, variables as the text spelled them.

#include "graph/calculus/exprtree.h"

#include <optional>
#include <string>

namespace calculus {

// The text of the tree below root, whose depth the caller bounds (one call a level). An
// ErrorMark is written as its operand divided by a literal 0, which sets the error mark at the
// same place. A variable's name is written as the text spelled it, and one that ends in the
// byte 0xFF with the further 0xFF that it stood before in its text (the scanner gives a name's
// last 0xFF back, which then ends the statement).
std::string printTree(const ExprTree &tree, NodeId root);

// The value the engine computes for the text of the tree below root (from the variables as
// they are), or nullopt when that sets the error mark or throws.
std::optional<Extended> evaluateTree(const ExprTree &tree, NodeId root);

// The literal of value that the engine reads back as value exactly (with a '-' in front of a
// negative one, 0 included): the shortest such digits, in plain decimal notation, or with an
// exponent ("1.5E300") from 1E16 up; small values in plain notation ("0.00001"), which reads
// the same under every rule of signed exponents. An infinite value gives a literal beyond the
// extended range, which fails with EOverflow as an infinite Number must.
std::string numberLiteral(Extended value);

// The value nearest value, within two units in its last place, whose literal has at most 17
// significant digits, or nullopt when there is none: folding a constant into the text only
// when a person can read it and the text stays as exact as the operation it replaces.
std::optional<Extended> shortNumberNear(Extended value);

} // namespace calculus
