// Derivatives as texts: their readable form, the texts that have none, and their values
// against closed forms and against numerical derivatives of the functions, for chosen and for
// generated functions.

#include "graph/calculus/derivative.h"
#include "graph/calculus/treeprinter.h"

#include "engine/enginesnapshot.h"
#include "engine/enginetesting.h"
#include "engine/parser.h"
#include "runtime/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <random>

using namespace calculus;

namespace {

struct TextCase
{
    const char *function;
    const char *derivative;
};

// Googletest finds this overload by argument-dependent lookup and prints it when a case fails, so
// a failure names the function text alone.
void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << '"' << c.function << '"';
}

class DerivativeTexts : public testing::TestWithParam<TextCase>
{ };

TEST_P(DerivativeTexts, AreSimplifiedForReading)
{
    const TextCase &c = GetParam();
    const DerivativeText d = derivativeText(c.function);
    EXPECT_TRUE(d.ok()) << d.failure;
    EXPECT_EQ(d.text, c.derivative);
}

// The expected texts pin the engine's grouping: "x^2^3" gives 8*x^7, so it reads as x^(2^3) = x^8,
// and "exp(-x^2)" gives 2*x*exp((-x)^2) because -x^2 is (-x)^2.
INSTANTIATE_TEST_SUITE_P(Rules, DerivativeTexts,
    testing::Values(TextCase {"x * sin(x)", "sin(x)+x*cos(x)"}, TextCase {"x^2", "2*x"},
        TextCase {"x^3-2*x-5", "3*x^2-2"}, TextCase {"sqrt(x)", "1/(2*sqrt(x))"},
        TextCase {"1/x", "-1/x^2"}, TextCase {"X^2", "2*X"},
        // The sign binds tighter than '^': -x^2 is (-x)^2.
        TextCase {"-x^2", "2*x"}, TextCase {"-(x^2)", "-2*x"}, TextCase {"-x", "-1"},
        TextCase {"exp(-x^2)", "2*x*exp((-x)^2)"},
        // Degrees, radians, logarithms as quotients.
        TextCase {"arctan(x)", "180/pi/(1+x^2)"}, TextCase {"arcsin(x)", "180/pi/sqrt(1-x^2)"},
        TextCase {"arccos(x)", "-180/pi/sqrt(1-x^2)"}, TextCase {"rad(x)", "pi/180"},
        TextCase {"2*sin(rad(x))", "2*pi*cos(rad(x))/180"}, TextCase {"log(x)", "1/(x*ln(10))"},
        TextCase {"log2(x)", "1/(x*ln(2))"}, TextCase {"ln(x)", "1/x"},
        // The other functions.
        TextCase {"cos(x)", "-sin(x)"}, TextCase {"tan(x)", "1/cos(x)^2"},
        TextCase {"cotan(x)", "-1/sin(x)^2"}, TextCase {"exp(x)", "exp(x)"},
        TextCase {"sqr(x)", "2*x"}, TextCase {"abs(x)", "x/abs(x)"}, TextCase {"trunc(x)", "0"},
        TextCase {"round(x)+x%3", "0"}, TextCase {"sin(x^2)", "2*x*cos(x^2)"},
        TextCase {"1/sin(x)", "-cos(x)/sin(x)^2"}, TextCase {"ln(sin(x))", "cos(x)/sin(x)"},
        // Powers: whole and fractional constant exponents, a variable base and exponent.
        TextCase {"x^-2", "-2*x^-3"}, TextCase {"x^2^3", "8*x^7"},
        TextCase {"x^1.5", "1.5*abs(x)^0.5"}, TextCase {"x^0.5", "0.5/abs(x)^0.5"},
        TextCase {"x^a", "a*x^a/x"}, TextCase {"x^x", "x^x*(ln(abs(x))+1)"},
        TextCase {"2^x", "2^x*ln(2)"}, TextCase {"e^x", "e^x"}, TextCase {"(-8)^x", "(-8)^x*ln(8)"},
        TextCase {"0^x", "0"},
        // Constants fold; other variables are constants.
        TextCase {"3*x/3", "1"}, TextCase {"a*x+pi", "a"}, TextCase {"2*(3*x)", "6"},
        TextCase {"x*x", "2*x"}, TextCase {"sin(x)*cos(x)", "cos(x)^2-sin(x)^2"},
        TextCase {"5", "0"}, TextCase {"a", "0"}));

