#include "graph/analysis/sampler.h"

#include "engine/expr.h"
#include "runtime/errors.h"

#include <cmath>
#include <limits>

FunctionValue evaluateAfter(TExprCalc &calc, std::string_view assignment, std::string_view function)
{
    try {
        calc.SetExpr(assignment);
        calc.SetExpr(function);
    } catch (const BriselError &error) {
        return {std::nullopt, error.what()};
    }
    if (!calc.Valid())
        return {std::nullopt, errorMarkMessage};
    return {calc.Answer(), {}};
}

namespace {

// value rounded to 53 significant bits, its exponent kept whatever it is.
Extended withDoublePrecision(Extended value)
{
    // Within the double range (every value here lies below its top), a double holds it so;
    // below, a double would lose bits or all of it.
    if (value == 0 || std::fabs(value) >= std::numeric_limits<double>::min())
        return static_cast<double>(value);
    int exponent = 0;
    const Extended fraction = std::frexp(value, &exponent); // 0.5 <= |fraction| < 1, or 0
    return std::ldexp(std::nearbyint(std::ldexp(fraction, 53)), exponent - 53);
}

} // namespace

std::optional<Extended> Sampler::valueAt(int function, Extended x)
{
    m_evaluations += 2;
    // The assignment throws only when x lies beyond the double range (EOverflow on the
    // answer's conversion); x has been assigned even then, but the drawing would stop there,
    // so such an x is a gap.
    FunctionValue value = evaluateAfter(
        m_calc, m_assignment.write(x), m_functions[static_cast<std::size_t>(function)]);
    if (!value.y) {
        m_lastFailure = std::move(value.failure);
        return std::nullopt;
    }
    return withDoublePrecision(m_calc.ExtendedAnswer());
}

std::optional<Extended> CurveProbe::at(Extended literal) const
{
    const std::optional<Extended> value = m_sampler.valueAt(m_curve.function, literal);
    if (!value || !m_curve.isDifference())
        return value;
    const std::optional<Extended> subtracted = m_sampler.valueAt(m_curve.minus, literal);
    if (!subtracted)
        return std::nullopt;
    return *value - *subtracted;
}
