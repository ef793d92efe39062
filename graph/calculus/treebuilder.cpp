#include "graph/calculus/treebuilder.h"

#include "graph/calculus/treeprinter.h"

#include <cmath>

namespace calculus {

bool TreeBuilder::isNumber(NodeId id, Extended value) const
{
    return m_tree[id].kind == NodeKind::Number && m_tree[id].value == value;
}

std::optional<Extended> TreeBuilder::valueOf(NodeId id) const
{
    if (!m_tree[id].constant)
        return std::nullopt;
    if (m_tree[id].kind == NodeKind::Number && std::isfinite(m_tree[id].value))
        return m_tree[id].value;
    return evaluateTree(m_tree, id);
}

// Whether the text of id begins with a minus sign that negate removes.
bool TreeBuilder::leadsNegative(NodeId id) const
{
    const Node &n = m_tree[id];
    switch (n.kind) {
    case NodeKind::Number:
        return std::signbit(n.value) && n.value != 0;
    case NodeKind::Negate:
        return true;
    case NodeKind::Multiply:
    case NodeKind::Divide:
        return leadsNegative(n.left);
    default:
        return false;
    }
}

bool TreeBuilder::same(NodeId a, NodeId b) const
{
    if (a == b)
        return true;
    if (a == NoNode || b == NoNode)
        return false;
    const Node &x = m_tree[a];
    const Node &y = m_tree[b];
    if (x.kind != y.kind || x.builtin != y.builtin)
        return false;
    switch (x.kind) {
    case NodeKind::Number:
        return x.value == y.value && std::signbit(x.value) == std::signbit(y.value);
    case NodeKind::Variable:
        return ExprTree::sameName(x.name, y.name);
    default:
        return same(x.left, y.left) && same(x.right, y.right);
    }
}

// id, a new operation, replaced by the number it evaluates to when it is constant and that
// number is short; id itself otherwise.
NodeId TreeBuilder::folded(NodeId id)
{
    const std::optional<Extended> value = valueOf(id);
    const std::optional<Extended> near = value ? shortNumberNear(*value) : std::nullopt;
    return near ? number(*near) : id;
}

NodeId TreeBuilder::number(Extended value)
{
    return m_tree.addNumber(value);
}

NodeId TreeBuilder::constant(std::string_view name)
{
    Node n;
    n.kind = NodeKind::Constant;
    n.builtin = parser::builtins::find(name);
    return m_tree.add(std::move(n));
}

NodeId TreeBuilder::call(std::string_view name, NodeId argument)
{
    Node n;
    n.kind = NodeKind::Call;
    n.builtin = parser::builtins::find(name);
    n.left = argument;
    return folded(m_tree.add(std::move(n)));
}

// A sign goes to the front: into a number, out of a double negation, into the first factor of
// a product or quotient, or turns a difference round.
NodeId TreeBuilder::negate(NodeId a)
{
    const Node n = m_tree[a];
    switch (n.kind) {
    case NodeKind::Number:
        return number(-n.value);
    case NodeKind::Negate:
        return n.left;
    case NodeKind::Subtract:
        return m_tree.add(NodeKind::Subtract, n.right, n.left);
    case NodeKind::Multiply:
    case NodeKind::Divide:
        return m_tree.add(n.kind, negate(n.left), n.right);
    default:
        return m_tree.add(NodeKind::Negate, a);
    }
}

NodeId TreeBuilder::add(NodeId a, NodeId b)
{
    if (isZero(a))
        return b;
    if (isZero(b))
        return a;
    if (leadsNegative(b))
        return subtract(a, negate(b));
    if (leadsNegative(a))
        return subtract(b, negate(a));
    if (same(a, b))
        return multiply(number(2), a);
    return folded(m_tree.add(NodeKind::Add, a, b));
}

NodeId TreeBuilder::subtract(NodeId a, NodeId b)
{
    if (isZero(b))
        return a;
    if (isZero(a))
        return negate(b);
    if (same(a, b))
        return number(0);
    if (leadsNegative(b))
        return add(a, negate(b));
    return folded(m_tree.add(NodeKind::Subtract, a, b));
}

// Numbers go in front (2*x, not x*2), products group to the left (a*b*c), a division comes
// last (a*b/c, not a/c*b), and a sign moves to the first factor.
NodeId TreeBuilder::multiply(NodeId a, NodeId b)
{
    if (isZero(a) || isZero(b))
        return number(0);
    if (isNumber(a, 1))
        return b;
    if (isNumber(b, 1))
        return a;
    if (isNumber(a, -1))
        return negate(b);
    if (isNumber(b, -1))
        return negate(a);
    const Node na = m_tree[a];
    const Node nb = m_tree[b];
    if (nb.kind == NodeKind::Number && na.kind != NodeKind::Number)
        return multiply(b, a);
    if (leadsNegative(b))
        return negate(multiply(a, negate(b)));
    if (nb.kind == NodeKind::Multiply)
        return multiply(multiply(a, nb.left), nb.right);
    if (nb.kind == NodeKind::Divide)
        return divide(multiply(a, nb.left), nb.right);
    if (na.kind == NodeKind::Divide)
        return divide(multiply(na.left, b), na.right);
    if (same(a, b))
        return power(a, number(2));
    if (na.kind == NodeKind::Multiply && same(na.right, b)) // c*u*u is c*u^2
        return multiply(na.left, power(b, number(2)));
    return folded(m_tree.add(NodeKind::Multiply, a, b));
}

// A quotient in the denominator turns round (a/(b/c) is a*c/b), and a number divides the
// number in front of a product. a/b/c stays: it costs the engine less than a/(b*c).
NodeId TreeBuilder::divide(NodeId a, NodeId b)
{
    if (isZero(a))
        return number(0);
    if (isNumber(b, 1))
        return a;
    if (isNumber(b, -1))
        return negate(a);
    if (same(a, b))
        return number(1);
    if (leadsNegative(b))
        return negate(divide(a, negate(b)));
    const Node na = m_tree[a];
    const Node nb = m_tree[b];
    if (nb.kind == NodeKind::Divide)
        return divide(multiply(a, nb.right), nb.left);
    if (na.kind == NodeKind::Multiply && nb.kind == NodeKind::Number
        && m_tree[na.left].kind == NodeKind::Number) {
        const NodeId factor = divide(na.left, b);
        if (m_tree[factor].kind == NodeKind::Number)
            return multiply(factor, na.right);
    }
    return folded(m_tree.add(NodeKind::Divide, a, b));
}

NodeId TreeBuilder::power(NodeId base, NodeId exponent)
{
    if (isNumber(exponent, 1))
        return base;
    // 0^0 is 1 too, and 1^e is 1 for every e, as the engine's power rule has them.
    if (isZero(exponent) || isNumber(base, 1))
        return number(1);
    return folded(m_tree.add(NodeKind::Power, base, exponent));
}

} // namespace calculus
