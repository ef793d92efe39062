#include "graph/calculus/treeparser.h"

#include "engine/parser.h"
#include "runtime/errors.h"

#include <cmath>
#include <limits>

namespace calculus {

namespace {

// The scanner's character sets and token kinds (engine/parser.cpp). The functions below follow
// the evaluator's line by line, building a node where it computes a value; where it sets the
// error mark whatever the values, the tree holds an ErrorMark. Positions are 0-based here.

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isOperator(char c)
{
    return std::string_view("%()*+-/=^").find(c) != std::string_view::npos && c != '\0';
}

// Where a name stops: a name delimiter or '('.
bool endsName(char c)
{
    return std::string_view("\t %()*+-/;=\\^").find(c) != std::string_view::npos && c != '\0';
}

// Where a run stops: as a name, but a tab does not.
bool endsRun(char c)
{
    return c != '\t' && endsName(c);
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum TokenKind { tkOperator, tkOther, tkVariable, tkNumber, tkSemicolon, tkError, tkFunction };

class TreeParser
{
public:
    TreeParser(std::string_view text, ExprTree &tree)
        : m_text(text)
        , m_tree(tree)
    { }

    // The statement at the start of the text, as parser::Evaluate reads it.
    NodeId parse(std::string_view &unread);

private:
    char at(std::size_t p) const { return p < m_text.size() ? m_text[p] : '\0'; }
    void skipBlanksAt(std::size_t &p) const
    {
        while (isBlank(at(p)))
            ++p;
    }
    void skipBlanks() { skipBlanksAt(m_pos); }

    TokenKind scan();
    TokenKind scanName();
    NodeId readNumber(TokenKind &kind);

    NodeId node(NodeKind kind, NodeId left, NodeId right = NoNode)
    {
        return m_tree.add(kind, left, right);
    }
    NodeId number(Extended value) { return m_tree.addNumber(value); }
    NodeId mark(NodeId operand, TokenKind &kind);

    bool enterNested(TokenKind &kind);
    NodeId closeNested(NodeId inner, TokenKind &kind);
    bool takeInfixOperator(TokenKind &kind);
    bool assignment(NodeId &slot, TokenKind &kind);
    NodeId parenthesised(TokenKind &kind);

    NodeId statement(TokenKind &kind);
    NodeId expression(TokenKind &kind);
    NodeId term(TokenKind &kind);
    NodeId power(TokenKind &kind);
    NodeId signedFactor(TokenKind &kind);
    NodeId factor(TokenKind &kind);
    NodeId primary(TokenKind &kind);
    NodeId call(TokenKind &kind);

    std::string_view m_text;
    ExprTree &m_tree;
    std::size_t m_pos = 0;
    std::size_t m_nameEnd = 0;
    int m_nesting = 0;
};

// Skips blanks and tells the kind of the token at the position without consuming it.
TokenKind TreeParser::scan()
{
    skipBlanks();
    const char c = at(m_pos);
    if (isOperator(c))
        return tkOperator;
    if (isDigit(c) || c == '.')
        return tkNumber;
    if (c == ';')
        return tkSemicolon;
    if (isLetter(c))
        return scanName();
    return tkOther;
}

// The name at the position: a call when a '(' joins it, a constant when the built-ins name one
// so, otherwise a variable; m_nameEnd is set behind it and the position stays.
TokenKind TreeParser::scanName()
{
    std::size_t p = m_pos;
    while (p < m_text.size() && !endsName(m_text[p]))
        ++p;
    if (at(p) == '(') {
        m_nameEnd = p;
        return tkFunction;
    }
    // A trailing 0xFF is left for the next token (unless it is the whole name).
    if (p - m_pos > 1 && static_cast<unsigned char>(at(p - 1)) == 0xFF)
        --p;
    m_nameEnd = p;
    const parser::builtins::Builtin *builtin
        = parser::builtins::find(m_text.substr(m_pos, p - m_pos));
    return builtin != nullptr && builtin->isConstant() ? tkFunction : tkVariable;
}

// operand, then the error mark.
NodeId TreeParser::mark(NodeId operand, TokenKind &kind)
{
    kind = tkError;
    return node(NodeKind::ErrorMark, operand);
}

// The literal at the position, by the engine's own reading; one beyond the extended range,
// which fails only once an evaluation reaches it, is kept as an infinite Number.
NodeId TreeParser::readNumber(TokenKind &kind)
{
    try {
        const parser::Literal literal = parser::ReadLiteral(m_text, m_pos);
        m_pos = literal.end;
        const NodeId value = number(literal.value);
        return literal.valid ? value : mark(value, kind);
    } catch (const EOverflow &) {
        std::size_t end = m_pos;
        while (end < m_text.size() && !endsRun(m_text[end]))
            ++end;
        m_pos = end;
        return number(std::numeric_limits<Extended>::infinity());
    }
}

bool TreeParser::enterNested(TokenKind &kind)
{
    if (m_nesting >= parser::MaxNesting) {
        kind = tkError;
        return false;
    }
    ++m_nesting;
    return true;
}

// Takes the ')' that closes what enterNested opened, even when it is missing; inner is what
// stands inside, and the result is inner with the error mark when the ')' is missing (and no
// mark was set before it).
NodeId TreeParser::closeNested(NodeId inner, TokenKind &kind)
{
    --m_nesting;
    const bool missing = at(m_pos) != ')';
    ++m_pos;
    skipBlanks();
    return missing && kind != tkError ? mark(inner, kind) : inner;
}

bool TreeParser::takeInfixOperator(TokenKind &kind)
{
    ++m_pos;
    if (m_pos >= m_text.size()) {
        kind = tkError;
        return false;
    }
    kind = scan();
    return true;
}

// name '=' expression, taken when '=' follows the variable just scanned.
bool TreeParser::assignment(NodeId &slot, TokenKind &kind)
{
    std::size_t p = m_nameEnd;
    skipBlanksAt(p);
    if (at(p) != '=')
        return false;
    const std::string_view name = m_text.substr(m_pos, m_nameEnd - m_pos);
    m_pos = p + 1;
    kind = scan();
    Node n;
    n.kind = NodeKind::Assign;
    n.name = name;
    n.left = expression(kind);
    slot = m_tree.add(std::move(n));
    return true;
}

// '(' statement ')' at the '(', also a call's argument. A construct refused for its depth
// leaves the slot at 0.
NodeId TreeParser::parenthesised(TokenKind &kind)
{
    if (!enterNested(kind))
        return mark(number(0), kind);
    ++m_pos;
    kind = scan();
    const NodeId inner = statement(kind);
    return closeNested(inner, kind);
}

// statement := variable '=' expression | expression
NodeId TreeParser::statement(TokenKind &kind)
{
    NodeId slot = NoNode;
    if (kind == tkVariable && assignment(slot, kind))
        return slot;
    return expression(kind);
}

// expression := term { ('+' | '-') term }
NodeId TreeParser::expression(TokenKind &kind)
{
    NodeId slot = term(kind);
    if (kind == tkError)
        return slot;
    while (at(m_pos) == '+' || at(m_pos) == '-') {
        const NodeKind op = at(m_pos) == '+' ? NodeKind::Add : NodeKind::Subtract;
        if (!takeInfixOperator(kind))
            return mark(slot, kind);
        const NodeId right = term(kind);
        slot = node(op, slot, right);
        if (kind == tkError)
            return slot;
    }
    return slot;
}

// term := power { ('*' | '/' | '%') power }
NodeId TreeParser::term(TokenKind &kind)
{
    NodeId slot = power(kind);
    if (kind == tkError)
        return slot;
    while (at(m_pos) == '*' || at(m_pos) == '/' || at(m_pos) == '%') {
        const char c = at(m_pos);
        const NodeKind op = c == '*' ? NodeKind::Multiply
            : c == '/'               ? NodeKind::Divide
                                     : NodeKind::Remainder;
        if (!takeInfixOperator(kind))
            return mark(slot, kind);
        const NodeId right = power(kind);
        slot = node(op, slot, right);
        if (kind == tkError)
            return slot;
    }
    return slot;
}

// power := signed [ '^' power ]
NodeId TreeParser::power(TokenKind &kind)
{
    const NodeId base = signedFactor(kind);
    if (kind == tkError || at(m_pos) != '^')
        return base;
    // An exponent refused for its depth is 0, and the power is still taken.
    NodeId exponent;
    if (enterNested(kind)) {
        ++m_pos;
        kind = scan();
        exponent = power(kind);
        --m_nesting;
    } else {
        exponent = mark(number(0), kind);
    }
    return node(NodeKind::Power, base, exponent);
}

// signed := [ '+' | '-' ] factor
NodeId TreeParser::signedFactor(TokenKind &kind)
{
    const char sign = at(m_pos);
    if (sign == '+' || sign == '-') {
        ++m_pos;
        kind = scan();
    }
    const NodeId operand = factor(kind);
    return sign == '-' ? node(NodeKind::Negate, operand) : operand;
}

// factor := '(' statement ')' | primary
NodeId TreeParser::factor(TokenKind &kind)
{
    if (kind == tkOperator && at(m_pos) == '(')
        return parenthesised(kind);
    return primary(kind);
}

// primary := number | variable | call | nothing
NodeId TreeParser::primary(TokenKind &kind)
{
    NodeId slot;
    switch (kind) {
    case tkNumber:
        slot = readNumber(kind);
        break;
    case tkVariable: {
        Node n;
        n.kind = NodeKind::Variable;
        n.name = m_text.substr(m_pos, m_nameEnd - m_pos);
        slot = m_tree.add(std::move(n));
        m_pos = m_nameEnd;
        break;
    }
    case tkFunction:
        slot = call(kind);
        break;
    default: // no operand: the slot keeps its 0
        slot = number(0);
        break;
    }
    skipBlanks();
    return slot;
}

// call := function '(' statement ')' | constant
NodeId TreeParser::call(TokenKind &kind)
{
    std::size_t end = m_nameEnd;
    if (at(end) != '(') {
        end = m_pos;
        while (end < m_text.size() && !endsRun(m_text[end]))
            ++end;
    }
    Node n;
    n.builtin = parser::builtins::find(m_text.substr(m_pos, end - m_pos));
    if (n.builtin == nullptr)
        return mark(number(0), kind);
    m_pos = end;
    if (n.builtin->isConstant()) {
        n.kind = NodeKind::Constant;
        return m_tree.add(std::move(n));
    }
    n.kind = NodeKind::Call;
    skipBlanks();
    if (at(m_pos) != '(') {
        n.left = number(0);
        return mark(m_tree.add(std::move(n)), kind);
    }
    n.left = parenthesised(kind);
    return m_tree.add(std::move(n));
}

NodeId TreeParser::parse(std::string_view &unread)
{
    TokenKind kind = scan();
    NodeId root;
    if (kind != tkOther && kind != tkSemicolon) {
        root = statement(kind);
    } else {
        root = number(0);
    }
    unread = m_text.substr(std::min(m_pos, m_text.size()));
    return root;
}

} // namespace

ParsedText parseText(std::string_view text)
{
    ParsedText parsed;
    TreeParser parser(text, parsed.tree);
    parsed.root = parser.parse(parsed.unread);
    return parsed;
}

} // namespace calculus
