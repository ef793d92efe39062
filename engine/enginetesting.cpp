/*
 * Exposes the process-wide engine state to tests through thin wrappers.
 */
#include "engine/enginetesting.h"

#include "engine/enginestate.h"

#include <algorithm>

namespace parser {

TVariable &FindVariable(std::string_view name)
{
    return engine.variables.find(name);
}

std::size_t VariableCount()
{
    return engine.variables.size();
}

void ResetEngine()
{
    engine = EngineState();
}

std::size_t EvaluationEnd()
{
    // pos is 1-based and may pass the end, hence minus one, capped at the length.
    return std::min(engine.pos - 1, engine.text.size());
}

} // namespace parser

const std::string &assignedExpr(const TExprCalc &calc)
{
    return calc.FExpr;
}
