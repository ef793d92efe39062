#include "graph/plotstate.h"

#include "runtime/numread.h"

#include <cstring>

// A fast path of rt::roundToInt32: the value's bits read in integer arithmetic, where
// rt::roundToInt32 calls the C library's floor and fmod; anything at or beyond 2^31 in
// magnitude, NaN and the infinities included, goes to it for its EInvalidOp. Must agree with it
// (graph/tests/plot_test.cpp holds the two together); pays in bench/drawing.sh, where every
// sample is rounded twice (a precise drawing of x * sin(x): 5.52 M instructions with it,
// 5.59 M without).
std::int32_t roundPixel(Extended v)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &v, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&v) + 8, 2);
    const int exponent = (signAndExponent & 0x7FFF) - 16383; // v = significand * 2^(exponent - 63)
    if (exponent < -1) // below one half, zero and subnormals included
        return 0;
    if (exponent > 30 || (significand >> 63) == 0)
        return rt::roundToInt32(v);
    // The integer part and the fraction as 64 bits, one half being 2^63.
    const std::uint64_t whole = exponent < 0 ? 0 : significand >> (63 - exponent);
    const std::uint64_t fraction = exponent < 0 ? significand : significand << (exponent + 1);
    constexpr std::uint64_t half = std::uint64_t(1) << 63;
    const std::uint64_t rounded = whole + (fraction > half || (fraction == half && (whole & 1)));
    const bool negative = signAndExponent >> 15;
    if (rounded > (negative ? std::uint64_t(1) << 31 : INT32_MAX))
        return rt::roundToInt32(v);
    return static_cast<std::int32_t>(negative ? -std::int64_t(rounded) : std::int64_t(rounded));
}

Extended PlotTransform::xAtColumn(Extended column) const
{
    return column * m_state.XRange / m_state.ImageWidth + m_state.XMin;
}

Extended PlotTransform::yAtRow(Extended row) const
{
    return m_state.YMax - row * m_state.YRange / m_state.ImageHeight;
}

Extended PlotTransform::columnOf(Extended x) const
{
    return (x - m_state.XMin) * m_state.XScale;
}

Extended PlotTransform::rowOfValue(Extended y) const
{
    return (m_state.YMax - y) * m_state.YScale;
}

std::int32_t PlotTransform::columnOfOffset(Extended offset) const
{
    return roundPixel(offset * m_state.XScale);
}

std::int64_t PlotTransform::rowOf(double y) const
{
    return std::int64_t(m_state.ZeroRow) - roundPixel(static_cast<Extended>(y) * m_state.YScale);
}
