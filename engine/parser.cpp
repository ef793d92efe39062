#include "engine/parser.h"

#include "engine/builtins.h"
#include "engine/extmath.h"

#include <algorithm>
#include <array>
#include <deque>

namespace parser {

namespace {

// ---- Character classes ----

enum CharClass : std::uint16_t {
    Blank = 1,
    Operator = 2,
    NameDelimiter = 4,
    RunStop = 8,
    Digit = 16,
    Letter = 32,
    CallStop = 64, // where ScanName stops looking for the '(' of a call
    Additive = 128,
    Multiplicative = 256,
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
    mark("\t %)*+-/;=\\^", NameDelimiter);
    mark(" %()*+-/;=\\^", RunStop);
    mark("0123456789", Digit);
    mark("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", Letter);
    mark("\t %()*+-/;=\\^", CallStop);
    mark("+-", Additive);
    mark("*/%", Multiplicative);
    return classes;
}

constexpr std::array<std::uint16_t, 256> Classes = makeClasses();

// The token a character begins; a letter begins a name, which ScanName classifies.
constexpr std::array<TTokenKind, 256> makeTokenStarts()
{
    std::array<TTokenKind, 256> kinds {};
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

constexpr std::array<TTokenKind, 256> TokenStarts = makeTokenStarts();

bool is(char c, std::uint16_t cls)
{
    return Classes[static_cast<unsigned char>(c)] & cls;
}

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// ---- Process-wide state ----

// Scanner: the text under evaluation and the 1-based position in it.
std::string_view exprText;
std::size_t exprPos = 1;
// The name last read by ScanName is the text from nameStart to nameEnd, upper-cased. The end
// of a function's name is found only when asked for (NameEnd, LastName): the evaluator never
// needs it, and in sin(sin(sin(x))) every name would run to the same far delimiter.
std::size_t nameStart = 1;
std::size_t nameEnd = 1;
bool nameEndKnown = true;
// When that name is a call: the position of its '(', where the name's run ends, and the
// name packed for the built-in lookup, so that CallFunction need not read the run again.
// nameParen is 0 otherwise.
std::size_t nameParen = 0;
std::uint64_t nameKey = 0;

// Evaluator: the variable table (a deque, so entries never move) and the open constructs.
std::deque<TVariable> variables;
int nesting = 0;

// Built-ins: the random generator's seed.
std::uint32_t randSeed = 0;

// ---- Scanner helpers ----

std::size_t length()
{
    return exprText.size();
}

// The character at a 1-based position; NUL outside the text.
char at(std::size_t p)
{
    return p - 1 < exprText.size() ? exprText[p - 1] : '\0';
}

// slice for positions that reach outside the text.
[[gnu::noinline]] std::string_view clampedSlice(std::size_t from, std::size_t to)
{
    from = std::min(std::max<std::size_t>(from, 1), length() + 1);
    to = std::min(std::max(to, from), length() + 1);
    return exprText.substr(from - 1, to - from);
}

// The text from position from up to (not including) to, clamped to the text.
inline std::string_view slice(std::size_t from, std::size_t to)
{
    if (from >= 1 && from <= to && to <= length() + 1) [[likely]]
        return std::string_view(exprText.data() + from - 1, to - from);
    return clampedSlice(from, to);
}

std::string upperCopy(std::string_view text)
{
    std::string result(text);
    for (char &c : result)
        c = upper(c);
    return result;
}

// NUL, the character outside the text, is no blank.
void skipBlanksAt(std::size_t &p)
{
    while (is(at(p), Blank))
        ++p;
}

void skipBlanks()
{
    skipBlanksAt(exprPos);
}

// Reads a name at pos as ReadName does, without copying it; returns where it starts.
std::size_t readNameRange(std::size_t &pos)
{
    skipBlanksAt(pos);
    const std::size_t start = pos;
    std::size_t end = pos;
    while (end <= length() && !is(at(end), NameDelimiter))
        ++end;
    // A trailing 0xFF is left for the next token (unless it is the whole name).
    if (end - start > 1 && static_cast<unsigned char>(at(end - 1)) == 0xFF)
        --end;
    pos = end;
    return start;
}

std::size_t runEndFrom(std::size_t p)
{
    while (p <= length() && !is(at(p), RunStop))
        ++p;
    return p;
}

// Whether the run at ExprPos equals name (upper case); if so, moves ExprPos behind it.
bool runMatches(std::string_view name)
{
    const std::size_t n = name.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (upper(at(exprPos + i)) != name[i])
            return false;
    }
    const std::size_t behind = exprPos + n;
    if (behind <= length() && !is(at(behind), RunStop))
        return false;
    exprPos = behind;
    return true;
}

// ---- Variables ----

// Whether name, upper-cased, equals stored (upper case already).
bool sameName(std::string_view stored, std::string_view name)
{
    if (stored.size() != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (stored[i] != upper(name[i]))
            return false;
    }
    return true;
}

TVariable &findVariable(std::string_view name)
{
    for (TVariable &v : variables) {
        if (sameName(v.Name, name))
            return v;
    }
    TVariable &v = variables.emplace_back();
    v.Name = upperCopy(name);
    return v;
}

// ---- Scanning ----

// The name at p (behind blanks) as ScanName reads and classifies it.
TTokenKind scanNameAt(std::size_t p)
{
    nameStart = p;
    const std::string_view text = exprText;
    std::uint64_t key = 0;
    while (p <= text.size() && !is(text[p - 1], CallStop)) {
        key = builtins::packChar(key, text[p - 1]);
        ++p;
    }
    if (at(p) == '(') {
        nameParen = p;
        nameKey = key;
        nameEndKnown = false;
        return tkFunction;
    }
    // A trailing 0xFF is left for the next token (unless it is the whole name).
    if (p - nameStart > 1 && static_cast<unsigned char>(at(p - 1)) == 0xFF)
        --p;
    nameParen = 0;
    nameEnd = p;
    nameEndKnown = true;
    const std::string_view name = slice(nameStart, nameEnd);
    const bool pi = name.size() == 2 && upper(name[0]) == 'P' && upper(name[1]) == 'I';
    const bool e = name.size() == 1 && upper(name[0]) == 'E';
    return pi || e ? tkFunction : tkVariable;
}

// Scan: skips blanks and classifies the token at ExprPos.
[[gnu::always_inline]] inline TTokenKind scan()
{
    skipBlanks();
    const TTokenKind kind = TokenStarts[static_cast<unsigned char>(at(exprPos))];
    return kind == tkVariable ? scanNameAt(exprPos) : kind;
}

// ---- Literals ----

// ReadNumber for a run that is no short decimal literal.
[[gnu::noinline]] Extended readLongNumber(std::size_t start)
{
    exprPos = runEndFrom(start);
    return extmath::literalValue(slice(start, exprPos));
}

// ReadNumber. Up to 19 digits with or without a point, the common case, take the short way.
[[gnu::always_inline]] inline Extended readNumber()
{
    const std::size_t start = exprPos;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    std::size_t p = start;
    for (; count < 19 && is(at(p), Digit); ++p, ++count)
        digits = digits * 10 + static_cast<unsigned>(at(p) - '0');
    if (at(p) == '.') {
        for (++p; count < 19 && is(at(p), Digit); ++p, ++count, ++fraction)
            digits = digits * 10 + static_cast<unsigned>(at(p) - '0');
    }
    if (count == 0 || !(p > length() || is(at(p), RunStop))) [[unlikely]]
        return readLongNumber(start);
    exprPos = p;
    return fraction == 0 ? static_cast<Extended>(digits) : extmath::shortDecimal(digits, fraction);
}

// ---- Evaluator levels ----
//
// Every level is entered with kind holding what Scan found at ExprPos. Every level leaves
// ExprPos behind the blanks that follow what it read, also when it set the error mark: an
// operand ends with SkipBlanks (Primary, closeParenthesis), and the error mark is set either
// right before one or where no blank stands (at an operator, a '(' or the end of the text).

inline void Expression(Extended &slot, TTokenKind &kind);
inline void Term(Extended &slot, TTokenKind &kind);
inline void PowerFactor(Extended &slot, TTokenKind &kind);
inline void SignedFactor(Extended &slot, TTokenKind &kind);
inline void Factor(Extended &slot, TTokenKind &kind);
inline void Primary(Extended &slot, TTokenKind &kind);

// Opens a nested construct, or refuses it with the error mark when MaxNesting are open.
bool enterNested(TTokenKind &kind)
{
    if (nesting >= MaxNesting) [[unlikely]] {
        SetError(kind);
        return false;
    }
    ++nesting;
    return true;
}

// The ')' that ends a parenthesised statement or an argument; taken even when missing.
inline void closeParenthesis(TTokenKind &kind)
{
    if (at(exprPos) != ')')
        SetError(kind);
    ++exprPos;
    skipBlanks();
}

// The assignment branch of Statement, taken when '=' follows the variable just scanned:
// evaluates the right side, then stores it. False, with nothing moved, when no '=' follows.
bool assignment(Extended &slot, TTokenKind &kind)
{
    std::size_t p = nameEnd;
    skipBlanksAt(p);
    if (at(p) != '=')
        return false;
    const std::string_view name = slice(nameStart, nameEnd);
    exprPos = p + 1;
    kind = scan();
    Expression(slot, kind);
    findVariable(name).Value = slot;
    return true;
}

// Takes the infix operator at ExprPos and scans what follows it. An operator that is the
// text's last character has no right operand: the error mark is set and false returned.
[[gnu::always_inline]] inline bool takeInfixOperator(char &op, TTokenKind &kind)
{
    op = at(exprPos++);
    if (exprPos > length()) {
        SetError(kind);
        return false;
    }
    kind = scan();
    return true;
}

// expression := term { ('+' | '-') term }
[[gnu::always_inline]] inline void Expression(Extended &slot, TTokenKind &kind)
{
    Term(slot, kind);
    if (kind == tkError)
        return;
    while (is(at(exprPos), Additive)) {
        char op;
        if (!takeInfixOperator(op, kind))
            return;
        Extended right = 0;
        Term(right, kind);
        slot = op == '+' ? extmath::add(slot, right) : extmath::sub(slot, right);
        if (kind == tkError)
            return;
    }
}

// term := power { ('*' | '/' | '%') power }
[[gnu::always_inline]] inline void Term(Extended &slot, TTokenKind &kind)
{
    PowerFactor(slot, kind);
    if (kind == tkError)
        return;
    while (is(at(exprPos), Multiplicative)) {
        char op;
        if (!takeInfixOperator(op, kind))
            return;
        Extended right = 0;
        PowerFactor(right, kind);
        if (op == '*')
            slot = extmath::mul(slot, right);
        else if (right == 0)
            SetError(kind);
        else if (op == '/')
            slot = extmath::div(slot, right);
        else
            slot = extmath::remainder32(slot, right);
        if (kind == tkError)
            return;
    }
}

// The '^' power part of PowerFactor, at the '^': raises slot to the exponent.
[[gnu::noinline]] void raiseToExponent(Extended &slot, TTokenKind &kind)
{
    Extended exponent = 0;
    if (enterNested(kind)) {
        ++exprPos;
        kind = scan();
        PowerFactor(exponent, kind);
        --nesting;
    }
    slot = extmath::power(slot, exponent);
}

// power := signed [ '^' power ]
[[gnu::always_inline]] inline void PowerFactor(Extended &slot, TTokenKind &kind)
{
    SignedFactor(slot, kind);
    if (kind == tkError || at(exprPos) != '^')
        return;
    raiseToExponent(slot, kind);
}

// signed := [ '+' | '-' ] factor
[[gnu::always_inline]] inline void SignedFactor(Extended &slot, TTokenKind &kind)
{
    // Without a sign the token is the one the caller scanned.
    const char sign = at(exprPos);
    if (sign == '+' || sign == '-') {
        ++exprPos;
        kind = scan();
    }
    Factor(slot, kind);
    if (sign == '-')
        slot = -slot;
}

// factor := '(' statement ')' | primary
[[gnu::always_inline]] inline void Factor(Extended &slot, TTokenKind &kind)
{
    if (kind != tkOperator || at(exprPos) != '(') {
        Primary(slot, kind);
        return;
    }
    if (!enterNested(kind))
        return;
    ++exprPos;
    kind = scan();
    Statement(slot, kind);
    --nesting;
    closeParenthesis(kind);
}

// primary := number | variable | function call | constant | nothing
[[gnu::always_inline]] inline void Primary(Extended &slot, TTokenKind &kind)
{
    switch (kind) {
    case tkVariable:
        exprPos = nameEnd;
        slot = findVariable(slice(nameStart, nameEnd)).Value;
        break;
    case tkNumber:
        slot = readNumber();
        break;
    case tkFunction:
        CallFunction(slot, kind);
        break;
    default:
        break;
    }
    skipBlanks();
}

} // namespace

// ---- Evaluation ----

Extended Evaluate(std::string_view text, bool &valid)
{
    StartScan(text);
    nesting = 0;
    Extended slot = 0;
    TTokenKind kind = scan();
    if (kind != tkOther && kind != tkSemicolon)
        Statement(slot, kind);
    valid = kind != tkError;
    return slot;
}

void ResetEngine()
{
    ClearVariables();
    randSeed = 0;
}

// statement := name '=' expression | expression
void Statement(Extended &slot, TTokenKind &kind)
{
    if (kind == tkVariable && assignment(slot, kind))
        return;
    Expression(slot, kind);
}

TVariable &FindVariable(std::string_view name)
{
    return findVariable(name);
}

void ClearVariables()
{
    variables.clear();
}

std::size_t VariableCount()
{
    return variables.size();
}

// ---- Scanner ----

void StartScan(std::string_view text)
{
    exprText = text;
    exprPos = 1;
    nameParen = 0;
}

std::string_view ExprText()
{
    return exprText;
}

std::size_t ExprPos()
{
    return exprPos;
}

std::size_t NameEnd()
{
    if (!nameEndKnown) {
        nameEnd = nameStart;
        readNameRange(nameEnd);
        nameEndKnown = true;
    }
    return nameEnd;
}

std::string LastName()
{
    return upperCopy(slice(nameStart, NameEnd()));
}

void SkipBlanks()
{
    skipBlanks();
}

std::string ReadName(std::size_t &pos)
{
    const std::size_t start = readNameRange(pos);
    return upperCopy(slice(start, pos));
}

std::string ReadRun()
{
    const std::size_t start = exprPos;
    exprPos = runEndFrom(exprPos);
    return upperCopy(slice(start, exprPos));
}

Extended ReadNumber()
{
    return readNumber();
}

TTokenKind ScanName()
{
    std::size_t p = exprPos;
    skipBlanksAt(p);
    return scanNameAt(p);
}

TTokenKind Scan()
{
    return scan();
}

void SetError(TTokenKind &kind)
{
    kind = tkError;
}

// ---- Built-ins ----

namespace {

// An argument that is one number or one variable right before its ')', the common case, read
// the short way into slot as Statement would read it. False, with nothing moved or stored, for
// any other argument (a variable followed by '=' among them: that is an assignment).
[[gnu::noinline]] bool loneOperand(Extended &slot, TTokenKind kind)
{
    if (kind == tkNumber) {
        const std::size_t start = exprPos;
        const Extended value = readNumber();
        skipBlanks();
        if (at(exprPos) == ')') {
            slot = value;
            return true;
        }
        exprPos = start;
        return false;
    }
    if (kind == tkVariable) {
        std::size_t p = nameEnd;
        skipBlanksAt(p);
        if (at(p) != ')')
            return false;
        slot = findVariable(slice(nameStart, nameEnd)).Value;
        exprPos = p;
        return true;
    }
    return false;
}

// A call's parenthesised argument, into slot; its ')' is taken even when missing.
inline void readArgument(Extended &slot, TTokenKind &kind)
{
    skipBlanks();
    if (at(exprPos) != '(') {
        SetError(kind);
        return;
    }
    if (!enterNested(kind))
        return;
    ++exprPos;
    kind = scan();
    if (!((kind == tkNumber || kind == tkVariable) && loneOperand(slot, kind)))
        Statement(slot, kind);
    --nesting;
    closeParenthesis(kind);
}

// The built-in named by the run at ExprPos, and where that run ends; both known already
// when ScanName found a call there.
const builtins::Builtin *callee(std::size_t &end)
{
    if (nameParen != 0 && nameStart == exprPos) {
        end = nameParen;
        return builtins::findPacked(nameKey, nameParen - nameStart);
    }
    end = runEndFrom(exprPos);
    return builtins::find(slice(exprPos, end));
}

} // namespace

std::int32_t builtins::nextRandom(std::int32_t n)
{
    return extmath::nextRandom(randSeed, n);
}

void CallFunction(Extended &slot, TTokenKind &kind)
{
    std::size_t end = 0;
    const builtins::Builtin *b = callee(end);
    if (b == nullptr) {
        SetError(kind);
        return;
    }
    exprPos = end;
    if (b->value) {
        slot = b->value();
    } else {
        readArgument(slot, kind);
        b->apply(slot, kind);
    }
}

bool MatchFunction(std::string_view name, Extended &slot, TTokenKind &kind)
{
    if (!runMatches(name))
        return false;
    readArgument(slot, kind);
    return true;
}

bool MatchConstant(std::string_view name)
{
    return runMatches(name);
}

} // namespace parser
