/*
 * The pixel-and-value arithmetic of one clearing. showing puts in the ranges a gesture asks for
 * and derives the widths and scales again. PlotTransform maps values to pixels and back from those
 * fields, and axisPixel places an axis that may lie far off the picture.
 */
#include "graph/plot/plotstate.h"

#include <cmath>

PlotState PlotState::showing(const PlotRanges &ranges) const
{
    PlotState state = *this;
    state.XMin = ranges.XMin;
    state.XMax = ranges.XMax;
    state.YMin = ranges.YMin;
    state.YMax = ranges.YMax;
    state.XRange = ranges.XMax - ranges.XMin;
    state.YRange = ranges.YMax - ranges.YMin;
    // The scales follow the new ranges while the image size stays the same: 451 pixels across x
    // from -5 to 5 gives 45.1 pixels per unit.
    state.XScale = state.ImageWidth / state.XRange;
    state.YScale = state.ImageHeight / state.YRange;
    return state;
}

Extended PlotTransform::xAtColumn(Extended column) const
{
    // Multiplying before dividing lets column 451 of 451, with XRange 20, give exactly 20 before
    // XMin is added, so the right edge reads 10.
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

std::int64_t axisPixel(Extended value)
{
    // 2^62 fits easily in int64, so the cast below cannot overflow. NaN fails the < test and is
    // not below zero, so it gets the positive bound.
    constexpr Extended far = 0x1p62L;
    if (!(std::fabs(value) < far))
        return value < 0 ? -std::int64_t(far) : std::int64_t(far);
    // Exact in extended precision below 2^62, and to nearest, ties to even, as the rounding
    // mode the program keeps.
    return static_cast<std::int64_t>(std::nearbyint(value));
}
