// The quick digit route must give exactly the exact route's digits wherever it answers, and the
// x literal writer that builds on it exactly formatXLiteral's text.

#include "runtime/numformat.h"
#include "runtime/numformat_digits.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using rt::detail::GeneralDigits;

// Holds the quick route against the exact one and counts how often the quick one answered.
class RouteComparison
{
public:
    void check(Extended value)
    {
        const Extended magnitude = std::fabs(value);
        if (!std::isfinite(magnitude) || magnitude == 0)
            return;
        ++m_checked;
        GeneralDigits quick;
        if (!rt::detail::generalDigitsFast(magnitude, quick))
            return;
        ++m_quick;
        const GeneralDigits exact = rt::detail::generalDigitsExact(magnitude);
        if (quick.text() != exact.text() || quick.exponent != exact.exponent) {
            ADD_FAILURE() << "value " << std::hexfloat << magnitude << ": quick 0." << quick.text()
                          << "E" << quick.exponent << ", exact 0." << exact.text() << "E"
                          << exact.exponent;
        }
    }
    void checkWithNeighbours(Extended value, int ulps)
    {
        Extended below = value;
        Extended above = value;
        check(value);
        for (int i = 0; i < ulps; ++i) {
            below = std::nextafter(below, 0.0L);
            above = std::nextafter(above, LDBL_MAX);
            check(below);
            check(above);
        }
    }
    long checked() const { return m_checked; }
    long quick() const { return m_quick; }

private:
    long m_checked = 0;
    long m_quick = 0;
};

Extended fromText(const std::string &text)
{
    return std::strtold(text.c_str(), nullptr); // no radix character: the locale plays no part
}

TEST(QuickDigits, MatchRandomValuesAcrossTheRange)
{
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<int> exponents(-1100, 1100); // also past the quick range
    RouteComparison inRange;
    RouteComparison outside;
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t significand = random() | (std::uint64_t(1) << 63);
        const int exponent = exponents(random);
        const Extended value = std::ldexp(static_cast<Extended>(significand), exponent - 63);
        (std::abs(exponent) <= 1000 ? inRange : outside).check(value);
    }
    // The comparison means something only if the quick route answered nearly always.
    EXPECT_GT(inRange.quick(), inRange.checked() * 99 / 100);
    EXPECT_EQ(outside.quick(), 0);
}

// Values a hair from a half-way point between two 15-digit neighbours, the exact ties among
// them, at many scales.
TEST(QuickDigits, MatchValuesNearTies)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> fifteen(100000000000000, 999999999999999);
    std::uniform_int_distribution<int> exponents(-320, 300);
    RouteComparison routes;
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t n = fifteen(random);
        routes.checkWithNeighbours(static_cast<Extended>(n) + 0.5L, 2); // exact ties
        const int e = exponents(random);
        routes.checkWithNeighbours(fromText(std::to_string(n) + "5E" + std::to_string(e)), 2);
    }
    for (const char *text : {"999999999999999.5", "99999999999999.95", "0.0000999999999999995",
             "9.999999999999995E-5", "100000000000000.5", "0.1", "9.9", "1.73472347597681E-18"})
        routes.checkWithNeighbours(fromText(text), 3);
    EXPECT_GT(routes.quick(), 0);
}

TEST(QuickDigits, MatchDecimalLookingValues)
{
    RouteComparison routes;
    Extended extended = -10;
    double plain = -10;
    for (int n = 0; n < 100000; ++n) {
        routes.check(extended);
        routes.check(plain);
        routes.check(n * 0.1L);
        routes.check(n / 1000.0L);
        routes.check(-10 + n * 0.1L);
        extended += 0.1L;
        plain += 0.1;
    }
    EXPECT_GT(routes.quick(), routes.checked() * 99 / 100);
}

TEST(QuickDigits, MatchPowersOfTenAndTheirNeighbours)
{
    RouteComparison routes;
    for (int e = -310; e <= 310; ++e) {
        routes.checkWithNeighbours(fromText("1E" + std::to_string(e)), 4);
        routes.checkWithNeighbours(fromText("999999999999999E" + std::to_string(e)), 4);
        routes.checkWithNeighbours(std::ldexp(1.0L, e * 3), 2);
    }
    EXPECT_GT(routes.quick(), routes.checked() * 9 / 10);
}

// ---- x literal writer ------------------------------------------------------------------------

// Holds writeXLiteral against formatXLiteral, in a buffer of exactly xLiteralRoom characters
// followed by guard bytes that must stay as they are.
void expectWriterAgrees(Extended value)
{
    constexpr char guard = '#';
    std::vector<char> buffer(rt::xLiteralRoom + 8, guard);
    char *end = rt::writeXLiteral(buffer.data(), value);
    const std::string expected = rt::formatXLiteral(value);
    ASSERT_EQ(std::string(buffer.data(), end), expected) << std::hexfloat << value;
    for (std::size_t i = rt::xLiteralRoom; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], guard) << "past the room, for " << expected;
}

