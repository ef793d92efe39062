#include "runtime/numformat_digits.h"

#include "runtime/numformat.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>

// The quick route scales the magnitude by a power of ten so that it lies in [1E14, 1E15) and
// rounds it to an integer, all in integer arithmetic: a 64-bit significand times a 128-bit
// power of ten. The scaled value is then known to within 2^-73, so its rounding is certain
// unless its fraction lies within 2^-60 of one half; those values (exact ties among them) go
// the exact route. From about 1E-5 to 1E15 the power of ten fits 64 bits, and the scaled value
// is exact (exactlyScaled). The x literal writer at the end of this file builds on the route.

namespace rt::detail {

namespace {

using U128 = unsigned __int128;

static_assert(std::endian::native == std::endian::little, "the x87 layout is read byte-wise");

constexpr int kMinPower = -290;
constexpr int kMaxPower = 320;
// Magnitudes 2^kMinBinary .. 2^(kMaxBinary+1) need powers 10^-288 .. 10^316 only.
constexpr int kMinBinary = -1000;
constexpr int kMaxBinary = 1000;
constexpr std::uint64_t kLowest15 = 100000000000000; // 1E14
constexpr std::uint64_t kBeyond15 = 1000000000000000; // 1E15

// 10^k ~= significand * 2^exponent, the significand (high:low) with its top bit set and
// truncated: relative error below 2^-126.
struct Power
{
    std::uint64_t high;
    std::uint64_t low;
    int exponent;
};

// A 256-bit working significand, word 3 most significant, normalized so that its top bit is
// set; value = words * 2^exponent. Each step below truncates by less than 2^-250 relative.
struct Wide
{
    std::uint64_t words[4];
    int exponent;
};

constexpr Wide timesTen(const Wide &x)
{
    std::uint64_t product[5] = {};
    U128 carry = 0;
    for (int i = 0; i < 4; ++i) {
        const U128 t = U128(x.words[i]) * 10 + carry;
        product[i] = static_cast<std::uint64_t>(t);
        carry = t >> 64;
    }
    product[4] = static_cast<std::uint64_t>(carry); // 5..9
    const int shift = std::bit_width(product[4]);
    Wide y {};
    for (int i = 0; i < 4; ++i)
        y.words[i] = (product[i] >> shift) | (product[i + 1] << (64 - shift));
    y.exponent = x.exponent + shift;
    return y;
}

constexpr Wide dividedByTen(const Wide &x)
{
    // The quotient of x * 2^64 by 10, five words; its top word has 3 or 4 leading zeros.
    std::uint64_t quotient[5] = {};
    U128 remainder = 0;
    for (int i = 4; i >= 0; --i) {
        const U128 t = (remainder << 64) | (i > 0 ? x.words[i - 1] : 0);
        quotient[i] = static_cast<std::uint64_t>(t / 10);
        remainder = t % 10;
    }
    const int shift = std::countl_zero(quotient[4]);
    Wide y {};
    for (int i = 0; i < 4; ++i)
        y.words[i] = (quotient[i + 1] << shift) | (quotient[i] >> (64 - shift));
    y.exponent = x.exponent - shift;
    return y;
}

constexpr Power toPower(const Wide &x)
{
    return {x.words[3], x.words[2], x.exponent + 128};
}

constexpr std::array<Power, kMaxPower - kMinPower + 1> makePowers()
{
    std::array<Power, kMaxPower - kMinPower + 1> table {};
    const Wide one {{0, 0, 0, std::uint64_t(1) << 63}, -255};
    Wide x = one;
    for (int k = 0; k <= kMaxPower; ++k, x = timesTen(x))
        table[k - kMinPower] = toPower(x);
    x = one;
    for (int k = 0; k >= kMinPower; --k, x = dividedByTen(x))
        table[k - kMinPower] = toPower(x);
    return table;
}

constexpr auto powers = makePowers();

// magnitude * 10^k as an integer part and a fraction of `shift` bits, for a magnitude
// significand * 2^(binaryExponent - 63). The product of the significand and the power is kept
// to its top 128 bits; with the table's own error the result is within 2^-73 of the exact value.
struct Scaled
{
    std::uint64_t integer;
    U128 fraction;
    int shift;
};

Scaled scale(std::uint64_t significand, int binaryExponent, int k)
{
    const Power &p = powers[k - kMinPower];
    const U128 top = U128(significand) * p.high + ((U128(significand) * p.low) >> 64);
    const int shift = -(1 + binaryExponent + p.exponent); // 76..81 in the range used
    return {static_cast<std::uint64_t>(top >> shift), top & ((U128(1) << shift) - 1), shift};
}

// 10^0 to 10^19, every power of ten below 2^64.
constexpr int kMaxExactPower = 19;
constexpr std::array<std::uint64_t, kMaxExactPower + 1> kExactPowers = [] {
    std::array<std::uint64_t, kMaxExactPower + 1> powers {};
    std::uint64_t p = 1;
    for (std::uint64_t &power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// A shortcut of scale for magnitudes from about 1E-5 to 1E15 (the graph's x values among
// them), which need a power of ten below 2^64 only: magnitude * 10^k is then one exact
// 128-bit product, and its rounding needs no guard against half-way points. Returns the scaled
// magnitude rounded to an integer, halves up, for 0 <= k <= 19 and a magnitude that lies below
// 1E16 once scaled, as the estimate in quickDigits makes sure. It must give the digits the
// exact route gives (runtime/tests/numformat_fast_test.cpp holds the routes together); it pays
// in bench/drawing.sh's precise drawing of x * sin(x).
std::uint64_t exactlyScaled(std::uint64_t significand, int binaryExponent, int k)
{
    const U128 product = U128(significand) * kExactPowers[k];
    const int shift = 63 - binaryExponent; // the product's binary point, 17..79 here
    // The integer part with the halves' bit behind it; adding one carries that bit over.
    const auto halves = static_cast<std::uint64_t>(product >> (shift - 1));
    return (halves + 1) >> 1;
}

constexpr char kPairs[]
    = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";

// Writes the four digits of n < 10000 at `at`.
void writeFour(char *at, std::uint32_t n)
{
    std::memcpy(at, kPairs + 2 * (n / 100), 2);
    std::memcpy(at + 2, kPairs + 2 * (n % 100), 2);
}

// Writes the 15 digits of 1E14 <= n < 1E15 at `at`. Splitting into independent groups keeps
// the divisions from waiting on each other, unlike a digit-by-digit loop.
void writeFifteen(char *at, std::uint64_t n)
{
    const auto high = static_cast<std::uint32_t>(n / 100000000); // 7 digits
    const auto low = static_cast<std::uint32_t>(n % 100000000); // 8 digits
    at[0] = static_cast<char>('0' + high / 1000000);
    std::memcpy(at + 1, kPairs + 2 * (high / 10000 % 100), 2);
    writeFour(at + 3, high % 10000);
    writeFour(at + 7, low / 10000);
    writeFour(at + 11, low % 10000);
}

// The number of trailing '0' characters in 15 digits whose first is not '0', read eight bytes
// at a time (little-endian: the last character is the top byte) instead of a loop that
// branches on every digit.
int trailingZeros(const char *digits)
{
    constexpr std::uint64_t kZeros = 0x3030303030303030;
    std::uint64_t tail = 0;
    std::memcpy(&tail, digits + 7, 8);
    if ((tail ^= kZeros) != 0)
        return std::countl_zero(tail) / 8;
    std::uint64_t head = 0;
    std::memcpy(&head, digits, 8); // digit 7 again, already known to be '0'
    return 7 + std::countl_zero(head ^ kZeros) / 8;
}

// The parts of an extended value: its sign, its 64-bit significand and its unbiased binary
// exponent (value = significand * 2^(exponent - 63) for a normal number).
struct ExtendedBits
{
    bool negative;
    std::uint64_t significand;
    int exponent;
};

ExtendedBits bitsOf(Extended value)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&value) + 8, 2);
    return {(signAndExponent >> 15) != 0, significand, (signAndExponent & 0x7FFF) - 16383};
}

// generalDigitsFast for a value's magnitude, given its bits. Compiled into both of its callers
// (always_inline), which pays in bench/drawing.sh: writeXLiteral takes the digits for every
// sample of a drawing.
[[gnu::always_inline]] inline bool quickDigits(const ExtendedBits &bits, GeneralDigits &out)
{
    const std::uint64_t significand = bits.significand;
    const int binaryExponent = bits.exponent;
    if ((significand >> 63) == 0 || binaryExponent < kMinBinary || binaryExponent > kMaxBinary)
        return false;

    // floor(binaryExponent * log10(2)), exact for every exponent admitted above: the decimal
    // exponent of the magnitude or one less.
    const int estimate = (binaryExponent * 78913) >> 18;
    int k = 14 - estimate;
    std::uint64_t rounded = 0;
    if (k >= 1 && k <= kMaxExactPower) { // binaryExponent from -16 to 46
        rounded = exactlyScaled(significand, binaryExponent, k);
        if (rounded >= kBeyond15)
            rounded = exactlyScaled(significand, binaryExponent, --k);
    } else {
        Scaled s = scale(significand, binaryExponent, k);
        if (s.integer >= kBeyond15)
            s = scale(significand, binaryExponent, --k);
        const U128 half = U128(1) << (s.shift - 1);
        const U128 distance = s.fraction > half ? s.fraction - half : half - s.fraction;
        if (distance < (U128(1) << (s.shift - 60)))
            return false;
        rounded = s.integer + (s.fraction > half ? 1 : 0);
    }
    int exponent = 15 - k;
    if (rounded == kBeyond15) {
        rounded = kLowest15;
        ++exponent;
    }
    if (rounded < kLowest15 || rounded >= kBeyond15)
        return false; // not reached: the estimate and one correction always land in range

    writeFifteen(out.digits, rounded);
    out.count = 15 - trailingZeros(out.digits);
    out.exponent = exponent;
    return true;
}

} // namespace

