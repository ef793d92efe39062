/*
 * Draws the plot into a PlotImage's QImage: reset makes a black RGB32 image, or a null one for a
 * non-positive size, and takes the dot size; setPixel fills a dotSize square for each plotted
 * pixel, clipped to the image.
 */
#include "graph/widgets/plotimageraster.h"

#include "graph/widgets/plotimage.h"

#include <algorithm>

void PlotImageRaster::reset(int width, int height)
{
    QImage fresh;
    if (width > 0 && height > 0) {
        fresh = QImage(width, height, QImage::Format_RGB32);
        fresh.fill(Qt::black);
    }
    m_dotSize = m_image.dotSize();
    m_image.setImage(std::move(fresh));
    m_image.update();
}

void PlotImageRaster::setPixel(int x, int y, std::uint32_t rgb)
{
    QImage &image = m_image.image();
    const QRgb colour = QRgb(0xFF000000u | rgb);
    if (m_dotSize == 1) {
        if (image.valid(x, y))
            reinterpret_cast<QRgb *>(image.scanLine(y))[x] = colour;
        return;
    }
    // A square centred on the pixel as well as whole device pixels allow.
    const int first = -(m_dotSize - 1) / 2;
    const int left = std::max(0, x + first), right = std::min(image.width(), x + first + m_dotSize);
    const int top = std::max(0, y + first),
              bottom = std::min(image.height(), y + first + m_dotSize);
    for (int row = top; row < bottom; ++row) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(row));
        std::fill(line + left, line + std::max(left, right), colour);
    }
}

void PlotImageRaster::repaintNow()
{
    m_image.repaint();
}
