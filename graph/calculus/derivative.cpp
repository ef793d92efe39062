#include "graph/calculus/derivative.h"

#include "engine/enginesnapshot.h"
#include "graph/calculus/treebuilder.h"
#include "graph/calculus/treeparser.h"
#include "graph/calculus/treeprinter.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace calculus {

namespace {

// The deepest function tree differentiated: every walk over a tree recurses once a level, and
// the derivative's text must stay within the engine's nesting (parser::MaxNesting), which its
// parentheses approach at two a level. A sum of 400 terms is a text of some 800 characters.
constexpr int MaxFunctionDepth = 400;
// The longest derivative's text: a drawing evaluates it at every sample.
constexpr std::uint64_t MaxDerivativeLength = 100000;

// The engine's integer powers: an exponent without fraction up to 2^31 - 1 takes repeated
// multiplication, exact in sign for a negative base; any other takes exp(e*ln|b|) with the
// base's sign.
bool isIntegerExponent(Extended e)
{
    return e == std::trunc(e) && std::fabs(e) <= 2147483647.0L;
}

// The derivative of a tree by x, built with b's simplifications. Each node is differentiated
// once, also where the tree shares it.
class Differentiator
{
public:
    explicit Differentiator(TreeBuilder &b)
        : m_b(b)
        , m_done(b.tree().size(), NoNode)
    { }

    NodeId derive(NodeId id)
    {
        const std::size_t i = static_cast<std::size_t>(id);
        if (m_done[i] == NoNode)
            m_done[i] = deriveNode(id);
        return m_done[i];
    }

private:
    NodeId deriveNode(NodeId id);
    NodeId derivePower(NodeId u, NodeId v);
    NodeId deriveConstantPower(NodeId u, NodeId v, NodeId du);
    NodeId deriveCall(const Node &call, NodeId u, NodeId du);
    NodeId degrees(NodeId rateInRadians);

