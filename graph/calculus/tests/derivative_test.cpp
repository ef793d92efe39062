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
#include "graph/calculus/integral.h"
TEST(Scratch, Integrals)
{
    struct C { const char *f; long double a, b; };
    for (C c : {C{"x * sin(x)", 0, 2.02875783809808L}, C{"x^2", 0, 1}, C{"sqrt(x)", 0, 1}, C{"1/x", 1, 2}, C{"1/x", -1, 1}, C{"1/x", 0, 1},
             C{"-x^2", 0, 1}, C{"arctan(x)", 0, 1}, C{"x * sin(x)", -10, 10}, C{"1/sqrt(x)", 0, 1}, C{"x^-0.75", 0, 1},
             C{"tan(x)", 0, 3}, C{"sqrt(x)", -1, 1}, C{"sin(x)/x", -1, 1}, C{"1/(x-0.3)", 0, 1}, C{"1e-10/x+1e6", 0, 1},
             C{"trunc(x)", -10, 10}, C{"exp(-x^2)", -10, 10}, C{"sin(1/x)", 0, 1}, C{"ln(x)", 0, 1}, C{"x^-0.9", 0, 1}, C{"1/x^2",-1,1}, C{"sin(x)",0,100}}) {
        const calculus::Integral r = calculus::integrate(c.f, c.a, c.b);
        std::printf("%-12s [%Lg, %Lg] -> %.21Lg  err %.3Lg  evals %ld %s\n", c.f, c.a, c.b, r.value, r.error, r.evaluations, r.failure.c_str());
    }
}