struct RefusalCase
{
    const char *function;
    NoDerivative reason;
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << '"' << c.function << '"';
}

class NoDerivatives : public testing::TestWithParam<RefusalCase>
{ };

// A refusal must carry all three signs at once: the expected reason, no derivative text and a
// non-empty message for the user.
TEST_P(NoDerivatives, AreRefusedWithAMessage)
{
    const RefusalCase &c = GetParam();
    const DerivativeText d = derivativeText(c.function);
    EXPECT_EQ(d.reason, c.reason) << d.text;
    EXPECT_TRUE(d.text.empty());
    EXPECT_FALSE(d.failure.empty());
}

// Texts without x are refused as well when their value is the error mark, as "1/0" and "sqrt(-1)"
// are.
INSTANTIATE_TEST_SUITE_P(Texts, NoDerivatives,
    testing::Values(RefusalCase {"", NoDerivative::Empty}, RefusalCase {" \t", NoDerivative::Empty},
        RefusalCase {"x+random(10)", NoDerivative::Random},
        RefusalCase {"trunc(random(10))*x", NoDerivative::Random},
        RefusalCase {"a=x^2", NoDerivative::Assignment},
        RefusalCase {"(a=2)*x", NoDerivative::Assignment},
        RefusalCase {"x^2 ;parabola", NoDerivative::Comment},
        RefusalCase {"sin (x)", NoDerivative::UnreadText},
        RefusalCase {"2 x", NoDerivative::UnreadText}, RefusalCase {"#x", NoDerivative::UnreadText},
        RefusalCase {"(x", NoDerivative::ErrorMark}, RefusalCase {"x+", NoDerivative::ErrorMark},
        RefusalCase {"foo(x)", NoDerivative::ErrorMark},
        RefusalCase {"sin(x", NoDerivative::ErrorMark},
        RefusalCase {"1/0", NoDerivative::ErrorMark},
        RefusalCase {"ln(-1)", NoDerivative::ErrorMark},
        RefusalCase {"sqrt(-1)", NoDerivative::ErrorMark},
        RefusalCase {"x/0", NoDerivative::ErrorMark},
        RefusalCase {"sin(x)%(pi-pi)", NoDerivative::ErrorMark},
        RefusalCase {"x^2+ln(0)*x", NoDerivative::ErrorMark},
        RefusalCase {"x*sqrt(-2)", NoDerivative::ErrorMark},
        RefusalCase {"x/undefinedname", NoDerivative::ErrorMark},
        RefusalCase {"ab\xFF\xFF*x", NoDerivative::UnreadText}));

// A sum of 501 terms of x must be refused as TooLong rather than differentiated.
TEST(NoDerivatives, TooLongAFunctionIsRefused)
{
    std::string sum = "x";
    for (int i = 0; i < 500; ++i)
        sum += "+x";
    EXPECT_EQ(derivativeText(sum).reason, NoDerivative::TooLong);
}

// The engine's variables and random seed as a test can see them.
struct EngineState
{
    std::size_t variables = 0;
    long double x = 0;
    long double next = 0;

    // The next random value is drawn inside a snapshot and the snapshot is restored afterwards, so
    // that taking the measurement does not itself advance the seed that later measurements
    // compare.
    static EngineState now()
    {
        EngineState s;
        s.variables = parser::VariableCount();
        s.x = parser::FindVariable("x").Value;
        bool valid = true;
        const parser::EngineSnapshot snapshot;
        s.next = parser::Evaluate("random(1000)", valid);
        snapshot.restore();
        return s;
    }
};