// Every form: the special values, integers and fractions, the plain form below 0.0001 down to
// the smallest subnormal (the longest literal), exact ties, and the scientific form from 1E15.
TEST(XLiteralWriter, AgreesWithTheFormatOnEveryForm)
{
    const Extended denormMin = std::numeric_limits<Extended>::denorm_min();
    const Extended values[] = {0, -0.0L, std::numeric_limits<Extended>::infinity(),
        -std::numeric_limits<Extended>::infinity(), std::numeric_limits<Extended>::quiet_NaN(), 1,
        -10, 9.99L, 100, 123456789012345.0L, 999999999999999.5L, 100000000000000.5L, 0.1L, 0.0001L,
        0.00009999999999999995L, 1e-5L, 1.73472347597681e-18L, -1e-300L, 1e-310L, 1e-4940L,
        denormMin, -denormMin, 2 * denormMin, 1e15L, -1e15L, 123456789012345678.0L, 1e300L,
        LDBL_MAX, -LDBL_MAX, std::ldexp(1.0L, 62), std::ldexp(1.0L, 63), std::ldexp(1.0L, 64)};
    for (const Extended v : values)
        expectWriterAgrees(v);
    // Every power of ten the quick route covers, then a sample of the rest down to the
    // subnormals, whose text is formatXLiteral's own.
    for (int e = -4951; e <= 4932; e += std::abs(e) <= 330 ? 1 : 97) {
        for (const Extended v : {fromText("1E" + std::to_string(e)),
                 fromText("-999999999999999E" + std::to_string(e - 14))}) {
            expectWriterAgrees(v);
            expectWriterAgrees(std::nextafter(v, 0.0L));
        }
    }
}

// The x values of drawings (sums of a step from the x minimum, as the plot forms them), and
// random values of every magnitude, subnormals included.
TEST(XLiteralWriter, AgreesWithTheFormatOnDrawingsAndRandomValues)
{
    for (const auto &[xMin, xMax, samples] :
        {std::tuple {-10.0L, 10.0L, 2000}, std::tuple {-1.0L, 1.0L, 200},
            std::tuple {0.0L, 1e-6L, 2000}, std::tuple {-3e17L, 5e17L, 2000}}) {
        const Extended step = (xMax - xMin) / samples;
        for (Extended s = 0; s <= xMax - xMin; s += step)
            expectWriterAgrees(s + xMin);
    }
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int> quickRange(-1100, 1100); // binary exponents
    std::uniform_int_distribution<int> everyRange(-16445, 16383);
    for (int i = 0; i < 30000; ++i) {
        const int exponent = i % 100 ? quickRange(random) : everyRange(random);
        const Extended value
            = std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), exponent - 63);
        expectWriterAgrees(i % 3 ? value : -value);
    }
}

// Neither route may depend on the caller's rounding mode or leave a flag raised.
TEST(QuickDigits, IgnoreRoundingModeAndLeaveFlagsAlone)
{
    std::mt19937_64 random(3);
    std::vector<Extended> values = {1.0L / 3, -9.9L, 0.1L, 100000000000000.5L, 1e-320L, LDBL_MAX};
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), i % 600 - 300));
    std::vector<std::string> nearest;
    for (const Extended v : values)
        nearest.push_back(rt::formatGeneral(v));

    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO, FE_TONEAREST}) {
        std::fesetround(mode);
        std::feclearexcept(FE_ALL_EXCEPT);
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_EQ(rt::formatGeneral(values[i]), nearest[i]) << "rounding mode " << mode;
            EXPECT_EQ(rt::formatXLiteral(values[i]).empty(), false);
        }
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "rounding mode " << mode;
        EXPECT_EQ(std::fegetround(), mode);
    }
    std::fesetround(FE_TONEAREST);
}

// Every trap on, inexact and underflow included: ordinary values format without a signal.
TEST(QuickDigits, RaiseNoTrap)
{
    const Extended values[] = {-9.9L, 1.0L / 3, 100000000000000.5L, 1e-4000L, 1e-5L};
    std::vector<std::string> texts;
    std::feclearexcept(FE_ALL_EXCEPT); // on x87 a flag already raised would trap at once
    feenableexcept(FE_ALL_EXCEPT);
    for (const Extended v : values) {
        texts.push_back(rt::formatGeneral(v));
        texts.push_back(rt::formatXLiteral(v));
    }
    fedisableexcept(FE_ALL_EXCEPT);
    EXPECT_EQ(texts[0], "-9.9");
    EXPECT_EQ(texts[5], "100000000000001");
}

} // namespace
