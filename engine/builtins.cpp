#include "engine/builtins.h"

#include "engine/extmath.h"
#include "runtime/numread.h"

#include <array>
#include <cmath>

namespace parser::builtins {

namespace {

void applyLog(Extended &x, TTokenKind &kind, Extended lnBase)
{
    if (x <= 0)
        SetError(kind);
    else
        x = extmath::div(extmath::lnX(x), lnBase);
}

// Candidates in the order they are tried; the first letter selects a group.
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

} // namespace

std::span<const Builtin> candidates(char letter)
{
    if (letter < 'A' || letter > 'Z')
        return {};
    const Group g = Groups[letter - 'A'];
    return std::span<const Builtin>(Builtins + g.first, Builtins + g.last);
}

} // namespace parser::builtins
