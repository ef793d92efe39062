#pragma once

// An expression of the engine's language as a tree: what the evaluator computes while it reads
// a text (engine/parser.h), kept as nodes so that it can be printed again and differentiated.
//
// The nodes live in one pool and refer to each other by index, so a subtree may serve several
// parents (a derivative reuses the subtrees of its function) and a tree of any depth is freed
// without recursion.

#include "engine/builtins.h"
#include "runtime/extended.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calculus {

using NodeId = std::int32_t;
inline constexpr NodeId NoNode = -1;

enum class NodeKind : std::uint8_t {
    // value: a literal (infinite for one beyond the extended range, which fails with EOverflow
    // when evaluated), a missing operand (0) or a folded constant
    Number,
    Variable, // name
    Constant, // PI or E: builtin
    Call, // builtin applied to left
    Negate, // -left
    Add, // left + right, and so on for the infix operators
    Subtract,
    Multiply,
    Divide,
    Remainder, // '%'
    Power, // '^'
    Assign, // name = left
    // left, and then the error mark, wherever the text sets it whatever the values: a missing
    // ')', an operator at the text's end, a name that no built-in has, a construct nested too
    // deep, an invalid literal where the engine marks one. The evaluator reads nothing after it.
    ErrorMark,
};

struct Node
{
    NodeKind kind = NodeKind::Number;
    Extended value = 0;
    const parser::builtins::Builtin *builtin = nullptr;
    std::string name; // as the text spells it
    NodeId left = NoNode;
    NodeId right = NoNode;
    int depth = 1; // nodes on the longest way down from here, this one included
    // Whether the value below here is fixed: no variable, no assignment, no random.
    bool constant = true;
};

class ExprTree
{
public:
    // Adds node, whose operands are in the tree already, and returns its index.
    NodeId add(Node node);
    // Adds a node of kind with those operands, or a Number of value.
    NodeId add(NodeKind kind, NodeId left, NodeId right = NoNode);
    NodeId addNumber(Extended value);

    const Node &operator[](NodeId id) const { return m_nodes[static_cast<std::size_t>(id)]; }
    std::size_t size() const { return m_nodes.size(); }

    // Whether two names name one variable: the engine compares them upper-cased.
    static bool sameName(std::string_view a, std::string_view b);
    // The engine's variable x (either case): what derivatives and integrals are taken by.
    static bool isX(std::string_view name) { return sameName(name, "X"); }

private:
    std::vector<Node> m_nodes;
};

// Whether any node below root (root included) has kind, or for a call, names builtin.
bool containsKind(const ExprTree &tree, NodeId root, NodeKind kind);
bool containsCall(const ExprTree &tree, NodeId root, std::string_view builtinName);
// Whether the value below root can depend on the engine's x.
bool dependsOnX(const ExprTree &tree, NodeId root);

} // namespace calculus
