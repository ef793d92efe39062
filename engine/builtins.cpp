#include "engine/builtins.h"

#include "engine/extmath.h"
#include "runtime/numread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace parser::builtins {

namespace {

// Every byte upper-cased ('a' to 'z' only).
constexpr std::array<unsigned char, 256> makeUpperCase()
{
    std::array<unsigned char, 256> upper {};
    for (int c = 0; c < 256; ++c)
        upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}

constexpr std::array<unsigned char, 256> UpperCase = makeUpperCase();

// A name of up to eight characters, upper-cased, packed into an integer with its first
// character highest, so that names compare in one step. For names that begin with a letter
// (never NUL) the packing is one to one, whatever their lengths.
constexpr std::size_t MaxPackedName = 8;

constexpr std::uint64_t packedName(std::string_view name)
{
    std::uint64_t key = 0;
    for (char c : name)
        key = key << 8 | UpperCase[static_cast<unsigned char>(c)];
    return key;
}

void applyLog(Extended &x, TTokenKind &kind, Extended lnBase)
{
    if (x <= 0)
        SetError(kind);
    else
        x = extmath::div(extmath::lnX(x), lnBase);
}

// The built-ins, grouped by first letter.
constexpr Builtin Builtins[] = {
    {"ABS", [](Extended &x, TTokenKind &) { x = std::fabs(x); }},
    {"ARCTAN", [](Extended &x, TTokenKind &) { x = extmath::arctanDeg(x); }},
    {"ARCSIN",
        [](Extended &x, TTokenKind &kind) {
            if (std::fabs(x) >= 1)
                SetError(kind);
            else
                x = extmath::arcsinDeg(x);
        }},
    {"ARCCOS",
        [](Extended &x, TTokenKind &kind) {
            if (x == 0 || x >= 1)
                SetError(kind);
            else
                x = extmath::arccosDeg(x);
        }},
    {"COS", [](Extended &x, TTokenKind &) { x = extmath::cosX(x); }},
    {"COTAN",
        [](Extended &x, TTokenKind &kind) {
            const Extended s = extmath::sinX(x);
            if (s == 0)
                SetError(kind);
            else
                x = extmath::div(extmath::cosX(x), s);
        }},
    {"EXP", [](Extended &x, TTokenKind &) { x = extmath::expX(x); }},
    {"E", nullptr, [] { return extmath::expX(1); }},
    {"LN", [](Extended &x, TTokenKind &kind) { applyLog(x, kind, 1); }},
    {"LOG", [](Extended &x, TTokenKind &kind) { applyLog(x, kind, extmath::ln10()); }},
    {"LOG2", [](Extended &x, TTokenKind &kind) { applyLog(x, kind, extmath::ln2()); }},
    {"PI", nullptr, [] { return extmath::Pi; }},
    {"RANDOM", [](Extended &x, TTokenKind &) { x = nextRandom(rt::truncToInt32(x)); }},
    {"ROUND", [](Extended &x, TTokenKind &) { x = rt::roundToInt32(x); }},
    {"RAD", [](Extended &x, TTokenKind &) { x = extmath::mul(x, extmath::RadPerDegree); }},
    {"SIN", [](Extended &x, TTokenKind &) { x = extmath::sinX(x); }},
    {"SQR", [](Extended &x, TTokenKind &) { x = extmath::mul(x, x); }},
    {"SQRT", [](Extended &x, TTokenKind &) { x = extmath::sqrtX(x); }},
    {"TAN",
        [](Extended &x, TTokenKind &kind) {
            const Extended c = extmath::cosX(x);
            if (c == 0)
                SetError(kind);
            else
                x = extmath::div(extmath::sinX(x), c);
        }},
    {"TRUNC", [](Extended &x, TTokenKind &) { x = rt::truncToInt32(x); }},
};

// The candidates of each first letter: Builtins[first] up to Builtins[last].
struct Group
{
    int first = 0;
    int last = 0;
};

constexpr std::array<Group, 26> makeGroups()
{
    std::array<Group, 26> groups {};
    for (int i = 0; i < int(std::size(Builtins)); ++i) {
        Group &g = groups[Builtins[i].name[0] - 'A'];
        if (g.first == g.last)
            g.first = i;
        g.last = i + 1;
    }
    return groups;
}

constexpr std::array<Group, 26> Groups = makeGroups();

constexpr std::array<std::uint64_t, std::size(Builtins)> makeKeys()
{
    std::array<std::uint64_t, std::size(Builtins)> keys {};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = packedName(Builtins[i].name);
    return keys;
}

// The packed name of each built-in.
constexpr std::array<std::uint64_t, std::size(Builtins)> Keys = makeKeys();

static_assert(std::all_of(std::begin(Builtins), std::end(Builtins),
    [](const Builtin &b) { return b.name.size() <= MaxPackedName; }));

} // namespace

const Builtin *find(std::string_view run)
{
    if (run.empty() || run.size() > MaxPackedName)
        return nullptr;
    const unsigned char letter = UpperCase[static_cast<unsigned char>(run[0])];
    if (letter < 'A' || letter > 'Z')
        return nullptr;
    const Group g = Groups[letter - 'A'];
    const std::uint64_t key = packedName(run);
    for (int i = g.first; i < g.last; ++i) {
        if (Keys[i] == key)
            return &Builtins[i];
    }
    return nullptr;
}

} // namespace parser::builtins
