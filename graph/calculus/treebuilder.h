#pragma once

// Builds expression trees that a person can read: each operation simplified as it is made
// (no 0*u, 1*u, u+0, u^1; a sign moved to the front of a product; numeric factors gathered in
// front) and an operation on constants folded into one number when that number is short
// (calculus::shortNumberNear), so the text stays exact. Folding evaluates the constants'
// text through the engine, so a folded value is what the engine computes; it touches no
// variable and no random seed, and an operation that sets the error mark or fails stays as
// it is. Besides, u+u is 2*u and u*u is u^2.
//
// The rules hold for every finite value the engine computes, up to the last bits; they may
// drop the error mark of a part that they make disappear (0*ln(x) is 0), which suits a
// derivative's text, not the reading of a user's text.

#include "graph/calculus/exprtree.h"

#include <optional>
#include <string_view>

namespace calculus {

class TreeBuilder
{
public:
    explicit TreeBuilder(ExprTree &tree)
        : m_tree(tree)
    { }

    const ExprTree &tree() const { return m_tree; }

    NodeId number(Extended value);
    // The constant PI or E.
    NodeId constant(std::string_view name);
    // The built-in function named name (upper case) applied to argument.
    NodeId call(std::string_view name, NodeId argument);
    NodeId negate(NodeId a);
    NodeId add(NodeId a, NodeId b);
    NodeId subtract(NodeId a, NodeId b);
    NodeId multiply(NodeId a, NodeId b);
    NodeId divide(NodeId a, NodeId b);
    NodeId power(NodeId base, NodeId exponent);

    // Whether id is a Number of that value (0 matches either zero).
    bool isNumber(NodeId id, Extended value) const;
    bool isZero(NodeId id) const { return isNumber(id, 0); }
    // The value of a constant tree (Node::constant) as the engine computes it, or nullopt when
    // it is not constant or its evaluation sets the error mark or fails.
    std::optional<Extended> valueOf(NodeId id) const;
    // Whether the trees below a and b are alike (for trees without random or assignments:
    // then they have the same value).
    bool same(NodeId a, NodeId b) const;

private:
    NodeId folded(NodeId id);
    bool leadsNegative(NodeId id) const;

    ExprTree &m_tree;
};

} // namespace calculus