// Setting x and drawing once first puts the engine away from its reset state, so a derivativeText
// call that resets or overwrites anything shows up; the five texts take in a new name, random, the
// error mark, x^x and a failing root.
TEST(Derivatives, LeaveTheEngineAsItWas)
{
    parser::ResetEngine();
    bool valid = true;
    parser::Evaluate("x=0.7", valid);
    parser::Evaluate("random(5)", valid);
    const EngineState before = EngineState::now();
    for (const char *f : {"newname*x^2", "x+random(10)", "1/0", "x^x", "sqrt(-1)"})
        derivativeText(f);
    const EngineState after = EngineState::now();
    EXPECT_EQ(after.variables, before.variables);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.next, before.next);
    // Resetting again leaves no a, x or seed behind for the tests that follow.
    parser::ResetEngine();
}

// A function text evaluated through the engine at extended x, as "x=" and x's literal.
std::optional<long double> valueAt(const std::string &function, long double x)
{
    bool valid = true;
    try {
        parser::Evaluate("x=" + numberLiteral(x), valid);
        const long double y = parser::Evaluate(function, valid);
        if (valid && std::isfinite(y))
            return y;
    } catch (const BriselError &) { }
    return std::nullopt;
}

// The central difference of eighth order with step h, or nullopt where f has no value.
std::optional<long double> centralDifference(const std::string &f, long double x, long double h)
{
    // The weights over 840h are 4/5, -1/5, 4/105 and -1/280. For f(x) = x the sum is 672*2h -
    // 168*4h + 32*6h - 3*8h = 840h, giving a slope of exactly 1.
    static const long double weights[] = {672, -168, 32, -3};
    long double sum = 0;
    for (int k = 1; k <= 4; ++k) {
        const std::optional<long double> above = valueAt(f, x + k * h);
        const std::optional<long double> below = valueAt(f, x - k * h);
        // Any missing sample among the eight voids the whole estimate, so a stencil that reaches a
        // point without a value gives none.
        if (!above || !below)
            return std::nullopt;
        sum += weights[k - 1] * (*above - *below);
    }
    return sum / (840 * h);
}

// The slope of f at x from its values alone: the central difference at two steps, when they
// agree (f is smooth across the stencil), or nullopt.
std::optional<long double> numericalSlope(const std::string &f, long double x)
{
    // The step is 1% of |x|, but at least 0.01: x = 2.9 gives h = 0.029, x = 0.4 gives h = 0.01,
    // and the stencil then spans x plus or minus 4h.
    const long double h = 0.01L * std::max(1.0L, std::fabs(x));
    const std::optional<long double> coarse = centralDifference(f, x, h);
    const std::optional<long double> fine = centralDifference(f, x, h / 2);
    if (!coarse || !fine)
        return std::nullopt;
    const long double scale = std::max(std::fabs(*fine), 1.0L);
    // The two steps must agree to 1e-9 of max(|fine|, 1); where the stencil straddles a jump or a
    // kink (trunc, %, abs) they disagree and no slope is returned.
    if (std::fabs(*coarse - *fine) > 1e-9L * scale)
        return std::nullopt;
    return *fine;
}

constexpr long double Pi = 3.14159265358979323846264338327950288L;

struct ClosedForm
{
    const char *function;
    std::function<long double(long double)> slope;
};

// The derivative's text gives the closed form's slope to within a few last bits.
TEST(Derivatives, EvaluateToTheirClosedForms)
{
    // Each slope is written from the engine's rules: arcsin(x/3) gives
    // (180/pi)*(1/3)/sqrt(1-x^2/9) = 180/pi/sqrt(9-x^2), and x^(1/3) gives (1/3)*x^(-2/3) =
    // cbrt(x)/(3*x).
    const ClosedForm forms[] = {
        {"x * sin(x)", [](long double x) { return sinl(x) + x * cosl(x); }},
        {"arctan(x)", [](long double x) { return 180 / Pi / (1 + x * x); }},
        {"arcsin(x/3)", [](long double x) { return 180 / Pi / sqrtl(9 - x * x); }},
        {"log(x)", [](long double x) { return 1 / (x * logl(10.0L)); }},
        {"x^x", [](long double x) { return powl(x, x) * (logl(x) + 1); }},
        {"tan(x)", [](long double x) { return 1 / (cosl(x) * cosl(x)); }},
        {"exp(sqrt(x))", [](long double x) { return expl(sqrtl(x)) / (2 * sqrtl(x)); }},
        {"x^(1/3)", [](long double x) { return cbrtl(x) / (3 * x); }},
    };
    parser::ResetEngine();
    for (const ClosedForm &form : forms) {
        const DerivativeText d = derivativeText(form.function);
        ASSERT_TRUE(d.ok()) << form.function;
        // All four points lie in (0, 3), where every form has a value: log and x^x need x > 0, and
        // arcsin(x/3) needs |x| < 3.
        for (const long double x : {0.3L, 0.9L, 1.7L, 2.5L}) {
            const long double expected = form.slope(x);
            const std::optional<long double> actual = valueAt(d.text, x);
            ASSERT_TRUE(actual) << d.text << " at " << static_cast<double>(x);
            // The ratio is cast to double and the tolerance is below double's spacing near 1, so
            // the check passes only when the ratio rounds to 1.0, within about 1.1e-16.
            EXPECT_NEAR(static_cast<double>(*actual / expected), 1.0, 1e-17)
                << form.function << " -> " << d.text << " at " << static_cast<double>(x);
        }
    }
    parser::ResetEngine();
}

