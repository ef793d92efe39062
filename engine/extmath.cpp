#include "engine/extmath.h"

#include "runtime/errors.h"
#include "runtime/numread.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace extmath {

namespace {

constexpr Extended Ln10 = 2.30258509299404568401799145468436421L;
constexpr Extended Ln2 = 0.693147180559945309417232121458176568L;

// b^n by repeated squaring: the product of the powers b^(2^k) for the set bits k of |n|, taken
// from the lowest bit up, and its reciprocal for a negative n. False on overflow, or on a
// division by zero when a negative n meets a product that underflowed to 0.
bool intPower(Extended b, std::int64_t n, Extended &result)
{
    std::uint64_t bits = n < 0 ? static_cast<std::uint64_t>(-n) : static_cast<std::uint64_t>(n);
    Extended r = 1;
    Extended x = b;
    for (;;) {
        if (bits & 1) {
            r *= x;
            if (std::isinf(r))
                return false;
        }
        bits >>= 1;
        if (bits == 0)
            break;
        x *= x;
        if (std::isinf(x))
            return false;
    }
    if (n < 0) {
        if (r == 0)
            return false;
        r = 1 / r;
        if (std::isinf(r))
            return false;
    }
    result = r;
    return true;
}

// The general power for b != 0. False where it would raise an arithmetic failure.
bool generalPower(Extended b, Extended e, Extended &result)
{
    if (e == 0) {
        result = 1;
        return true;
    }
    if (e == std::trunc(e) && std::fabs(e) <= 2147483647.0L)
        return intPower(b, static_cast<std::int64_t>(e), result);
    if (b < 0) // the logarithm of a negative number is an invalid operation
        return false;
    const Extended t = e * std::log(b);
    if (std::isinf(t))
        return false;
    const Extended r = std::exp(t);
    if (std::isinf(r))
        return false;
    result = r;
    return true;
}

// The significant digits of a literal (point removed, leading and trailing zeros dropped) and
// its decimal exponent, gathered while the literal's syntax is checked.
class DecimalReader
{
public:
    std::uint64_t mantissa = 0;
    long exponent = 0;
    bool fits = true; // mantissa holds every significant digit

    void digit(char c)
    {
        if (c == '0') {
            pendingZeros += digits > 0;
            return;
        }
        for (; pendingZeros > 0 && fits; --pendingZeros)
            push(0);
        pendingZeros = 0;
        push(static_cast<unsigned>(c - '0'));
    }
    void finish() { exponent += pendingZeros; }

private:
    int digits = 0;
    long pendingZeros = 0; // zeros seen after the last non-zero digit

    void push(unsigned d)
    {
        fits = fits && ++digits <= 19;
        mantissa = mantissa * 10 + d;
    }
};

// A literal whose digits or exponent do not fit the exact computation; strtold reads the same
// syntax (a leading '.' included).
Extended slowLiteral(std::string_view literal)
{
    const std::optional<Extended> value = rt::decimalToExtended(std::string(literal));
    if (!value)
        throw EOverflow();
    return *value;
}

} // namespace

Extended power(Extended b, Extended e)
{
    if (b == 0)
        return e == 0 ? 1 : 0;
    Extended result;
    if (generalPower(b, e, result))
        return result;
    const Extended sign = b > 0 ? 1 : -1;
    return sign * expX(mul(e, std::log(std::fabs(b))));
}

Extended remainder32(Extended a, Extended b)
{
    const std::int32_t ia = rt::truncToInt32(a);
    const std::int32_t ib = rt::truncToInt32(b);
    if (ib == 0)
        throw EDivByZero();
    if (ia == std::numeric_limits<std::int32_t>::min() && ib == -1)
        throw EIntOverflow();
    return ia % ib;
}

Extended expX(Extended x)
{
    return rt::finiteOrThrow(std::exp(x));
}

Extended sqrtX(Extended x)
{
    if (x < 0)
        throw EInvalidOp();
    return std::sqrt(x);
}

Extended lnX(Extended x)
{
    return std::log(x);
}

Extended ln10()
{
    return Ln10;
}

Extended ln2()
{
    return Ln2;
}

Extended arctanDeg(Extended x)
{
    return std::atan(x) * DegreePerRad;
}

Extended arcsinDeg(Extended x)
{
    return std::atan(div(x, sqrtX(sub(1, mul(x, x))))) * DegreePerRad;
}

Extended arccosDeg(Extended x)
{
    return std::atan(div(sqrtX(sub(1, mul(x, x))), x)) * DegreePerRad;
}

std::int32_t nextRandom(std::uint32_t &seed, std::int32_t n)
{
    seed = seed * 134775813u + 1u;
    const std::uint64_t product = std::uint64_t(seed) * std::uint32_t(n);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product >> 32));
}

std::optional<Extended> literalValue(std::string_view literal)
{
    const std::size_t n = literal.size();
    std::size_t i = 0;
    if (n == 0 || !(rt::isDigit(literal[0]) || literal[0] == '.'))
        return std::nullopt;
    DecimalReader d;
    for (; i < n && rt::isDigit(literal[i]); ++i)
        d.digit(literal[i]);
    if (i < n && literal[i] == '.') {
        for (++i; i < n && rt::isDigit(literal[i]); ++i) {
            d.digit(literal[i]);
            --d.exponent;
        }
    }
    if (i < n && (literal[i] == 'E' || literal[i] == 'e')) {
        ++i;
        const bool negative = i < n && literal[i] == '-';
        if (i < n && (literal[i] == '-' || literal[i] == '+'))
            ++i;
        if (i == n || !rt::isDigit(literal[i]))
            return std::nullopt;
        long e = 0;
        for (; i < n && rt::isDigit(literal[i]); ++i)
            e = std::min(e * 10 + (literal[i] - '0'), 1000000L);
        d.exponent += negative ? -e : e;
    }
    if (i != n)
        return std::nullopt;
    d.finish();
    if (d.mantissa == 0 && d.fits)
        return 0;
    // One rounding of exact operands: correctly rounded.
    if (d.fits && d.exponent >= -27 && d.exponent <= 27) {
        const Extended m = static_cast<Extended>(d.mantissa);
        return d.exponent >= 0 ? m * PowersOfTen[d.exponent] : m / PowersOfTen[-d.exponent];
    }
    return slowLiteral(literal);
}

} // namespace extmath
