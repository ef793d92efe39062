#pragma once

// Extended arithmetic of the evaluator with its failures made explicit.
//
// Every value the engine holds is finite, so a result is checked only for what its finite
// operands can produce: an infinity means overflow (EOverflow), a NaN an invalid operation
// (EInvalidOp). Underflow stays silent. No function here touches engine state.

#include "runtime/extended.h"
#include "runtime/finite.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace extmath {

inline constexpr Extended Pi = 3.14159265358979323846264338327950288L;
// pi/180 and 180/pi, each rounded once to extended.
inline constexpr Extended RadPerDegree = 0.0174532925199432957692369076848861271L;
inline constexpr Extended DegreePerRad = 57.2957795130823208767981548141051703L;

inline Extended add(Extended a, Extended b)
{
    return rt::finiteOrThrow(a + b);
}
inline Extended sub(Extended a, Extended b)
{
    return rt::finiteOrThrow(a - b);
}
inline Extended mul(Extended a, Extended b)
{
    return rt::finiteOrThrow(a * b);
}
// b must not be zero (the evaluator refuses that with the error mark first).
inline Extended div(Extended a, Extended b)
{
    return rt::finiteOrThrow(a / b);
}

// Power of base b and exponent e as '^' computes it: 0^0 = 1, 0^e = 0, a general power, and
// on any failure of that the signed fallback s*exp(e*ln|b|). Throws EOverflow only when the
// fallback overflows.
Extended power(Extended b, Extended e);

// The truncating 32-bit remainder of '%'. Throws EInvalidOp (operand outside 32 bits),
// EDivByZero (divisor truncates to 0) or EIntOverflow (-2147483648 % -1).
Extended remainder32(Extended a, Extended b);

// The elementary functions as the built-ins define them. Domain checks that set the error
// mark are the caller's; these only raise arithmetic failures.
// Beyond 2^63 the x87 sine and cosine instructions give up; the built-ins then answer 0.
inline constexpr Extended TrigLimit = 9223372036854775808.0L; // 2^63

inline Extended sinX(Extended x)
{
    return std::fabs(x) >= TrigLimit ? 0 : std::sin(x);
}
inline Extended cosX(Extended x)
{
    return std::fabs(x) >= TrigLimit ? 0 : std::cos(x);
}
Extended expX(Extended x); // EOverflow beyond the range
Extended sqrtX(Extended x); // EInvalidOp below 0
Extended lnX(Extended x); // x > 0
Extended ln10();
Extended ln2();
Extended arctanDeg(Extended x);
Extended arcsinDeg(Extended x); // |x| < 1
Extended arccosDeg(Extended x); // x != 0 and x < 1; EInvalidOp below -1

// The random generator's step: advances seed and returns the number for n.
std::int32_t nextRandom(std::uint32_t &seed, std::int32_t n);

// The value of a literal: digits [. digits] [E [sign] digits] ('E' or 'e', the sign '+' or
// '-'), where a leading '.' stands for "0.". Correctly rounded; EOverflow beyond the extended
// range, silently 0 or subnormal below it. nullopt for a text of any other shape, which is no
// literal.
std::optional<Extended> literalValue(std::string_view literal);

// 10^0 to 10^27, each exact in extended (5^27 < 2^64).
inline constexpr std::array<Extended, 28> PowersOfTen = [] {
    std::array<Extended, 28> powers {};
    Extended p = 1;
    for (Extended &power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// digits / 10^fraction, correctly rounded (one rounding of exact operands); fraction at most 19.
inline Extended shortDecimal(std::uint64_t digits, int fraction)
{
    const Extended m = static_cast<Extended>(digits);
    return fraction == 0 ? m : m / PowersOfTen[fraction];
}

} // namespace extmath
