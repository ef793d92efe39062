#pragma once

// The built-in functions and constants: their names and what they do to the argument. The
// evaluator (parser.cpp) reads the name and the argument; these apply it.

#include "engine/uppercase.h"
#include "runtime/extended.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace parser::builtins {

// A function of one argument (apply set) or a constant (value set). apply replaces x by the
// function's value and returns true, or returns false and leaves x alone when x lies outside
// the function's domain (the evaluator then sets the error mark). Both may raise the
// arithmetic failures of runtime/errors.h.
struct Builtin
{
    std::string_view name; // upper case, at most eight letters and digits
    bool (*apply)(Extended &x) = nullptr;
    Extended (*value)() = nullptr;

    bool isConstant() const { return value != nullptr; }
};

// Every built-in: the eighteen functions and the constants PI and E.
std::span<const Builtin> all();

// The built-in whose name equals run, compared case-insensitively; nullptr when none does.
const Builtin *find(std::string_view run);

// A name packed into an integer, one upper-cased byte a character, the first one highest, is
// built up by this step: key extended by the character c.
constexpr std::uint64_t packChar(std::uint64_t key, char c)
{
    return key << 8 | UpperCase[static_cast<unsigned char>(c)];
}

// find for a name of length characters packed by packChar (a name of more than eight loses its
// first characters in the key; it names no built-in anyway). The fast way of looking up the
// names the scanner packs while it reads them: a call's, and any other name's to tell the
// constants from variables.
const Builtin *findPacked(std::uint64_t key, std::size_t length);

} // namespace parser::builtins
