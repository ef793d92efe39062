#pragma once

// Definite integrals of a function of x, evaluated through the engine at extended x: an
// adaptive 21-point Gauss-Kronrod rule in extended precision with an error estimate, on the
// interval mapped so that integrable singularities at its ends (sqrt(x) or 1/sqrt(x) from 0)
// become smooth. A pole inside the interval or at an end, or a stretch where the function has
// no value, is reported as such and never as a number.

#include "runtime/extended.h"

#include <string>
#include <string_view>

namespace calculus {

enum class IntegralOutcome {
    Value, // value and error hold the integral
    Divergent, // a pole, or values beyond the extended range: "발산"
    NoValueInside, // the function has the error mark or fails on part of the interval
    Random, // random(n) takes a new value each time
    TooWide, // b - a lies beyond the extended range
};

struct Integral
{
    IntegralOutcome outcome = IntegralOutcome::Value;
    Extended value = 0;
    // An estimate of |value - the integral|, pessimistic as Gauss-Kronrod estimates are;
    // larger than the wanted 1E-17 of the integral of |f| when the evaluations ran out first
    // (a jump, wild oscillation).
    Extended error = 0;
    long evaluations = 0; // of the function
    std::string failure; // the message for the user, in Korean, when outcome is not Value

    bool ok() const { return outcome == IntegralOutcome::Value; }
};

// The integral of function over [a, b] (a > b gives the negative of [b, a]), a and b finite.
// The function is evaluated as the engine evaluates it after "x=" and x's exact literal.
// Leaves the engine's variables and random seed as they were. Throws nothing but
// std::bad_alloc.
Integral integrate(std::string_view function, Extended a, Extended b);

} // namespace calculus
