// The quick digit route must give exactly the exact route's digits wherever it answers.

#include "runtime/numformat.h"
#include "runtime/numformat_digits.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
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
