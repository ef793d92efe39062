#include "engine/builtins.h"

#include "engine/enginestate.h"
#include "engine/extmath.h"
#include "runtime/numread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace parser::builtins {

namespace {

// Replaces x by value and tells that x lay inside the domain.
bool store(Extended &x, Extended value)
{
    x = value;
    return true;
}

bool applyLog(Extended &x, Extended lnBase)
{
    return x > 0 && store(x, extmath::div(extmath::lnX(x), lnBase));
}

// The built-ins, grouped by first letter.
constexpr Builtin Builtins[] = {
    {"ABS", [](Extended &x) { return store(x, std::fabs(x)); }},
    {"ARCTAN", [](Extended &x) { return store(x, extmath::arctanDeg(x)); }},
    {"ARCSIN", [](Extended &x) { return std::fabs(x) < 1 && store(x, extmath::arcsinDeg(x)); }},
    {"ARCCOS", [](Extended &x) { return x != 0 && x < 1 && store(x, extmath::arccosDeg(x)); }},
    {"COS", [](Extended &x) { return store(x, extmath::cosX(x)); }},
    {"COTAN",
        [](Extended &x) {
            const Extended s = extmath::sinX(x);
            return s != 0 && store(x, extmath::div(extmath::cosX(x), s));
        }},
    {"EXP", [](Extended &x) { return store(x, extmath::expX(x)); }},
    {"E", nullptr, [] { return extmath::expX(1); }},
    {"LN", [](Extended &x) { return applyLog(x, 1); }},
    {"LOG", [](Extended &x) { return applyLog(x, extmath::ln10()); }},
    {"LOG2", [](Extended &x) { return applyLog(x, extmath::ln2()); }},
    {"PI", nullptr, [] { return extmath::Pi; }},
    {"RANDOM",
        [](Extended &x) {
            return store(x, extmath::nextRandom(engine.randomSeed, rt::truncToInt32(x)));
        }},
    {"ROUND", [](Extended &x) { return store(x, rt::roundToInt32(x)); }},
    {"RAD", [](Extended &x) { return store(x, extmath::mul(x, extmath::RadPerDegree)); }},
    {"SIN", [](Extended &x) { return store(x, extmath::sinX(x)); }},
    {"SQR", [](Extended &x) { return store(x, extmath::mul(x, x)); }},
    {"SQRT", [](Extended &x) { return store(x, extmath::sqrtX(x)); }},
    {"TAN",
        [](Extended &x) {
            const Extended c = extmath::cosX(x);
            return c != 0 && store(x, extmath::div(extmath::sinX(x), c));
        }},
    {"TRUNC", [](Extended &x) { return store(x, rt::truncToInt32(x)); }},
};

// What the lookups rely on: a name of one to eight upper-case letters and digits (the packed
// key holds eight bytes, and find compares with the run upper-cased), and either a function
// or a constant.
constexpr bool wellFormed(const Builtin &b)
{
    const bool nameFits = !b.name.empty() && b.name.size() <= 8
        && std::all_of(b.name.begin(), b.name.end(),
            [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
    return nameFits && (b.apply == nullptr) != (b.value == nullptr);
}
static_assert(std::all_of(std::begin(Builtins), std::end(Builtins), wellFormed),
    "a built-in's name must be 1 to 8 upper-case letters or digits, and it must be a function "
    "or a constant");

// Whether run, upper-cased, equals name (upper case).
bool sameName(std::string_view name, std::string_view run)
{
    if (name.size() != run.size())
        return false;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (static_cast<unsigned char>(name[i]) != upperCase(run[i]))
            return false;
    }
    return true;
}

// The lookup of a call's name packed while the scanner reads it (findPacked) is a fast path:
// a perfect hash of the packed names, made at compile time. It must find what find finds, and
// pays on the bench/run.sh rows with calls (its "sqrtround" row).

constexpr std::uint64_t packedName(std::string_view name)
{
    std::uint64_t key = 0;
    for (char c : name)
        key = packChar(key, c);
    return key;
}

constexpr int HashBits = 6;

constexpr std::size_t slotOf(std::uint64_t key, std::uint64_t multiplier)
{
    return static_cast<std::size_t>(key * multiplier >> (64 - HashBits));
}

// A multiplier under which every built-in has a slot of its own.
constexpr std::uint64_t findMultiplier()
{
    for (std::uint64_t m = 0x9E3779B97F4A7C15;; m += 0x5851F42D4C957F2E) { // odd, even step
        std::array<bool, std::size_t(1) << HashBits> used {};
        bool distinct = true;
        for (const Builtin &b : Builtins) {
            const std::size_t slot = slotOf(packedName(b.name), m);
            distinct = distinct && !used[slot];
            used[slot] = true;
        }
        if (distinct)
            return m;
    }
}

constexpr std::uint64_t HashMultiplier = findMultiplier();

struct HashSlot
{
    std::uint64_t key = 0;
    const Builtin *builtin = nullptr; // nullptr for an empty slot
};

constexpr std::array<HashSlot, std::size_t(1) << HashBits> HashSlots = [] {
    std::array<HashSlot, std::size_t(1) << HashBits> slots {};
    for (const Builtin &b : Builtins)
        slots[slotOf(packedName(b.name), HashMultiplier)] = {packedName(b.name), &b};
    return slots;
}();

} // namespace

std::span<const Builtin> all()
{
    return Builtins;
}

const Builtin *find(std::string_view run)
{
    for (const Builtin &b : Builtins) {
        if (sameName(b.name, run))
            return &b;
    }
    return nullptr;
}

const Builtin *findPacked(std::uint64_t key, std::size_t length)
{
    // Packed names of one length are equal only when the names are.
    const HashSlot &slot = HashSlots[slotOf(key, HashMultiplier)];
    return slot.key == key && slot.builtin && slot.builtin->name.size() == length ? slot.builtin
                                                                                  : nullptr;
}

} // namespace parser::builtins
