#include "graph/analysis/valuetable.h"

#include "engine/enginesnapshot.h"
#include "graph/analysis/sampler.h"
#include "graph/plot/xassignment.h"
#include "runtime/numformat.h"
#include "runtime/numread.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// (xMax - xMin) / step carries the rounding of a few units in the last place; a row that
// this rounding pushes a billionth of a step beyond xMax is still the last row (-1 to 1 by
// 0.1 ends at 1).
constexpr Extended rowCountSlack = 1e-9L;

// xMin + k * step rounds twice in extended precision (about 1E-19 of its operands); a row's x
// that small against them is a 0 that rounding missed (-0.3 + 3 * 0.1).
constexpr Extended zeroDust = 1e-15L;

int rowCount(Extended xMin, Extended xMax, Extended step)
{
    if (!(std::isfinite(step) && step > 0))
        throw ETableStepError("The step of the table must be a number above 0");
    if (xMax < xMin)
        return 0;
    const Extended steps = (xMax - xMin) / step;
    const Extended whole = std::floor(steps + rowCountSlack * std::max<Extended>(1, steps));
    if (!(whole < maxTableRows))
        throw ETableStepError("The step is too small: the table would have more than "
            + std::to_string(maxTableRows) + " rows");
    return static_cast<int>(whole) + 1;
}

Extended rowX(Extended xMin, Extended step, int k)
{
    const Extended offset = k * step;
    Extended x = xMin + offset;
    if (std::fabs(x) <= zeroDust * std::max(std::fabs(xMin), std::fabs(offset)))
        x = 0;
    return rt::strToFloat(rt::formatGeneral(x));
}

TableCell evaluateCell(
    TExprCalc &calc, XAssignment &assignment, Extended x, const std::string &function)
{
    if (rt::trim(function).empty())
        return {};
    FunctionValue value = evaluateAfter(calc, assignment.write(x), function);
    return {value.y, std::move(value.failure)};
}

} // namespace

Extended defaultTableStep(Extended xMin, Extended xMax)
{
    const Extended step = (xMax - xMin) / (defaultTableRows - 1);
    return std::isfinite(step) && step > 0 ? step : 1;
}

Tabulation::Tabulation(
    const std::vector<std::string> &functions, Extended xMin, Extended xMax, Extended step)
    : m_functions(functions)
    , m_xMin(xMin)
    , m_step(step)
    , m_rows(::rowCount(xMin, xMax, step))
{
    for (const std::string &function : functions)
        m_table.functions.push_back(rt::trim(function));
}

bool Tabulation::advanceUntil(TExprCalc &calc, Clock::time_point deadline)
{
    if (finished())
        return true;
    const parser::EngineStateKeeper keeper;
    XAssignment assignment;
    do {
        const Extended x = rowX(m_xMin, m_step, rowsMade());
        std::vector<TableCell> row;
        for (const std::string &function : m_functions)
            row.push_back(evaluateCell(calc, assignment, x, function));
        m_table.xs.push_back(x);
        m_table.cells.push_back(std::move(row));
    } while (!finished() && Clock::now() < deadline);
    return finished();
}

ValueTable tabulate(const std::vector<std::string> &functions, Extended xMin, Extended xMax,
    Extended step, TExprCalc &calc)
{
    Tabulation tabulation(functions, xMin, xMax, step);
    while (!tabulation.advanceUntil(calc, Tabulation::Clock::time_point::max())) { }
    return tabulation.take();
}
