#include "graph/analysis/xliteral.h"

#include "engine/extmath.h"
#include "runtime/numformat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

Extended xLiteralValue(Extended x)
{
    // "x=-1.5" is the sign applied to the literal 1.5, as the engine's signed factor reads it.
    std::array<char, rt::xLiteralRoom> text;
    const char *end = rt::writeXLiteral(text.data(), x);
    const bool negative = text[0] == '-';
    const std::string_view digits(text.data() + negative, end - text.data() - negative);
    const Extended magnitude = extmath::literalValue(digits).value_or(0); // always a literal
    return negative ? -magnitude : magnitude;
}

namespace {

// One unit of the 15th significant digit of a literal, estimated from its decade; the caller
// corrects the estimate at the ends of a decade, where it is off by a factor of ten.
Extended unitEstimate(Extended literal)
{
    const Extended decade = std::pow(10.0L, std::floor(std::log10(std::fabs(literal))));
    return decade * 1e-14L;
}

} // namespace

Extended adjacentLiteral(Extended literal, int direction)
{
    if (literal == 0)
        return literal;
    const Extended unit = unitEstimate(literal);
    const Extended next = xLiteralValue(literal + direction * unit);
    // Too small a unit (the decade's power estimated one too low) rounds back to the literal.
    if (next == literal)
        return xLiteralValue(literal + direction * unit * 10);
    // Too large a unit (stepping below a power of ten, where the unit shrinks): a tenth of it
    // then already moves.
    const Extended finer = xLiteralValue(literal + direction * unit / 10);
    return finer != literal ? finer : next;
}

std::optional<Extended> literalBetween(Extended a, Extended b, Extended target)
{
    const Extended nearest = xLiteralValue(std::clamp(target, a, b));
    if (nearest > a && nearest < b)
        return nearest;
    const Extended inward = nearest <= a ? adjacentLiteral(a, +1) : adjacentLiteral(b, -1);
    if (inward > a && inward < b)
        return inward;
    return std::nullopt;
}