    TreeBuilder &m_b;
    std::vector<NodeId> m_done;
};

NodeId Differentiator::deriveNode(NodeId id)
{
    const Node n = m_b.tree()[id];
    switch (n.kind) {
    case NodeKind::Variable:
        return m_b.number(ExprTree::isX(n.name) ? 1 : 0);
    case NodeKind::Negate:
        return m_b.negate(derive(n.left));
    case NodeKind::Add:
        return m_b.add(derive(n.left), derive(n.right));
    case NodeKind::Subtract:
        return m_b.subtract(derive(n.left), derive(n.right));
    case NodeKind::Multiply: // u'v + uv'
        return m_b.add(
            m_b.multiply(derive(n.left), n.right), m_b.multiply(n.left, derive(n.right)));
    case NodeKind::Divide: { // (u'v - uv') / v^2
        const NodeId dv = derive(n.right);
        if (m_b.isZero(dv))
            return m_b.divide(derive(n.left), n.right);
        return m_b.divide(
            m_b.subtract(m_b.multiply(derive(n.left), n.right), m_b.multiply(n.left, dv)),
            m_b.power(n.right, m_b.number(2)));
    }
    case NodeKind::Power:
        return derivePower(n.left, n.right);
    case NodeKind::Call: {
        const NodeId du = derive(n.left);
        return m_b.isZero(du) ? du : deriveCall(n, n.left, du);
    }
    default: // numbers, constants and the integer-valued '%'; the rest is refused before
        return m_b.number(0);
    }
}

NodeId Differentiator::derivePower(NodeId u, NodeId v)
{
    const NodeId du = derive(u);
    const NodeId dv = derive(v);
    if (m_b.isZero(dv))
        return m_b.isZero(du) ? du : deriveConstantPower(u, v, du);
    // u^v (v' ln|u| + v u'/u): also where u < 0, for which the engine's u^v is -|u|^v. A
    // constant base takes the logarithm of its size, and ln(e) is 1.
    NodeId lnBase;
    const std::optional<Extended> base = m_b.valueOf(u);
    if (m_b.tree()[u].kind == NodeKind::Constant && m_b.tree()[u].builtin->name == "E")
        lnBase = m_b.number(1);
    else if (base && *base == 0)
        return m_b.number(0); // 0^v is 0 except at v = 0
    else
        lnBase = m_b.call("LN", base && *base > 0 ? u : m_b.call("ABS", u));
    NodeId rate = m_b.multiply(dv, lnBase);
    if (!m_b.isZero(du))
        rate = m_b.add(rate, m_b.divide(m_b.multiply(v, du), u));
    return m_b.multiply(m_b.power(u, v), rate);
}

// (u^c)' for an exponent c that does not depend on x.
NodeId Differentiator::deriveConstantPower(NodeId u, NodeId c, NodeId du)
{
    const std::optional<Extended> exponent = m_b.valueOf(c);
    if (!exponent) {
        // c u^c / u holds for a whole c and a fractional one alike, whatever value c's
        // variables hold when the text is evaluated (but not at u = 0).
        return m_b.multiply(du, m_b.divide(m_b.multiply(c, m_b.power(u, c)), u));
    }
    const NodeId one = m_b.number(1);
    if (isIntegerExponent(*exponent)) { // c u^(c-1)
        const NodeId n = m_b.number(*exponent);
        return m_b.multiply(du, m_b.multiply(n, m_b.power(u, m_b.subtract(n, one))));
    }
    // -|u|^c below 0: c |u|^(c-1) on both sides, written so that u = 0 gives 0 for c > 1 and
    // the error mark (no finite slope) for c < 1.
    const NodeId size = m_b.call("ABS", u);
    if (*exponent > 1)
        return m_b.multiply(du, m_b.multiply(c, m_b.power(size, m_b.subtract(c, one))));
    return m_b.multiply(du, m_b.divide(c, m_b.power(size, m_b.subtract(one, c))));
}

// A rate in radians, as the derivative of a function that gives degrees: 180 rate / pi,
// written 180 p / pi / q for a rate p / q.
NodeId Differentiator::degrees(NodeId rateInRadians)
{
    const Node rate = m_b.tree()[rateInRadians];
    const bool quotient = rate.kind == NodeKind::Divide;
    const NodeId inDegrees = m_b.divide(
        m_b.multiply(m_b.number(180), quotient ? rate.left : rateInRadians), m_b.constant("PI"));
    return quotient ? m_b.divide(inDegrees, rate.right) : inDegrees;
}

// f(u)' = f'(u) u', for u' not 0.
NodeId Differentiator::deriveCall(const Node &call, NodeId u, NodeId du)
{
    TreeBuilder &b = m_b;
    const std::string_view name = call.builtin->name;
    const auto square = [&b](NodeId a) { return b.power(a, b.number(2)); };
    const auto invSqrtOneMinusSquare
        = [&](NodeId a) { return b.divide(a, b.call("SQRT", b.subtract(b.number(1), square(u)))); };
    if (name == "ABS")
        return b.divide(b.multiply(u, du), b.call("ABS", u));
    if (name == "ARCTAN")
        return degrees(b.divide(du, b.add(b.number(1), square(u))));
    if (name == "ARCSIN")
        return degrees(invSqrtOneMinusSquare(du));
    if (name == "ARCCOS")
        return degrees(invSqrtOneMinusSquare(b.negate(du)));
    if (name == "COS")
        return b.multiply(du, b.negate(b.call("SIN", u)));
    if (name == "SIN")
        return b.multiply(du, b.call("COS", u));
    if (name == "TAN")
        return b.divide(du, square(b.call("COS", u)));
    if (name == "COTAN")
        return b.divide(b.negate(du), square(b.call("SIN", u)));
    if (name == "EXP")
        return b.multiply(du, b.call("EXP", u));
    if (name == "LN")
        return b.divide(du, u);
    if (name == "LOG")
        return b.divide(du, b.multiply(u, b.call("LN", b.number(10))));
    if (name == "LOG2")
        return b.divide(du, b.multiply(u, b.call("LN", b.number(2))));
    if (name == "RAD")
        return b.divide(b.multiply(du, b.constant("PI")), b.number(180));
    if (name == "SQR")
        return b.multiply(b.number(2), b.multiply(u, du));
    if (name == "SQRT")
        return b.divide(du, b.multiply(b.number(2), b.call("SQRT", u)));
    return b.number(0); // TRUNC and ROUND; RANDOM is refused before
}

// An upper bound of the length of the text printTree writes for id (each node's own
// characters and a pair of parentheses), saturated at limit, counting shared subtrees as often
// as they are written.
std::uint64_t textLength(
    const ExprTree &tree, NodeId id, std::uint64_t limit, std::vector<std::uint64_t> &known)
{
    if (id == NoNode)
        return 0;
    std::uint64_t &length = known[static_cast<std::size_t>(id)];
    if (length == 0) {
        const Node &n = tree[id];
        const std::uint64_t own
            = n.kind == NodeKind::Number ? numberLiteral(n.value).size() : n.name.size() + 8;
        length = std::min(limit,
            own + textLength(tree, n.left, limit, known) + textLength(tree, n.right, limit, known));
    }
    return length;
}

DerivativeText refused(NoDerivative reason, std::string message)
{
    return {std::string(), reason, std::move(message)};
}

const char cannot[] = "미분할 수 없습니다: ";
const char noValue[] = "어느 x에서도 값이 없습니다.";

// Why the parsed function has no derivative, or None.
DerivativeText checkFunction(const ParsedText &f, std::string_view text)
{
    using enum NoDerivative;
    if (rt::trim(text).empty())
        return refused(Empty, "미분할 식이 없습니다.");
    if (containsKind(f.tree, f.root, NodeKind::ErrorMark))
        return refused(ErrorMark, std::string(cannot) + noValue);
    if (containsCall(f.tree, f.root, "RANDOM"))
        return refused(Random, std::string(cannot) + "random은 부를 때마다 값이 다릅니다.");
    if (containsKind(f.tree, f.root, NodeKind::Assign))
        return refused(Assignment, std::string(cannot) + "식 안에 대입(=)이 있습니다.");
    if (!f.unread.empty() && f.unread.front() == ';')
        return refused(Comment, std::string(cannot) + "';' 뒤는 계산되지 않는 부분입니다.");
    if (!f.unread.empty())
        return refused(UnreadText,
            std::string(cannot) + "식 뒤의 \"" + std::string(f.unread) + "\"는 계산되지 않습니다.");
    if (f.tree[f.root].depth > MaxFunctionDepth)
        return refused(TooLong, std::string(cannot) + "식이 너무 깁니다.");
    return {};
}

// Whether a part of a function fails wherever it is evaluated, whatever x: a part that does
// not depend on x (other variables at their present values) and sets the error mark or
// throws, or a division or remainder by such a part that is 0 ("x/0"). The function then has
// no value at any x. One evaluation of each largest part without x.
class AlwaysFailing
{
public:
    explicit AlwaysFailing(const ExprTree &tree)
        : m_tree(tree)
        , m_usesX(tree.size(), Unknown)
    { }

