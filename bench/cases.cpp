#include "bench/cases.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

namespace bench {
namespace {

// Hides a constant from the optimiser so the hand-written arithmetic is really done.
long double opaque(long double v)
{
    benchmark::DoNotOptimize(v);
    return v;
}

constexpr long double kDegToRad = 0.017453292519943295769L;

long double floorAdd()
{
    return opaque(1) + opaque(2);
}

long double floorSinRad()
{
    return opaque(2) * sinl(opaque(30) * kDegToRad);
}

long double floorXSinX()
{
    const long double x = opaque(1.5L);
    return x * sinl(x);
}

// A negative base with a fractional exponent: sign times exp(e * ln |b|).
long double floorCubeRoot()
{
    const long double b = opaque(-8);
    const long double e = opaque(1) / opaque(3);
    const long double r = expl(e * logl(fabsl(b)));
    return b < 0 ? -r : r;
}

// The default rounding mode rounds halves to the even neighbour.
long double floorSqrtRound()
{
    return sqrtl(opaque(4)) + rintl(opaque(2.5L));
}

long double floorLongLine()
{
    long double r = opaque(1) + opaque(2) * opaque(3) - opaque(4) / opaque(5)
        + opaque(6) * opaque(7) - opaque(8) / opaque(9);
    r += sinl(opaque(1)) + cosl(opaque(2)) + expl(opaque(0.5L));
    r += logl(opaque(3)) + sqrtl(opaque(10));
    return r;
}

const BenchCase kCases[] = {
    {"add", "1+2", floorAdd, false},
    {"sinrad", "2*sin(rad(30))", floorSinRad, true},
    {"xsinx", "x * sin(x)", floorXSinX, true},
    {"cuberoot", "(-8)^(1/3)", floorCubeRoot, true},
    {"sqrtround", "sqrt(4)+round(2.5)", floorSqrtRound, false},
    {"long", "1+2*3-4/5+6*7-8/9+sin(1)+cos(2)+exp(0.5)+ln(3)+sqrt(10)", floorLongLine, true},
};

} // namespace

std::span<const BenchCase> cases()
{
    return kCases;
}

const BenchCase *findCase(const char *id)
{
    for (const BenchCase &c : kCases) {
        if (std::strcmp(c.id, id) == 0)
            return &c;
    }
    return nullptr;
}

} // namespace bench
