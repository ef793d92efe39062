#include "graph/calculus/treeprinter.h"

#include "engine/parser.h"
#include "runtime/errors.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace calculus {

namespace {

// The grammar's levels, loosest first: a node printed where a tighter level is needed gets
// parentheses.
enum Level { StatementLevel, ExpressionLevel, TermLevel, PowerLevel, SignedLevel, FactorLevel };

bool isNegativeNumber(const Node &node)
{
    return node.kind == NodeKind::Number && std::signbit(node.value);
}

Level levelOf(const Node &node)
{
    switch (node.kind) {
    case NodeKind::Number:
        return isNegativeNumber(node) ? SignedLevel : FactorLevel;
    case NodeKind::Negate:
        return SignedLevel;
    case NodeKind::Power:
        return PowerLevel;
    case NodeKind::Multiply:
    case NodeKind::Divide:
    case NodeKind::Remainder:
        return TermLevel;
    case NodeKind::Add:
    case NodeKind::Subtract:
        return ExpressionLevel;
    case NodeKind::Assign:
        return StatementLevel;
    default: // variables, constants, calls, error marks
        return FactorLevel;
    }
}

char operatorOf(NodeKind kind)
{
    switch (kind) {
    case NodeKind::Add:
        return '+';
    case NodeKind::Subtract:
        return '-';
    case NodeKind::Multiply:
        return '*';
    case NodeKind::Divide:
        return '/';
    case NodeKind::Remainder:
        return '%';
    default:
        return '^';
    }
}

std::string lowerCase(std::string_view name)
{
    std::string lower(name);
    for (char &c : lower)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return lower;
}

class Printer
{
public:
    explicit Printer(const ExprTree &tree)
        : m_tree(tree)
    { }

    void print(NodeId id, Level needed)
    {
        const Node &node = m_tree[id];
        const bool parenthesise = levelOf(node) < needed;
        if (parenthesise)
            m_text += '(';
        printNode(node);
        if (parenthesise)
            m_text += ')';
    }

    std::string take() { return std::move(m_text); }

private:
    void printNode(const Node &node)
    {
        switch (node.kind) {
        case NodeKind::Number:
            m_text += numberLiteral(node.value);
            break;
        case NodeKind::Variable:
            printName(node.name);
            break;
        case NodeKind::Constant:
            m_text += lowerCase(node.builtin->name);
            break;
        case NodeKind::Call:
            m_text += lowerCase(node.builtin->name);
            m_text += '(';
            print(node.left, StatementLevel);
            m_text += ')';
            break;
        case NodeKind::Negate:
            m_text += '-';
            print(node.left, FactorLevel);
            break;
        case NodeKind::Assign:
            printName(node.name);
            m_text += '=';
            print(node.left, ExpressionLevel);
            break;
        case NodeKind::ErrorMark:
            m_text += "((";
            print(node.left, StatementLevel);
            m_text += ")/0)";
            break;
        default:
            printInfix(node);
            break;
        }
    }

    // A name that ends in 0xFF is read without it when the byte ends the name; with a second
    // 0xFF behind it, the scanner reads the name and leaves the second byte, which ends the
    // statement there, as it ended the statement that the name came from.
    void printName(const std::string &name)
    {
        m_text += name;
        if (name.size() > 1 && static_cast<unsigned char>(name.back()) == 0xFF)
            m_text += '\xFF';
    }

    // Left to right for + - * / %: the right operand one level tighter. Right to left for '^':
    // the base a factor (a signed base in parentheses), the exponent a power.
    void printInfix(const Node &node)
    {
        const Level level = levelOf(node);
        const bool power = node.kind == NodeKind::Power;
        print(node.left, power ? FactorLevel : level);
        m_text += operatorOf(node.kind);
        print(node.right, power ? PowerLevel : static_cast<Level>(level + 1));
    }

    const ExprTree &m_tree;
    std::string m_text;
};

// The digits of a positive finite value and the decimal exponent of the first: the shortest
// that read back as the value (precision < 0), or precision + 1 of them, correctly rounded.
struct Decimal
{
    std::string digits;
    int exponent = 0;
};

Decimal decimalOf(Extended value, int precision)
{
    char buffer[64];
    const std::to_chars_result r = precision < 0
        ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific)
        : std::to_chars(
            buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    const std::string_view text(buffer, static_cast<std::size_t>(r.ptr - buffer));
    const std::size_t e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e)) {
        if (c != '.')
            d.digits += c;
    }
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    return d;
}

// The literal of a decimal: plain notation below 1E16, with an unsigned exponent from there.
std::string literalOf(const Decimal &d)
{
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent >= 16) {
        std::string text = d.digits.substr(0, 1);
        if (n > 1)
            text += '.' + d.digits.substr(1);
        return text + 'E' + std::to_string(d.exponent);
    }
    if (d.exponent < 0)
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    if (n <= d.exponent + 1)
        return d.digits + std::string(static_cast<std::size_t>(d.exponent + 1 - n), '0');
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent + 1)) + '.'
        + d.digits.substr(static_cast<std::size_t>(d.exponent + 1));
}

// The value that the engine reads from a literal.
Extended literalValue(const std::string &literal)
{
    return parser::ReadLiteral(literal, 0).value;
}

} // namespace

std::string printTree(const ExprTree &tree, NodeId root)
{
    Printer printer(tree);
    printer.print(root, StatementLevel);
    return printer.take();
}

std::optional<Extended> evaluateTree(const ExprTree &tree, NodeId root)
{
    bool valid = true;
    try {
        const Extended value = parser::Evaluate(printTree(tree, root), valid);
        return valid ? std::optional<Extended>(value) : std::nullopt;
    } catch (const BriselError &) {
        return std::nullopt;
    }
}

std::string numberLiteral(Extended value)
{
    const std::string sign = std::signbit(value) ? "-" : "";
    const Extended magnitude = std::fabs(value);
    if (std::isinf(magnitude))
        return sign + "1E5000";
    if (magnitude == 0)
        return sign + "0";
    return sign + literalOf(decimalOf(magnitude, -1));
}

std::optional<Extended> shortNumberNear(Extended value)
{
    const Extended magnitude = std::fabs(value);
    if (magnitude == 0 || !std::isfinite(magnitude))
        return magnitude == 0 ? std::optional<Extended>(value) : std::nullopt;
    const Extended ulp = std::nextafter(magnitude, INFINITY) - magnitude;
    for (int precision = 0; precision < 17; ++precision) {
        try {
            const Extended near = literalValue(literalOf(decimalOf(magnitude, precision)));
            if (std::fabs(near - magnitude) <= 2 * ulp)
                return std::signbit(value) ? -near : near;
        } catch (const EOverflow &) { // rounded up beyond the range
        }
    }
    return std::nullopt;
}

} // namespace calculus
