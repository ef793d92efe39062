#include "engine/expr.h"

#include "engine/parser.h"
#include "runtime/errors.h"

#include <cmath>
#include <limits>

void TExprCalc::SetExpr(std::string_view value)
{
    FAnswer = 0;
    m_extendedAnswer = 0;
    FExpr = value;
    FValid = true;
    const Extended result = parser::Evaluate(FExpr, FValid);
    // Rounding to double may not leave the double range; below it the value fades silently.
    if (std::fabs(result) > std::numeric_limits<double>::max())
        throw EOverflow();
    FAnswer = static_cast<double>(result);
    m_extendedAnswer = result;
}