bool generalDigitsFast(Extended magnitude, GeneralDigits &out)
{
    return quickDigits(bitsOf(magnitude), out);
}

} // namespace rt::detail

namespace rt {

// writeXLiteral is a fast path of formatXLiteral: the same text, written straight into the
// caller's buffer from the quick route's digits, where formatXLiteral builds strings; a value
// the quick route cannot vouch for (zero, infinities and NaN among them) is formatXLiteral's
// text, copied. It must agree with formatXLiteral character for character
// (runtime/tests/numformat_fast_test.cpp compares the two); it pays in bench/drawing.sh's
// precise drawing of x * sin(x). Digits and zeros go in blocks of a fixed size, whose tails the
// next piece or the caller's scratch takes.
char *writeXLiteral(char *out, Extended value)
{
    constexpr std::size_t block = 16;
    const detail::ExtendedBits bits = detail::bitsOf(value);
    detail::GeneralDigits d;
    if (!detail::quickDigits(bits, d)) {
        const std::string text = formatXLiteral(value);
        std::memcpy(out, text.data(), text.size());
        return out + text.size();
    }
    *out = '-';
    out += bits.negative;
    const int e = d.exponent;
    if (e > 15) { // d[.ddd]E<e-1>, as numformat.cpp's scientific writes it
        *out++ = d.digits[0];
        if (d.count > 1) {
            *out++ = '.';
            std::memcpy(out, d.digits + 1, block);
            out += d.count - 1;
        }
        *out++ = 'E';
        return std::to_chars(out, out + 8, e - 1).ptr;
    }
    if (e <= 0) { // 0.000ddd
        *out++ = '0';
        *out++ = '.';
        std::memset(out, '0', static_cast<std::size_t>(-e));
        out += -e;
        std::memcpy(out, d.digits, block);
        return out + d.count;
    }
    std::memcpy(out, d.digits, block);
    if (d.count <= e) { // an integer: the digits, then zeros up to the point
        std::memset(out + d.count, '0', block);
        return out + e;
    }
    out[e] = '.';
    std::memcpy(out + e + 1, d.digits + e, block);
    return out + d.count + 1;
}

} // namespace rt
