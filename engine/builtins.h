#pragma once

// The built-in functions and constants: their names and what they do to the argument. The
// dispatcher (CallFunction in parser.cpp) reads the name and the argument; these apply it.

#include "engine/parser.h"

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

// The random generator's next number for n (the seed lives with the rest of the engine's
// state, in parser.cpp).
std::int32_t nextRandom(std::int32_t n);

} // namespace parser::builtins
