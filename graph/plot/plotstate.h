#pragma once

// The state of a plot's last clearing and the paired transform between its pixels and its
// values. Reals are extended precision; pixel columns count from the left edge, rows from the
// top edge downwards.

#include "runtime/extended.h"
#include "runtime/numread.h"

#include <cstdint>
#include <cstring>

inline constexpr int standardSampleCount = 200;
inline constexpr int preciseSampleCount = 2000;

// The four ranges of a plot, as numbers.
struct PlotRanges
{
    Extended XMin = -10;
    Extended XMax = 10;
    Extended YMin = -10;
    Extended YMax = 10;

    bool operator==(const PlotRanges &) const = default;
};

// The plot state of the last successful clearing.
struct PlotState
{
    int SampleCount = standardSampleCount; // for the next clearing: 200 standard, 2000 precise
    int ImageWidth = 0; // client size of the plot image at the last clearing, in pixels
    int ImageHeight = 0;
    Extended XMin = 0;
    Extended XMax = 0;
    Extended YMin = 0;
    Extended YMax = 0;
    Extended XRange = 0; // XMax - XMin, above 0 after a clearing
    Extended YRange = 0; // YMax - YMin, above 0 after a clearing
    int StepCount = standardSampleCount; // SampleCount of the last clearing: XRange / XStep
    Extended XStep = 0; // XRange / StepCount
    Extended XScale = 0; // ImageWidth / XRange: pixels per x unit
    Extended YScale = 0; // ImageHeight / YRange: pixels per y unit
    // Pixel column of x = 0 and row of y = 0. A clearing from the range fields keeps them within
    // 32 bits; new ranges shown by a gesture may put them further off the picture (axisPixel).
    std::int64_t ZeroColumn = 0;
    std::int64_t ZeroRow = 0;
    bool Cleared = false; // false until the first successful clearing

    PlotRanges ranges() const { return {XMin, XMax, YMin, YMax}; }
    // This picture with other ranges: the ranges, their widths and the scales; the step and the
    // axes' positions stay as they are. Nothing is checked: a range may be empty or overflow.
    PlotState showing(const PlotRanges &ranges) const;
};

// A pixel coordinate of a real: the nearest integer, halves to the even neighbour, as
// rt::roundToInt32 gives it. Throws EInvalidOp when that lies outside the signed 32-bit range,
// or for NaN and the infinities. Inline, as the drawing rounds every sample twice.
inline std::int32_t roundPixel(Extended value);

// The pixel column or row of an axis at the unrounded position `value`, for ranges shown by a
// gesture: the nearest integer, halves to the even neighbour (as roundPixel, whose result it
// equals wherever that one has one), and beyond 2^62 in magnitude that bound with the value's
// sign, an axis so far off the picture that no sample's row measured from it lands on it.
std::int64_t axisPixel(Extended value);

// Pixels to values and back, with the state of one clearing: column 0 shows XMin and column
// ImageWidth XMax; row ImageHeight shows YMin and row 0 YMax. The drawing places samples with
// columnOfOffset and rowOf; the read-out and the gestures go the other way.
class PlotTransform
{
public:
    explicit PlotTransform(const PlotState &state)
        : m_state(state)
    { }

    // The x shown at a column: column * XRange / ImageWidth + XMin, multiplying first.
    Extended xAtColumn(Extended column) const;
    // The y shown at a row: YMax - row * YRange / ImageHeight.
    Extended yAtRow(Extended row) const;
    // The column and row of a value, unrounded: (x - XMin) * XScale and (YMax - y) * YScale.
    Extended columnOf(Extended x) const;
    Extended rowOfValue(Extended y) const;

    // The drawing's pixel column of the sample x = XMin + offset: Round(offset * XScale).
    std::int32_t columnOfOffset(Extended offset) const
    {
        return roundPixel(offset * m_state.XScale);
    }
    // The drawing's pixel row of the value y: ZeroRow - Round(y * YScale), in 64 bits.
    std::int64_t rowOf(double y) const
    {
        return std::int64_t(m_state.ZeroRow)
            - roundPixel(static_cast<Extended>(y) * m_state.YScale);
    }

private:
    const PlotState &m_state;
};

// A fast path of rt::roundToInt32: the value's bits read in integer arithmetic, where
// rt::roundToInt32 calls the C library's floor and fmod; anything at or beyond 2^31 in
// magnitude, NaN and the infinities included, goes to it for its EInvalidOp. Must agree with it
// (graph/plot/tests/plot_test.cpp holds the two together); pays in bench/drawing.sh, where every
// sample is rounded twice.
inline std::int32_t roundPixel(Extended v)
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
