/*
 * Sets up one muparser instance per object, with x bound to a member and three extra functions,
 * and evaluates either by handing over the text on each call or by parsing once and evaluating
 * again.
 */
#include "bench/muparserside.h"

#include <cmath>

namespace bench {
namespace {

double rad(double v)
{
    return v * 0.017453292519943295769;
}

double sqr(double v)
{
    return v * v;
}

double roundHalfEven(double v)
{
    // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
    // 4.
    return std::nearbyint(v);
}

} // namespace

MuParserSide::MuParserSide()
{
    m_parser.DefineVar("x", &m_x);
    m_parser.DefineFun("rad", rad);
    m_parser.DefineFun("sqr", sqr);
    m_parser.DefineFun("round", roundHalfEven);
}

double MuParserSide::evalFromText(const std::string &text)
{
    m_parser.SetExpr(text);
    return m_parser.Eval();
}

void MuParserSide::prepare(const std::string &text)
{
    m_parser.SetExpr(text);
    // The value is dropped; the call makes muparser parse the text here, outside the timed
    // evalPrepared calls.
    m_parser.Eval();
}

double MuParserSide::evalPrepared()
{
    return m_parser.Eval();
}

} // namespace bench
