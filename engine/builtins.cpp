#include "engine/builtins.h"

#include "engine/extmath.h"
#include "runtime/numread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace parser::builtins {

namespace {

constexpr std::uint64_t packedName(std::string_view name)
{
    std::uint64_t key = 0;
    for (char c : name)
        key = packChar(key, c);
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

constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t m)
{
    return static_cast<std::size_t>(key * m >> (64 - HashBits));
}

// A multiplier under which every built-in has a slot of its own.
constexpr std::uint64_t findMultiplier()
{
    for (std::uint64_t m = 0x9E3779B97F4A7C15;; m += 0x5851F42D4C957F2E) { // odd, even step
        std::array<bool, std::size_t(1) << HashBits> used {};
        bool distinct = true;
        for (std::uint64_t key : Keys) {
            distinct = distinct && !used[slotOf(key, m)];
            used[slotOf(key, m)] = true;
        }
        if (distinct)
            return m;
    }
}

} // namespace

constexpr std::uint64_t HashMultiplier = findMultiplier();

constexpr std::array<HashSlot, std::size_t(1) << HashBits> HashSlots = [] {
    std::array<HashSlot, std::size_t(1) << HashBits> slots {};
    for (std::size_t i = 0; i < Keys.size(); ++i)
        slots[slotOf(Keys[i], HashMultiplier)] = {Keys[i], Builtins[i].name.size(), &Builtins[i]};
    return slots;
}();

const Builtin *find(std::string_view run)
{
    return findPacked(packedName(run), run.size());
}

} // namespace parser::builtins