struct EdgeCase
{
    const char *function;
    long double x;
    std::optional<long double> slope; // nullopt: no value (the error mark or a failure)
};

// Where a slope is 0 the text gives 0, and where there is no finite slope it gives none.
TEST(Derivatives, HoldAtTheEdgesOfTheirDomains)
{
    // Negative bases follow the header's rule -abs(base)^e: x^1.5 at -4 gives 1.5*abs(-4)^0.5 = 3,
    // and x^0.5 at -4 gives 0.5/abs(-4)^0.5 = 0.25. At 0, x^0.5 gives 0.5/0 and abs gives 0/0, so
    // neither has a value.
    const EdgeCase cases[] = {{"x^2", 0, 0}, {"-x^2", 0, 0}, {"x^3", 0, 0}, {"x^1.5", 0, 0},
        {"x^0.5", 0, std::nullopt}, {"sqrt(x)", 0, std::nullopt}, {"abs(x)", 0, std::nullopt},
        {"x^(1/3)", 0, std::nullopt}, {"arcsin(x)", 1, std::nullopt}, {"x * sin(x)", 0, 0},
        {"abs(x)", -2, -1}, {"x^1.5", -4, 3}, {"x^0.5", -4, 0.25}};
    parser::ResetEngine();
    for (const EdgeCase &c : cases) {
        const DerivativeText d = derivativeText(c.function);
        ASSERT_TRUE(d.ok()) << c.function;
        const std::optional<long double> slope = valueAt(d.text, c.x);
        EXPECT_EQ(slope.has_value(), c.slope.has_value()) << d.text;
        if (slope && c.slope) {
            // Exact equality holds because every expected slope here is exactly representable and
            // is computed without rounding.
            EXPECT_EQ(*slope, *c.slope) << d.text;
        }
    }
    parser::ResetEngine();
}

TEST(Derivatives, MatchNumericalDerivativesOfChosenFunctions)
{
    parser::ResetEngine();
    bool valid = true;
    // Giving a a value lets x^a be evaluated; otherwise the name would have no value and the text
    // would be refused.
    parser::Evaluate("a=1.7", valid);
    for (const char *f : {"x * sin(x)", "-x^2+3*x", "(-8)^x", "x^a", "x^1.5", "x^-0.5",
             "cotan(x)/x", "arccos(x/4)", "log2(x^2+1)", "sqr(cos(x))*e^x", "abs(x-1)^2.5",
             "2^sin(x)", "sin(x)^cos(x)", "rad(x)^3", "trunc(x)+x", "x%2*x"}) {
        const DerivativeText d = derivativeText(f);
        ASSERT_TRUE(d.ok()) << f;
        for (const long double x : {-2.3L, -0.7L, 0.4L, 1.3L, 2.9L}) {
            const std::optional<long double> numeric = numericalSlope(f, x);
            const std::optional<long double> symbolic = valueAt(d.text, x);
            // A point is skipped only when the numerical slope fails; wherever one exists, the
            // derivative's text must have a value there as well.
            if (!numeric)
                continue;
            ASSERT_TRUE(symbolic) << f << " -> " << d.text << " at " << static_cast<double>(x);
            EXPECT_NEAR(static_cast<double>(*symbolic), static_cast<double>(*numeric),
                1e-10 * std::max(1.0, std::fabs(static_cast<double>(*numeric))))
                << f << " -> " << d.text << " at " << static_cast<double>(x);
        }
    }
    parser::ResetEngine();
}

