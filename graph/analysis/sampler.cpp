#include "graph/analysis/sampler.h"

#include "engine/expr.h"
#include "runtime/errors.h"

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

std::optional<double> Sampler::valueAt(int function, Extended x)
{
    m_evaluations += 2;
    // The assignment throws only when x lies beyond the double range (EOverflow on the
    // answer's conversion); x has been assigned even then, but the drawing would stop there,
    // so such an x is a gap.
    return evaluateAfter(
        m_calc, m_assignment.write(x), m_functions[static_cast<std::size_t>(function)])
        .y;
}

std::optional<double> CurveProbe::at(Extended literal) const
{
    const std::optional<double> value = m_sampler.valueAt(m_curve.function, literal);
    if (!value || !m_curve.isDifference())
        return value;
    const std::optional<double> subtracted = m_sampler.valueAt(m_curve.minus, literal);
    if (!subtracted)
        return std::nullopt;
    return *value - *subtracted;
}
