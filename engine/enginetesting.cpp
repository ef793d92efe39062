#include "engine/enginetesting.h"

#include "engine/enginestate.h"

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

} // namespace parser

const std::string &assignedExpr(const TExprCalc &calc)
{
    return calc.FExpr;
}
