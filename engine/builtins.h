#pragma once

// The built-in functions and constants: their names and what they do to the argument. The
// dispatcher (CallFunction in parser.cpp) reads the name and the argument; these apply it.

#include "engine/parser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace parser::builtins {

// A function of one argument (apply set) or a constant (value set). apply replaces x by the
// function's value, or sets the error mark and leaves x alone outside the function's domain;
// both may raise the arithmetic failures of runtime/errors.h.
struct Builtin
{
    std::string_view name; // upper case
    void (*apply)(Extended &x, TTokenKind &kind) = nullptr;
    Extended (*value)() = nullptr;
};

// The built-in whose name equals run, compared case-insensitively; nullptr when none does.
const Builtin *find(std::string_view run);

// Names are looked up packed into an integer: up to eight characters, upper-cased, the first
// one highest. Among names of one length the packing is one to one.
inline constexpr std::size_t MaxPackedName = 8;

// Every byte upper-cased ('a' to 'z' only).
inline constexpr std::array<unsigned char, 256> UpperCase = [] {
    std::array<unsigned char, 256> upper {};
    for (int c = 0; c < 256; ++c)
        upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return upper;
}();

// key, the packing of a name, extended by the character c.
constexpr std::uint64_t packChar(std::uint64_t key, char c)
{
    return key << 8 | UpperCase[static_cast<unsigned char>(c)];
}

// The table behind findPacked, defined with the built-ins: the slot of a key is the top
// HashBits bits of key * HashMultiplier, distinct for every built-in. An empty slot has
// length 0.
struct HashSlot
{
    std::uint64_t key = 0;
    std::size_t length = 0;
    const Builtin *builtin = nullptr;
};
inline constexpr int HashBits = 6;
extern const std::uint64_t HashMultiplier;
extern const std::array<HashSlot, std::size_t(1) << HashBits> HashSlots;

// find for a name of length characters packed into key (longer names lose their first
// characters; they name no built-in anyway).
inline const Builtin *findPacked(std::uint64_t key, std::size_t length)
{
    if (length - 1 >= MaxPackedName)
        return nullptr;
    const HashSlot &slot = HashSlots[key * HashMultiplier >> (64 - HashBits)];
    // Equal keys of equal lengths are equal names.
    return slot.key == key && slot.length == length ? slot.builtin : nullptr;
}

// The random generator's next number for n (the seed lives with the rest of the engine's
// state, in parser.cpp).
std::int32_t nextRandom(std::int32_t n);

} // namespace parser::builtins
