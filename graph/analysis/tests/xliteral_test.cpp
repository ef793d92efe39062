/*
 * Checks the x literal helpers against the engine. xLiteralValue must give, bit for bit, what the
 * engine reads back from the literal that formatXLiteral writes. adjacentLiteral steps one unit of
 * the fifteenth significant digit, and literalBetween picks a literal strictly between two ends.
 */
#include "graph/analysis/xliteral.h"

#include "engine/enginetesting.h"
#include "engine/expr.h"
#include "runtime/numformat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>

namespace {

// The engine's x after "x=" and x's literal, bit for bit.
Extended engineX(Extended x)
{
    // Assigning through the engine's own parser makes the comparison rest on what the engine
    // really reads.
    TExprCalc calc;
    calc.SetExpr("x=" + rt::formatXLiteral(x));
    return parser::FindVariable("x").Value;
}

bool sameBits(Extended a, Extended b)
{
    // Compares only the first ten bytes of each value, so storage bytes beyond them are not looked
    // at.
    return std::memcmp(&a, &b, 10) == 0;
}

TEST(XLiteral, ValueIsWhatTheEngineReads)
{
    for (const Extended x : {Extended(0), 1 / 3.0L, -2 / 3.0L, 3.14159265358979323846L, 1e-18L,
             -1.7347234759768071e-18L, 1e20L / 3, 123456.789012345678L, -9.99L}) {
        SCOPED_TRACE(rt::formatXLiteral(x));
        EXPECT_TRUE(sameBits(xLiteralValue(x), engineX(x)));
    }
}

struct Neighbour
{
    Extended literal;
    int direction;
    const char *expected; // in the x literal's writing
};

void PrintTo(const Neighbour &n, std::ostream *os)
{
    *os << rt::formatXLiteral(n.literal) << (n.direction > 0 ? " up" : " down");
}

class AdjacentLiteral : public testing::TestWithParam<Neighbour>
{ };

// For example, 1 up is 1.00000000000001 (a step of 1e-14), but 1 down is 0.999999999999999,
// because below 1 the fifteenth digit has a place value of 1e-15.
TEST_P(AdjacentLiteral, IsOneUnitOfTheFifteenthDigit)
{
    const Neighbour &n = GetParam();
    EXPECT_EQ(
        rt::formatXLiteral(adjacentLiteral(xLiteralValue(n.literal), n.direction)), n.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdjacentLiteral,
    testing::Values(Neighbour {1, +1, "1.00000000000001"}, Neighbour {1, -1, "0.999999999999999"},
        Neighbour {10, -1, "9.99999999999999"}, Neighbour {9.99999999999999L, +1, "10"},
        Neighbour {-1, +1, "-0.999999999999999"}, Neighbour {-1, -1, "-1.00000000000001"},
        Neighbour {0.001L, -1, "0.000999999999999999"},
        Neighbour {3.14159265358979L, +1, "3.1415926535898"},
        Neighbour {1e20L, +1, "1.00000000000001E20"},
        Neighbour {1.5e-20L, -1, "0.0000000000000000000149999999999999"}));

TEST(XLiteral, ZeroHasNoNeighbour)
{
    // Zero has no fifteenth digit to step, so zero comes back unchanged.
    EXPECT_EQ(adjacentLiteral(0, +1), 0);
}

TEST(XLiteral, BetweenTwoLiterals)
{
    const Extended one = 1;
    const Extended next = adjacentLiteral(one, +1);
    const Extended afterNext = adjacentLiteral(next, +1);
    // Two adjacent literals have no literal strictly between them.
    EXPECT_FALSE(literalBetween(one, next, one));
    EXPECT_EQ(literalBetween(one, afterNext, 5), next); // a target outside is clamped
    // A target at an end, or clamped onto one, gives the literal next to it inside the range
    // instead.
    EXPECT_EQ(literalBetween(one, afterNext, one), next); // an end is never returned
    EXPECT_EQ(literalBetween(-1, 1, 0.25L), 0.25L);
    // A target that is no literal, such as 1/3, becomes its literal's value.
    EXPECT_EQ(literalBetween(-1, 1, 1 / 3.0L), xLiteralValue(1 / 3.0L));
}

} // namespace
