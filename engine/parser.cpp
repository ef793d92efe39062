#include "engine/parser.h"

#include "engine/builtins.h"
#include "engine/enginestate.h"
#include "engine/extmath.h"

#include <array>
#include <cstdint>

namespace parser {

namespace {

// The classes of the characters that mean something to the scanner; every other byte (NUL, a
// control character other than tab, a non-ASCII byte) is just another character.
enum CharClass : std::uint16_t {
    Blank = 1,
    Operator = 2,
    NameStop = 4, // where a name stops: a name delimiter (tab, space, % ) * + - / ; = \ ^) or '('
    RunStop = 8, // where a run stops: as NameStop, but a tab does not
    Digit = 16,
    Letter = 32,
    Additive = 64,
    Multiplicative = 128,
};

constexpr std::array<std::uint16_t, 256> makeClasses()
{
    std::array<std::uint16_t, 256> classes {};
    auto mark = [&classes](std::string_view chars, std::uint16_t cls) {
        for (char c : chars)
            classes[static_cast<unsigned char>(c)] |= cls;
    };
    mark("\t ", Blank);
    mark("%()*+-/=^", Operator);
    mark("\t %()*+-/;=\\^", NameStop);
    mark(" %()*+-/;=\\^", RunStop);
    mark("0123456789", Digit);
    mark("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", Letter);
    mark("+-", Additive);
    mark("*/%", Multiplicative);
    return classes;
}

constexpr std::array<std::uint16_t, 256> Classes = makeClasses();

bool is(char c, std::uint16_t cls)
{
    return Classes[static_cast<unsigned char>(c)] & cls;
}

// The kind of the token at the scan position, or the error mark. The evaluator keeps one per
// evaluation and passes it down every level.
enum TokenKind : std::uint8_t {
    tkOperator, // one of % ( ) * + - / = ^
    tkOther, // anything else, the end of the text included
    tkVariable, // a name that refers to a variable
    tkNumber, // a digit or '.': a numeric literal begins
    tkSemicolon, // ';'
    tkError, // the error mark: set by setError, never found by scan
    tkFunction, // a built-in function call or constant
};

// The token a character begins; a letter begins a name, which scanName classifies.
constexpr std::array<TokenKind, 256> makeTokenStarts()
{
    std::array<TokenKind, 256> kinds {};
    kinds.fill(tkOther);
    for (int c = 0; c < 256; ++c) {
        if (Classes[c] & Operator)
            kinds[c] = tkOperator;
        else if ((Classes[c] & Digit) || c == '.')
            kinds[c] = tkNumber;
        else if (Classes[c] & Letter)
            kinds[c] = tkVariable;
    }
    kinds[';'] = tkSemicolon;
    return kinds;
}

constexpr std::array<TokenKind, 256> TokenStarts = makeTokenStarts();

// The character at a 1-based position; NUL outside the text.
char at(std::size_t p)
{
    return p - 1 < engine.text.size() ? engine.text[p - 1] : '\0';
}

// The text from position from up to (not including) to; both within 1..length + 1.
std::string_view slice(std::size_t from, std::size_t to)
{
    return engine.text.substr(from - 1, to - from);
}

// NUL, the character outside the text, is no blank.
void skipBlanksAt(std::size_t &p)
{
    while (is(at(p), Blank))
        ++p;
}

void skipBlanks()
{
    skipBlanksAt(engine.pos);
}

// Where the run that begins at p ends: at the first run stop, or behind the text.
std::size_t runEnd(std::size_t p)
{
    const std::string_view text = engine.text;
    while (p <= text.size() && !is(text[p - 1], RunStop))
        ++p;
    return p;
}

// The name at the position, which begins with a letter: a call when a '(' joins it (the name
// would run on behind the '(' to the next delimiter, but its end is never needed then), a
// constant when the built-ins name one so, otherwise a variable. The position stays.
TokenKind scanName()
{
    const std::size_t start = engine.pos;
    std::size_t p = start;
    std::uint64_t key = 0; // the name packed for the built-in lookup
    const std::string_view text = engine.text;
    while (p <= text.size() && !is(text[p - 1], NameStop)) {
        key = builtins::packChar(key, text[p - 1]);
        ++p;
    }
    if (at(p) == '(') {
        engine.nameEnd = p;
        engine.callKey = key;
        return tkFunction;
    }
    // A trailing 0xFF is left for the next token (unless it is the whole name).
    if (p - start > 1 && static_cast<unsigned char>(at(p - 1)) == 0xFF) {
        --p;
        key >>= 8;
    }
    engine.nameEnd = p;
    const builtins::Builtin *builtin = builtins::findPacked(key, p - start);
    return builtin != nullptr && builtin->isConstant() ? tkFunction : tkVariable;
}

// Skips blanks and tells the kind of the token at the position without consuming it.
//
// Compiled into every caller (always_inline: GCC would leave it a call from Evaluate). Pays on
// every bench/run.sh row; see its "add" row.
[[gnu::always_inline]] inline TokenKind scan()
{
    skipBlanks();
    const TokenKind kind = TokenStarts[static_cast<unsigned char>(at(engine.pos))];
    return kind == tkVariable ? scanName() : kind;
}

void setError(TokenKind &kind)
{
    kind = tkError;
}

// Fast path of readNumber for its common case, a run of at most 19 digits with or without a
// point: read in one pass, where the general way finds the run's end first and then reads it
// again. False, with nothing moved, for any other run. Must agree bit for bit with
// extmath::literalValue (fuzz/engine_fuzz.cpp compares the two). Pays on every bench/run.sh row
// with literals; see its "add" row.
bool readShortLiteral(Extended &value)
{
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    std::size_t p = engine.pos;
    for (; count < 19 && is(at(p), Digit); ++p, ++count)
        digits = digits * 10 + static_cast<unsigned>(at(p) - '0');
    if (at(p) == '.') {
        for (++p; count < 19 && is(at(p), Digit); ++p, ++count, ++fraction)
            digits = digits * 10 + static_cast<unsigned>(at(p) - '0');
    }
    if (count == 0 || !(p > engine.text.size() || is(at(p), RunStop)))
        return false;
    engine.pos = p;
    value = extmath::shortDecimal(digits, fraction);
    return true;
}

// The numeric literal at the position: the run that begins there read as one literal, 0 when
// the run is none; the position moves behind the run.
Extended readNumber()
{
    Extended value;
    if (readShortLiteral(value))
        return value;
    const std::size_t start = engine.pos;
    engine.pos = runEnd(start);
    return extmath::literalValue(slice(start, engine.pos));
}

TVariable &findVariable(std::string_view name)
{
    return engine.variables.find(name);
}

// The name that scan met at the position, as a variable's name.
std::string_view scannedName()
{
    return slice(engine.pos, engine.nameEnd);
}

// One function per level of the grammar, from the loosest to the tightest. Every level is
// entered with kind holding what scan found at the position, and leaves the position behind
// the blanks that follow what it read, also when it set the error mark: an operand ends with
// skipBlanks (primary, parenthesised), and the error mark is set either right before one or
// where no blank stands (at an operator, a '(' or the end of the text). A level that finds no
// operand leaves its slot alone; every slot starts at 0, so a missing operand counts 0.

void statement(Extended &slot, TokenKind &kind);
void expression(Extended &slot, TokenKind &kind);
void term(Extended &slot, TokenKind &kind);
void power(Extended &slot, TokenKind &kind);
void signedFactor(Extended &slot, TokenKind &kind);
void factor(Extended &slot, TokenKind &kind);
void primary(Extended &slot, TokenKind &kind);
void call(Extended &slot, TokenKind &kind);

// Opens a nested construct, or refuses it with the error mark when MaxNesting are open.
bool enterNested(TokenKind &kind)
{
    if (engine.nesting >= MaxNesting) {
        setError(kind);
        return false;
    }
    ++engine.nesting;
    return true;
}

// Closes what enterNested opened with its ')', which is taken even when missing (with the
// error mark).
void closeNested(TokenKind &kind)
{
    --engine.nesting;
    if (at(engine.pos) != ')')
        setError(kind);
    ++engine.pos;
    skipBlanks();
}

// Takes the infix operator at the position and scans what follows it. An operator that is the
// text's last character has no right operand: the error mark is set and false returned.
bool takeInfixOperator(TokenKind &kind)
{
    ++engine.pos;
    if (engine.pos > engine.text.size()) {
        setError(kind);
        return false;
    }
    kind = scan();
    return true;
}

// The assignment of statement, taken when '=' follows the variable just scanned: evaluates
// the right side into slot, then stores it, also when the right side set the error mark.
// False, with nothing read, when no '=' follows.
bool assignment(Extended &slot, TokenKind &kind)
{
    std::size_t p = engine.nameEnd;
    skipBlanksAt(p);
    if (at(p) != '=')
        return false;
    const std::string_view name = scannedName();
    engine.pos = p + 1;
    kind = scan();
    expression(slot, kind);
    findVariable(name).Value = slot;
    return true;
}

// '(' statement ')', at the '(': the statement into slot. The ')' is taken even when missing,
// with the error mark.
void parenthesised(Extended &slot, TokenKind &kind)
{
    if (!enterNested(kind))
        return;
    ++engine.pos;
    kind = scan();
    statement(slot, kind);
    closeNested(kind);
}

// Fast path of argument for its common case, one number or variable right before the ')':
// read without going down the levels of statement. False, with nothing read or stored, for
// any other argument (a variable followed by '=' among them: that is an assignment). Must
// agree with statement; pays on the bench/run.sh rows with calls (its "sqrtround" row).
bool readLoneOperand(Extended &slot, TokenKind kind)
{
    if (kind == tkNumber) {
        const std::size_t start = engine.pos;
        const Extended value = readNumber();
        skipBlanks();
        if (at(engine.pos) == ')') {
            slot = value;
            return true;
        }
        engine.pos = start;
    } else if (kind == tkVariable) {
        std::size_t p = engine.nameEnd;
        skipBlanksAt(p);
        if (at(p) == ')') {
            slot = findVariable(scannedName()).Value;
            engine.pos = p;
            return true;
        }
    }
    return false;
}

// A call's argument, '(' statement ')' at the '(', read as parenthesised reads it.
void argument(Extended &slot, TokenKind &kind)
{
    if (!enterNested(kind))
        return;
    ++engine.pos;
    kind = scan();
    if (!readLoneOperand(slot, kind))
        statement(slot, kind);
    closeNested(kind);
}

// The built-in that the run at the position names (nullptr for none), and where the run ends.
const builtins::Builtin *builtinAt(std::size_t &end)
{
    // Fast path: a call's run is its name, which ends at its '(' and which scanName packed on
    // the way. builtins::findPacked must find what builtins::find finds; pays on the
    // bench/run.sh rows with calls (its "sqrtround" row).
    if (at(engine.nameEnd) == '(') {
        end = engine.nameEnd;
        return builtins::findPacked(engine.callKey, end - engine.pos);
    }
    end = runEnd(engine.pos);
    return builtins::find(slice(engine.pos, end));
}

// statement := variable '=' expression | expression
//
// The levels below are compiled into statement (flatten), so that an operand costs no call
// per level; what recurses (a parenthesised statement, an exponent) and call stay calls. Pays
// on every bench/run.sh row; see its "add" row.
[[gnu::flatten]] void statement(Extended &slot, TokenKind &kind)
{
    if (kind == tkVariable && assignment(slot, kind))
        return;
    expression(slot, kind);
}

// expression := term { ('+' | '-') term }
void expression(Extended &slot, TokenKind &kind)
{
    term(slot, kind);
    if (kind == tkError)
        return;
    while (is(at(engine.pos), Additive)) {
        const char op = at(engine.pos);
        if (!takeInfixOperator(kind))
            return;
        Extended right = 0;
        term(right, kind);
        slot = op == '+' ? extmath::add(slot, right) : extmath::sub(slot, right);
        if (kind == tkError)
            return;
    }
}

// term := power { ('*' | '/' | '%') power }
void term(Extended &slot, TokenKind &kind)
{
    power(slot, kind);
    if (kind == tkError)
        return;
    while (is(at(engine.pos), Multiplicative)) {
        const char op = at(engine.pos);
        if (!takeInfixOperator(kind))
            return;
        Extended right = 0;
        power(right, kind);
        if (op == '*')
            slot = extmath::mul(slot, right);
        else if (right == 0) // negative zero included
            setError(kind);
        else if (op == '/')
            slot = extmath::div(slot, right);
        else
            slot = extmath::remainder32(slot, right);
        if (kind == tkError)
            return;
    }
}

// power := signed [ '^' power ]
void power(Extended &slot, TokenKind &kind)
{
    signedFactor(slot, kind);
    if (kind == tkError || at(engine.pos) != '^')
        return;
    // The power is taken also when the exponent set the error mark or was refused (0 then).
    Extended exponent = 0;
    if (enterNested(kind)) {
        ++engine.pos;
        kind = scan();
        power(exponent, kind);
        --engine.nesting;
    }
    slot = extmath::power(slot, exponent);
}

// signed := [ '+' | '-' ] factor
void signedFactor(Extended &slot, TokenKind &kind)
{
    // Without a sign the token is the one the caller scanned.
    const char sign = at(engine.pos);
    if (sign == '+' || sign == '-') {
        ++engine.pos;
        kind = scan();
    }
    factor(slot, kind);
    if (sign == '-')
        slot = -slot;
}

// factor := '(' statement ')' | primary
void factor(Extended &slot, TokenKind &kind)
{
    if (kind == tkOperator && at(engine.pos) == '(')
        parenthesised(slot, kind);
    else
        primary(slot, kind);
}

// primary := number | variable | call | nothing
void primary(Extended &slot, TokenKind &kind)
{
    switch (kind) {
    case tkNumber:
        slot = readNumber();
        break;
    case tkVariable:
        slot = findVariable(scannedName()).Value;
        engine.pos = engine.nameEnd;
        break;
    case tkFunction:
        call(slot, kind);
        break;
    default: // no operand
        break;
    }
    skipBlanks();
}

// call := function '(' statement ')' | constant
// The run at the position names the built-in; an unknown name sets the error mark and reads
// nothing. A function is applied to its argument also when the argument set the error mark,
// and to the slot as it was when the '(' is missing.
//
// call is kept out of statement, whose operators' path its code would crowd (bench/run.sh's
// "add" row), and has the levels of its argument compiled into it as statement has them (its
// "sinrad" row).
[[gnu::noinline, gnu::flatten]] void call(Extended &slot, TokenKind &kind)
{
    std::size_t end = 0;
    const builtins::Builtin *builtin = builtinAt(end);
    if (builtin == nullptr) {
        setError(kind);
        return;
    }
    engine.pos = end;
    if (builtin->value) {
        slot = builtin->value();
        return;
    }
    skipBlanks();
    if (at(engine.pos) != '(')
        setError(kind);
    else
        argument(slot, kind);
    if (!builtin->apply(slot))
        setError(kind);
}

} // namespace

Extended Evaluate(std::string_view text, bool &valid)
{
    engine.text = text;
    engine.pos = 1;
    engine.nesting = 0;
    Extended slot = 0;
    TokenKind kind = scan();
    if (kind != tkOther && kind != tkSemicolon)
        statement(slot, kind);
    valid = kind != tkError;
    return slot;
}

Literal ReadLiteral(std::string_view text, std::size_t start)
{
    // readNumber works on the scanner's text and position, put back here for whoever scans.
    struct ScannerKeeper
    {
        std::string_view text = engine.text;
        std::size_t pos = engine.pos;
        ~ScannerKeeper()
        {
            engine.text = text;
            engine.pos = pos;
        }
    } keeper;
    engine.text = text;
    engine.pos = start + 1;
    Literal literal;
    literal.value = readNumber();
    literal.end = engine.pos - 1;
    return literal;
}

} // namespace parser