// Well-formed functions of x built at random from every operator and function but random.
class FunctionGenerator
{
public:
    // A fixed seed makes the generated functions the same on every run, so a failure can be
    // reproduced.
    explicit FunctionGenerator(unsigned seed)
        : m_random(seed)
    { }

    std::string function(int depth)
    {
        static const char *const functions[] = {"sin", "cos", "tan", "cotan", "ln", "log", "log2",
            "exp", "sqrt", "sqr", "abs", "rad", "arctan", "arcsin", "arccos", "trunc", "round"};
        static const char *const leaves[] = {"x", "x", "x", "a", "2", "0.5", "3", "pi", "e"};
        static const char *const operators[] = {"+", "-", "*", "/", "^", "%"};
        // Below depth 1 a leaf is forced. Otherwise pick(0, 5) chooses a leaf at 0, a function at
        // 1 or 2, a negation at 3 and a parenthesised binary operation at 4 or 5, so function(4)
        // nests at most four levels above its leaves. x fills three of the nine leaf slots, which
        // weights the leaves towards x.
        switch (depth <= 0 ? 0 : pick(0, 5)) {
        case 0:
            return leaves[pick(0, std::size(leaves) - 1)];
        case 1:
        case 2:
            return std::string(functions[pick(0, std::size(functions) - 1)]) + "("
                + function(depth - 1) + ")";
        case 3:
            return "-" + function(depth - 1);
        default:
            return "(" + function(depth - 1) + operators[pick(0, std::size(operators) - 1)]
                + function(depth - 1) + ")";
        }
    }

private:
    // Both bounds are inclusive; high arrives as a size_t from std::size and is narrowed to int.
    int pick(int low, std::size_t high)
    {
        return std::uniform_int_distribution<int>(low, static_cast<int>(high))(m_random);
    }

    std::mt19937 m_random;
};

TEST(Derivatives, MatchNumericalDerivativesOfGeneratedFunctions)
{
    parser::ResetEngine();
    bool valid = true;
    parser::Evaluate("a=1.7", valid);
    FunctionGenerator generate(29);
    int compared = 0;
    int failures = 0;
    // The run stops after ten mismatches so that a broken rule does not flood the output.
    for (int i = 0; i < 1500 && failures < 10; ++i) {
        const std::string f = generate.function(4);
        const DerivativeText d = derivativeText(f);
        if (!d.ok()) {
            // Generated texts hold no random, assignment, ';' or stray text, so the error mark is
            // the only refusal accepted.
            EXPECT_EQ(d.reason, NoDerivative::ErrorMark) << f; // such as ln(-2)
            continue;
        }
        for (const long double x : {-2.3L, 0.4L, 1.3L}) {
            const std::optional<long double> numeric = numericalSlope(f, x);
            // The derivative's text is evaluated only where a numerical slope exists, so a point
            // where f itself has no value costs no evaluations.
            const std::optional<long double> symbolic = numeric ? valueAt(d.text, x) : std::nullopt;
            if (!symbolic)
                continue;
            ++compared;
            // The tolerance is 1e-8 of max(1, |numeric|), looser than for the chosen functions,
            // since deeply nested generated functions lose more digits in the difference
            // quotients.
            const double tolerance = 1e-8 * std::max(1.0, std::fabs(static_cast<double>(*numeric)));
            const bool near = std::fabs(static_cast<double>(*symbolic - *numeric)) <= tolerance;
            EXPECT_TRUE(near) << f << " -> " << d.text << " at " << static_cast<double>(x) << ": "
                              << static_cast<double>(*symbolic) << " against "
                              << static_cast<double>(*numeric);
            failures += near ? 0 : 1;
        }
    }
    // At most 4500 comparisons are possible (1500 functions at three points), so requiring more
    // than 1500 keeps the test from passing merely by skipping most points.
    EXPECT_GT(compared, 1500);
    parser::ResetEngine();
}

} // namespace
