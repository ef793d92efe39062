#pragma once

// The plot's raster on screen: the QImage that a PlotImage keeps and paints. Each plotted
// pixel is a square of the image's dotSize() device pixels, so a picture is even at any
// screen scale and, at 100 %, pixel for pixel the raster the plot drew.

#include "graph/plot/plotraster.h"

class PlotImage;

class PlotImageRaster : public PlotRaster
{
public:
    explicit PlotImageRaster(PlotImage &image)
        : m_image(image)
    { }

    void reset(int width, int height) override;
    void setPixel(int x, int y, std::uint32_t rgb) override;
    // Paints the image at once, without handling any other event.
    void repaintNow() override;

private:
    PlotImage &m_image;
    int m_dotSize = 1; // of the last reset
};
