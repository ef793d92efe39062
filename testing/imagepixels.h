#pragma once

// A picture's pixels as 0xRRGGBB values, row by row from the top, to compare a window's
// picture with the command line's (MemoryRaster::pixels). Header-only, for the Qt tests.

#include <QImage>

#include <cstdint>
#include <vector>

namespace testsupport {

inline std::vector<std::uint32_t> rgbPixels(const QImage &image)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    return pixels;
}

} // namespace testsupport
