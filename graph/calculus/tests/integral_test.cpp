// Definite integrals against closed forms, with their error estimates and evaluations; poles
// and stretches without values reported as such; the rule's own constants.

#include "graph/calculus/gausskronrod.h"
#include "graph/calculus/integral.h"

#include "engine/enginesnapshot.h"
#include "engine/enginetesting.h"
#include "engine/parser.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace calculus;

namespace {

constexpr long double Pi = 3.14159265358979323846264338327950288L;
constexpr long double E = 2.71828182845904523536028747135266250L;
constexpr long double Ln2 = 0.693147180559945309417232121458176568L;
// The root of tan x = x near 2.03 as the graph's points search prints it, where x sin x has
// its first maximum.
constexpr long double FirstMaximum = 2.02875783809808L;

struct ClosedCase
{
    const char *function;
    long double a;
    long double b;
    long double integral;
    long maxEvaluations;
};

void PrintTo(const ClosedCase &c, std::ostream *os)
{
    *os << '"' << c.function << "\" over [" << static_cast<double>(c.a) << ", "
        << static_cast<double>(c.b) << ']';
}

class ClosedForms : public testing::TestWithParam<ClosedCase>
{ };

// 15 digits at the least (the rule gives some 18), an error estimate that covers the true
// error and stays below 1E-15 of the result, in few evaluations for a smooth integrand.
TEST_P(ClosedForms, AreMetToTheLastDigits)
{
    const ClosedCase &c = GetParam();
    const Integral r = integrate(c.function, c.a, c.b);
    ASSERT_TRUE(r.ok()) << r.failure;
    const long double scale = std::max(1.0L, std::fabs(c.integral));
    const long double actualError = std::fabs(r.value - c.integral);
    EXPECT_LE(actualError, 1e-16L * scale) << static_cast<double>(r.value);
    EXPECT_LE(actualError, r.error + 1e-19L * scale);
    EXPECT_LE(r.error, 1e-15L * scale);
    EXPECT_LE(r.evaluations, c.maxEvaluations);
}

INSTANTIATE_TEST_SUITE_P(Integrals, ClosedForms,
    testing::Values(ClosedCase {"x * sin(x)", 0, FirstMaximum,
                        sinl(FirstMaximum) - FirstMaximum *cosl(FirstMaximum), 300},
        ClosedCase {"x * sin(x)", -10, 10, 2 * (sinl(10) - 10 * cosl(10)), 400},
        ClosedCase {"x^2", 0, 1, 1.0L / 3, 50}, ClosedCase {"-x^2", 0, 1, 1.0L / 3, 50},
        ClosedCase {"x^2", 1, 0, -1.0L / 3, 50}, ClosedCase {"x^3-2*x-5", -2, 3, -13.75L, 50},
        ClosedCase {"exp(x)", 0, 1, E - 1, 100}, ClosedCase {"sin(x)", 0, Pi, 2, 100},
        ClosedCase {"1/(1+x^2)", -1, 1, Pi / 2, 200}, ClosedCase {"1/x", 1, 2, Ln2, 200},
        ClosedCase {"arctan(x)", 0, 1, 45 - 90 * Ln2 / Pi, 200},
        ClosedCase {"cos(x)", 0, 100, sinl(100), 2000},
        // sin(x)/x has no value at 0, a node of the rule, where it is stepped round.
        ClosedCase {"sin(x)/x", -1, 1, 2 * 0.946083070367183014941353313823179657L, 200},
        // Integrable singularities at an end.
        ClosedCase {"sqrt(x)", 0, 1, 2.0L / 3, 100}, ClosedCase {"1/sqrt(x)", 0, 4, 4, 100},
        ClosedCase {"sqrt(1-x^2)", -1, 1, Pi / 2, 200}, ClosedCase {"ln(x)", 0, 1, -1, 2000},
        ClosedCase {"x", 5, 5, 0, 0}));

struct FailureCase
{
    const char *function;
    long double a;
    long double b;
    IntegralOutcome outcome;
};

void PrintTo(const FailureCase &c, std::ostream *os)
{
    *os << '"' << c.function << "\" over [" << static_cast<double>(c.a) << ", "
        << static_cast<double>(c.b) << ']';
}

class NoIntegrals : public testing::TestWithParam<FailureCase>
{ };

TEST_P(NoIntegrals, AreReportedAsSuch)
{
    const FailureCase &c = GetParam();
    const Integral r = integrate(c.function, c.a, c.b);
    EXPECT_EQ(r.outcome, c.outcome)
        << static_cast<double>(r.value) << " +- " << static_cast<double>(r.error);
    EXPECT_FALSE(r.failure.empty());
}

INSTANTIATE_TEST_SUITE_P(Integrals, NoIntegrals,
    testing::Values(FailureCase {"1/x", -1, 1, IntegralOutcome::Divergent},
        FailureCase {"1/x", -1, 2, IntegralOutcome::Divergent},
        FailureCase {"1/x", 0, 1, IntegralOutcome::Divergent},
        FailureCase {"1/x^2", -1, 2, IntegralOutcome::Divergent},
        FailureCase {"tan(x)", 0, 3, IntegralOutcome::Divergent},
        FailureCase {"1/(x-0.3)", 0, 1, IntegralOutcome::Divergent},
        // A weak pole beside a large value is still a pole.
        FailureCase {"1e-10/x+1e6", 0, 1, IntegralOutcome::Divergent},
        // An integral beyond the extended range.
        FailureCase {"1e4930", 0, 100, IntegralOutcome::Divergent},
        // A function that overflows has no value there.
        FailureCase {"exp(x^2)", 0, 200, IntegralOutcome::NoValueInside},
        FailureCase {"sqrt(x)", -1, 1, IntegralOutcome::NoValueInside},
        FailureCase {"ln(x)", -2, -1, IntegralOutcome::NoValueInside},
        FailureCase {"sqrt(x^2-0.01)", -1, 1, IntegralOutcome::NoValueInside},
        FailureCase {"x+", 0, 1, IntegralOutcome::NoValueInside},
        FailureCase {"random(5)*x", 0, 1, IntegralOutcome::Random},
        FailureCase {"x", -1e4932L, 1e4932L, IntegralOutcome::TooWide}));

// A singularity stronger than the substitution smooths still gives a number, with an error
// estimate that covers its error.
TEST(Integrals, AStrongerEndSingularityGivesAnHonestEstimate)
{
    const Integral r = integrate("x^-0.75", 0, 1);
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_LE(std::fabs(r.value - 4), r.error);
    EXPECT_LT(r.error, 1e-6L);
}

TEST(Integrals, LeaveTheEngineAsItWas)
{
    parser::ResetEngine();
    bool valid = true;
    parser::Evaluate("x=0.7", valid);
    parser::Evaluate("random(5)", valid);
    const std::size_t variables = parser::VariableCount();
    parser::EngineSnapshot snapshot;
    const long double next = parser::Evaluate("random(1000)", valid);
    snapshot.restore();
    integrate("x*newname+1", 0, 1);
    integrate("1/x", -1, 1);
    EXPECT_EQ(parser::VariableCount(), variables);
    EXPECT_EQ(parser::FindVariable("x").Value, 0.7L);
    EXPECT_EQ(parser::Evaluate("random(1000)", valid), next);
    parser::ResetEngine();
}

// The Kronrod rule integrates every polynomial up to degree 31 exactly, the Gauss rule up to
// degree 19: a wrong digit in a node or weight shows in some moment.
TEST(GaussKronrod, IntegratesPolynomialsExactly)
{
    for (int degree = 0; degree <= 31; degree += 2) {
        long double kronrod = gk21::KronrodWeights[10] * (degree == 0 ? 1 : 0);
        long double gauss = 0;
        for (std::size_t k = 0; k < 10; ++k) {
            const long double term = 2 * powl(gk21::Nodes[k], degree);
            kronrod += gk21::KronrodWeights[k] * term;
            if (k % 2 == 1)
                gauss += gk21::GaussWeights[k / 2] * term;
        }
        const long double exact = 2.0L / (degree + 1);
        EXPECT_NEAR(static_cast<double>((kronrod - exact) / exact), 0, 4e-19) << degree;
        if (degree <= 19) {
            EXPECT_NEAR(static_cast<double>((gauss - exact) / exact), 0, 4e-19) << degree;
        }
    }
}

// The Gauss nodes are the roots of the Legendre polynomial of degree 10.
TEST(GaussKronrod, GaussNodesAreLegendreRoots)
{
    for (std::size_t k = 1; k < 10; k += 2) {
        const long double x = gk21::Nodes[k];
        long double previous = 1;
        long double p = x;
        long double slope = 0;
        for (int n = 1; n < 10; ++n) {
            const long double next = ((2 * n + 1) * x * p - n * previous) / (n + 1);
            previous = p;
            p = next;
        }
        slope = 10 * (x * p - previous) / (x * x - 1);
        EXPECT_LT(std::fabs(p / slope), 2e-19L) << k;
    }
}

} // namespace
