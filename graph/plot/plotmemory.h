#pragma once

// In-memory implementations of the plot's interfaces, for tests and brisel-cli.

#include "engine/expr.h"
#include "graph/plot/plot.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A raster of 0xRRGGBB pixels in a vector, row by row from the top.
class MemoryRaster : public PlotRaster
{
public:
    void reset(int width, int height) override;
    void setPixel(int x, int y, std::uint32_t rgb) override;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The pixel at (x, y); the caller keeps inside the raster.
    std::uint32_t pixel(int x, int y) const;
    const std::vector<std::uint32_t> &pixels() const { return m_pixels; }
    int pixelsSet() const { return m_pixelsSet; } // setPixel calls since the last reset

private:
    int m_width = 0;
    int m_height = 0;
    int m_pixelsSet = 0;
    std::vector<std::uint32_t> m_pixels;
};

// A window without a screen: the fields as plain members with the window's defaults.
class MemoryPlotView : public PlotView
{
public:
    std::string function = defaultFunctionText;
    WinColor color = colorLime;
    bool progress = false;
    bool join = false;
    int width = defaultImageWidth;
    int height = defaultImageHeight;
    // Indexed by RangeField: x minimum, x maximum, y minimum, y maximum.
    std::array<std::string, 4> ranges {
        defaultXMinText, defaultXMaxText, defaultYMinText, defaultYMaxText};
    char separator = '.';
    MemoryRaster image;
    TExprCalc expression;

    std::string functionText() const override { return function; }
    WinColor graphColor() const override { return color; }
    bool showProgress() const override { return progress; }
    bool joinSamples() const override { return join; }
    int imageClientWidth() const override { return width; }
    int imageClientHeight() const override { return height; }
    std::string rangeText(RangeField field) const override;
    void setRangeText(RangeField field, const std::string &text) override;
    PlotRaster &raster() override { return image; }
    TExprCalc &calc() override { return expression; }
    char decimalSeparator() const override { return separator; }
};
