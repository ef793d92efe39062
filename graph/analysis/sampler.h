#pragma once

// Functions evaluated at x literals as the drawing evaluates them: through TExprCalc, "x=" and
// the literal, then the function text (evaluateAfter, which the trace's reading and the table
// of values use as well). For a search, every such text counts as one evaluation, and a sample
// whose evaluation throws or sets the error mark is a gap: it has no value. A search reads the
// engine's extended value (TExprCalc::ExtendedAnswer) with a double's 53 significant bits: the
// precision the drawing shows, so that rounding noise in the last bits of the engine's 64 makes
// no extrema (sin(x)^2 + cos(x)^2), but without the double's range, so that a value below it
// (x^1000 at 0.4) is no zero.

#include "graph/plot/xassignment.h"
#include "runtime/extended.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TExprCalc;

// f(x), or why there is none: the message of the error the evaluation threw, or
// errorMarkMessage (engine/expr.h) when it set the engine's error mark.
struct FunctionValue
{
    std::optional<double> y;
    std::string failure;
};

// function evaluated after `assignment` ("x=" and a literal) has set the engine's x.
FunctionValue evaluateAfter(
    TExprCalc &calc, std::string_view assignment, std::string_view function);

class Sampler
{
public:
    // calc and functions outlive the sampler.
    Sampler(TExprCalc &calc, const std::vector<std::string> &functions)
        : m_calc(calc)
        , m_functions(functions)
    { }

    // Function number `function` at the literal of x, as the engine computed it to 53
    // significant bits, or nullopt for a gap.
    std::optional<Extended> valueAt(int function, Extended x);
    // Why the last sample was a gap: the message of its error, or errorMarkMessage.
    const std::string &lastFailure() const { return m_lastFailure; }
    // Evaluations so far: two a sample, the assignment of x and the function.
    long evaluations() const { return m_evaluations; }

private:
    TExprCalc &m_calc;
    const std::vector<std::string> &m_functions;
    XAssignment m_assignment;
    long m_evaluations = 0;
    std::string m_lastFailure;
};

// A curve the search looks at: one function, or the difference of two, whose sign changes
// are their intersections.
struct Curve
{
    int function = 0;
    int minus = -1; // the function subtracted, or -1

    bool isDifference() const { return minus >= 0; }
};

// A curve's value at a literal through a sampler; nullopt where either function has a gap.
class CurveProbe
{
public:
    CurveProbe(Sampler &sampler, Curve curve)
        : m_sampler(sampler)
        , m_curve(curve)
    { }

    std::optional<Extended> at(Extended literal) const;

private:
    Sampler &m_sampler;
    Curve m_curve;
};

// A literal where a curve has a value.
struct CurveSample
{
    Extended x = 0;
    Extended y = 0;
};
