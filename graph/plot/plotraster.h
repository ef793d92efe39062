#pragma once

// The plot raster: ImageWidth x ImageHeight pixels of 0xRRGGBB, kept between repaints.

#include <cstdint>

class PlotRaster
{
public:
    virtual ~PlotRaster() = default;
    // Resizes to width x height (each at least 0) and fills every pixel with black.
    virtual void reset(int width, int height) = 0;
    // Sets one pixel; the caller only passes coordinates inside the raster.
    virtual void setPixel(int x, int y, std::uint32_t rgb) = 0;
    // Shows the raster on screen at once (the "show drawing process" option). May do nothing.
    virtual void repaintNow() { }
};
