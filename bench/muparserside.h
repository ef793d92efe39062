#pragma once

// muparser set up to read the benchmark texts: the variable x and the functions rad, sqr and
// round, which muparser lacks. Compiled only where muparser is installed.

#include <muParser.h>

#include <string>

namespace bench {

class MuParserSide
{
public:
    MuParserSide();

    // Parses text afresh and evaluates it, as a user of SetExpr would on a changed text.
    double evalFromText(const std::string &text);
    // Parses text once; evalPrepared then runs muparser's compiled form.
    void prepare(const std::string &text);
    double evalPrepared();

private:
    mu::Parser m_parser;
    double m_x = 1.5;
};

} // namespace bench