    bool below(NodeId id)
    {
        if (!usesX(id))
            return !evaluateTree(m_tree, id);
        const Node &n = m_tree[id];
        if ((n.kind == NodeKind::Divide || n.kind == NodeKind::Remainder) && !usesX(n.right)) {
            const std::optional<Extended> divisor = evaluateTree(m_tree, n.right);
            if (!divisor || *divisor == 0)
                return true;
        }
        return (n.left != NoNode && below(n.left)) || (n.right != NoNode && below(n.right));
    }

private:
    enum : char { Unknown, No, Yes };

    bool usesX(NodeId id)
    {
        char &known = m_usesX[static_cast<std::size_t>(id)];
        if (known == Unknown) {
            const Node &n = m_tree[id];
            const bool uses = (n.kind == NodeKind::Variable && ExprTree::isX(n.name))
                || (n.left != NoNode && usesX(n.left)) || (n.right != NoNode && usesX(n.right));
            known = uses ? Yes : No;
        }
        return known == Yes;
    }

    const ExprTree &m_tree;
    std::vector<char> m_usesX;
};

} // namespace

DerivativeText derivativeText(std::string_view function)
{
    const parser::EngineStateKeeper keeper;
    ParsedText f = parseText(function);
    DerivativeText checked = checkFunction(f, function);
    if (!checked.ok())
        return checked;
    if (AlwaysFailing(f.tree).below(f.root))
        return refused(NoDerivative::ErrorMark, std::string(cannot) + noValue);
    TreeBuilder builder(f.tree);
    const NodeId derivative = Differentiator(builder).derive(f.root);
    std::vector<std::uint64_t> lengths(f.tree.size());
    if (textLength(f.tree, derivative, MaxDerivativeLength + 1, lengths) > MaxDerivativeLength)
        return refused(NoDerivative::TooLong, std::string(cannot) + "식이 너무 깁니다.");
    DerivativeText result;
    result.text = printTree(f.tree, derivative);
    // The text must read back as written; only the engine's nesting limit can stop it.
    const ParsedText check = parseText(result.text);
    if (!check.unread.empty() || containsKind(check.tree, check.root, NodeKind::ErrorMark))
        return refused(NoDerivative::TooLong, std::string(cannot) + "식이 너무 깁니다.");
    return result;
}

} // namespace calculus
