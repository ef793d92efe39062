/*
 * Holds a plot's raster as a plain vector and its range fields as strings, so a plot can be drawn
 * and inspected without a screen.
 */
#include "graph/plot/plotmemory.h"

#include <algorithm>
#include <cstddef>

void MemoryRaster::reset(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    // assign refills every pixel with black even when the size is unchanged. The product is taken
    // in size_t, not int.
    m_pixels.assign(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), 0);
    m_pixelsSet = 0;
}

void MemoryRaster::setPixel(int x, int y, std::uint32_t rgb)
{
    // Coordinates outside the raster are dropped and are not counted in pixelsSet.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + x] = rgb;
    ++m_pixelsSet;
}

std::uint32_t MemoryRaster::pixel(int x, int y) const
{
    return m_pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + x);
}

std::string MemoryPlotView::rangeText(RangeField field) const
{
    // The RangeField value is the array index; at throws std::out_of_range for any value outside 0
    // to 3.
    return ranges.at(static_cast<std::size_t>(field));
}

void MemoryPlotView::setRangeText(RangeField field, const std::string &text)
{
    ranges.at(static_cast<std::size_t>(field)) = text;
}
