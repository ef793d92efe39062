#include "graph/calculus/derivative.h"

#include <gtest/gtest.h>
#include <cstdio>

TEST(Scratch, Print)
{
    for (const char *f : {"x * sin(x)", "x^2", "sqrt(x)", "1/x", "-x^2", "arctan(x)", "x^3-2*x-5",
             "arcsin(x)", "arccos(x)", "tan(x)", "cotan(x)", "ln(x)", "log(x)", "log2(x)", "rad(x)",
             "sin(rad(x))", "2*sin(rad(x))", "x^x", "2^x", "e^x", "exp(-x^2)", "x^0.5", "x^(1/3)",
             "x^a", "a*x", "abs(x)", "sqr(x)", "trunc(x)", "x%3", "sin(x^2)", "arctan(x^2)",
             "x/(x+1)", "1/sin(x)", "(x-1)^2", "x*x*x*x", "3*x/3", "0.1*3*x", "x^-2", "x^1.5",
             "(-8)^x", "x^2^3", "-x", "--x", "1-x", "sin(x)*cos(x)"}) {
        const calculus::DerivativeText d = calculus::derivativeText(f);
        std::printf("%-16s -> %s%s\n", f, d.text.c_str(), d.failure.c_str());
    }
}
