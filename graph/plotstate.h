#pragma once

// The state of a plot's last clearing and the paired transform between its pixels and its
// values. Reals are extended precision; pixel columns count from the left edge, rows from the
// top edge downwards.

#include "runtime/extended.h"

#include <cstdint>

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
    int ZeroColumn = 0; // pixel column of x = 0
    int ZeroRow = 0; // pixel row of y = 0
    bool Cleared = false; // false until the first successful clearing

    PlotRanges ranges() const { return {XMin, XMax, YMin, YMax}; }
};

// A pixel coordinate of a real: the nearest integer, halves to the even neighbour, as
// rt::roundToInt32 gives it. Throws EInvalidOp when that lies outside the signed 32-bit range,
// or for NaN and the infinities.
std::int32_t roundPixel(Extended value);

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
    std::int32_t columnOfOffset(Extended offset) const;
    // The drawing's pixel row of the value y: ZeroRow - Round(y * YScale), in 64 bits.
    std::int64_t rowOf(double y) const;

private:
    const PlotState &m_state;
};
