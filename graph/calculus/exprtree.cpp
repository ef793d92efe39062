/*
 * Builds the pool of expression nodes and searches subtrees of it. Adding a node reads its
 * operands from the pool to set its depth and whether its value is fixed, so operands must be
 * added first and each node's index exceeds its operands'. The searches walk a subtree with their
 * own stack, matching a node kind, a built-in's name or the variable x.
 */
#include "graph/calculus/exprtree.h"

#include "engine/uppercase.h"

#include <algorithm>
#include <functional>

namespace calculus {

bool ExprTree::sameName(std::string_view a, std::string_view b)
{
    // The four-iterator std::equal gives false on different lengths, so "x" and "xx" differ while
    // "x" and "X" match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return parser::upperCase(x) == parser::upperCase(y); });
}

NodeId ExprTree::add(Node node)
{
    // An absent operand counts as depth 0: a Number is 1, x+1 is 2, sin(x+1) is 3.
    const int below = std::max(node.left == NoNode ? 0 : (*this)[node.left].depth,
        node.right == NoNode ? 0 : (*this)[node.right].depth);
    node.depth = below + 1;
    // A variable, an assignment or a random call is not fixed even with fixed operands, so 2*pi
    // stays constant while 2*a and random(10) do not.
    const bool fixedHere = node.kind != NodeKind::Variable && node.kind != NodeKind::Assign
        && !(node.kind == NodeKind::Call && node.builtin->name == "RANDOM");
    node.constant = fixedHere && (node.left == NoNode || (*this)[node.left].constant)
        && (node.right == NoNode || (*this)[node.right].constant);
    m_nodes.push_back(std::move(node));
    return static_cast<NodeId>(m_nodes.size() - 1);
}

NodeId ExprTree::add(NodeKind kind, NodeId left, NodeId right)
{
    Node node;
    node.kind = kind;
    node.left = left;
    node.right = right;
    return add(std::move(node));
}

NodeId ExprTree::addNumber(Extended value)
{
    Node node;
    node.value = value;
    return add(std::move(node));
}

namespace {

// Whether some node below root (root included) satisfies test. Walks with a stack of its own,
// so the depth of the tree does not matter, and looks at a shared node once.
bool anyNode(const ExprTree &tree, NodeId root, const std::function<bool(const Node &)> &test)
{
    std::vector<bool> seen(tree.size());
    std::vector<NodeId> pending {root};
    while (!pending.empty()) {
        const NodeId id = pending.back();
        pending.pop_back();
        // NoNode marks an absent operand and is skipped; seen makes a subtree shared by several
        // parents cost one visit.
        if (id == NoNode || seen[static_cast<std::size_t>(id)])
            continue;
        seen[static_cast<std::size_t>(id)] = true;
        const Node &node = tree[id];
        if (test(node))
            return true;
        pending.push_back(node.left);
        pending.push_back(node.right);
    }
    return false;
}

} // namespace

bool containsKind(const ExprTree &tree, NodeId root, NodeKind kind)
{
    return anyNode(tree, root, [kind](const Node &node) { return node.kind == kind; });
}

bool containsCall(const ExprTree &tree, NodeId root, std::string_view builtinName)
{
    return anyNode(tree, root, [builtinName](const Node &node) {
        return node.kind == NodeKind::Call && node.builtin->name == builtinName;
    });
}

bool dependsOnX(const ExprTree &tree, NodeId root)
{
    return anyNode(tree, root, [](const Node &node) {
        return node.kind == NodeKind::Variable && ExprTree::isX(node.name);
    });
}

} // namespace calculus
