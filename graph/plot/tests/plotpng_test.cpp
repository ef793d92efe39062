/*
 * Checks encodePng by decoding its output with zlib, not with the encoder's own routines. chunks
 * splits the bytes and verifies each CRC, inflate unpacks the IDAT data, and rgbAt reads a pixel
 * back so it can be compared with what was set on the MemoryRaster. The cases are a small raster
 * with three pixels set, a large mostly black plot with a size bound, and an empty raster.
 */
#include "graph/plot/plotpng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>

namespace {

// Reads four bytes at `at` as a big-endian unsigned value. Going through unsigned char keeps bytes
// of 0x80 and above from sign-extending into the higher bits.
std::uint32_t big32(const std::string &s, std::size_t at)
{
    return (std::uint32_t(static_cast<unsigned char>(s[at])) << 24)
        | (std::uint32_t(static_cast<unsigned char>(s[at + 1])) << 16)
        | (std::uint32_t(static_cast<unsigned char>(s[at + 2])) << 8)
        | std::uint32_t(static_cast<unsigned char>(s[at + 3]));
}

// Splits a PNG into its chunks, checking every CRC with zlib's.
std::map<std::string, std::string> chunks(const std::string &png)
{
    // Chunks of the same type are appended under one key, so several IDAT chunks would join into
    // one zlib stream.
    std::map<std::string, std::string> out;
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::size_t at = 8;
    // Each chunk takes 12 bytes besides its data: length, type, and CRC, 4 bytes each. The CRC
    // covers the type and the data but not the length.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = big32(png, at);
        const std::string typeAndData = png.substr(at + 4, 4 + length);
        const uLong crc = ::crc32(0, reinterpret_cast<const Bytef *>(typeAndData.data()),
            static_cast<uInt>(typeAndData.size()));
        EXPECT_EQ(big32(png, at + 8 + length), crc) << typeAndData.substr(0, 4);
        out[typeAndData.substr(0, 4)] += typeAndData.substr(4);
        at += 12 + length;
    }
    // Fails if bytes are left over or if the last chunk claims more data than remains.
    EXPECT_EQ(at, png.size());
    return out;
}

std::string inflate(const std::string &data, std::size_t expectedSize)
{
    // One spare byte lets a stream that is just one byte too long still decode and fail the
    // caller's size check. A longer stream makes uncompress fail instead.
    std::string raw(expectedSize + 1, '\0');
    uLongf size = raw.size();
    EXPECT_EQ(::uncompress(reinterpret_cast<Bytef *>(raw.data()), &size,
                  reinterpret_cast<const Bytef *>(data.data()), data.size()),
        Z_OK);
    // Shrinks the buffer to the length actually decoded.
    raw.resize(size);
    return raw;
}

// The pixel at (x, y) of decoded scanlines of the given stride: a filter byte, then RGB.
std::uint32_t rgbAt(const std::string &raw, std::size_t stride, int x, int y)
{
    // Example: with stride 901, the pixel (150, 40) starts at 40 * 901 + 1 + 450 = 36491.
    const std::size_t at = y * stride + 1 + 3 * x;
    return (std::uint32_t(static_cast<unsigned char>(raw[at])) << 16)
        | (std::uint32_t(static_cast<unsigned char>(raw[at + 1])) << 8)
        | std::uint32_t(static_cast<unsigned char>(raw[at + 2]));
}

TEST(PlotPng, DecodesToTheRasterPixels)
{
    // Pixels in two corners and the middle, of colours whose bytes all differ.
    MemoryRaster raster;
    raster.reset(300, 80);
    raster.setPixel(0, 0, 0x00FF00);
    raster.setPixel(299, 79, 0x123456);
    raster.setPixel(150, 40, 0x808080);
    const std::map<std::string, std::string> c = chunks(encodePng(raster));
    ASSERT_EQ(c.count("IHDR"), 1u);
    ASSERT_EQ(c.count("IEND"), 1u);
    const std::string &ihdr = c.at("IHDR");
    EXPECT_EQ(big32(ihdr, 0), 300u);
    EXPECT_EQ(big32(ihdr, 4), 80u);
    // Bit depth 8 and colour type 2 (truecolour RGB), then compression, filter and interlace
    // method all 0.
    EXPECT_EQ(ihdr.substr(8), std::string("\x08\x02\0\0\0", 5));

    // The filter byte plus 3 bytes for each of the 300 pixels, so 901 bytes per row.
    const std::size_t stride = 1 + 3 * 300;
    const std::string raw = inflate(c.at("IDAT"), stride * 80);
    ASSERT_EQ(raw.size(), stride * 80);
    auto rgb = [&](int x, int y) { return rgbAt(raw, stride, x, y); };
    EXPECT_EQ(rgb(0, 0), 0x00FF00u);
    EXPECT_EQ(rgb(299, 79), 0x123456u);
    EXPECT_EQ(rgb(150, 40), 0x808080u);
    // A pixel that was never set is expected to read as black after reset.
    EXPECT_EQ(rgb(1, 0), 0u);
    // Every row is expected to use filter type 0 (None).
    for (int y = 0; y < 80; ++y)
        EXPECT_EQ(raw[y * stride], '\0');
}

// A plot is mostly black: the image data is compressed, to a small part of the raw pixels.
TEST(PlotPng, PlotOfAThousandColumnsTakesAFewKilobytes)
{
    MemoryRaster raster;
    raster.reset(1000, 400);
    for (int x = 0; x < 1000; ++x)
        raster.setPixel(x, 200, 0x808080);
    for (int y = 0; y < 400; ++y)
        raster.setPixel(500, y, 0x808080);
    // The rows are 200 - 150 * sin(x / 40), which stay within 50 to 350, inside the 400 rows.
    for (int x = 0; x < 1000; x += 2)
        raster.setPixel(x, 200 - static_cast<int>(150 * std::sin(x / 40.0)), 0x00FF00);
    const std::string png = encodePng(raster);
    // The raw scanlines are 400 rows of 3001 bytes, that is 1,200,400 bytes, against a bound of 16
    // KiB.
    EXPECT_LT(png.size(), 16u * 1024) << "raw pixels take " << 400 * (1 + 3 * 1000) << " bytes";

    const std::string raw = inflate(chunks(png).at("IDAT"), 400 * 3001);
    ASSERT_EQ(raw.size(), 400u * 3001);
    for (int y = 0; y < 400; ++y) {
        ASSERT_EQ(raw[y * 3001], '\0');
        for (int x = 0; x < 1000; ++x)
            ASSERT_EQ(rgbAt(raw, 3001, x, y), raster.pixel(x, y)) << x << ", " << y;
    }
}

TEST(PlotPng, EmptyRasterGivesOneBlackPixel)
{
    // A raster 0 wide is expected to encode as a 1 by 1 image.
    MemoryRaster raster;
    raster.reset(0, 10);
    const std::map<std::string, std::string> c = chunks(encodePng(raster));
    EXPECT_EQ(big32(c.at("IHDR"), 0), 1u);
    EXPECT_EQ(big32(c.at("IHDR"), 4), 1u);
    // The filter byte and three zero colour bytes make up the four decoded bytes.
    EXPECT_EQ(inflate(c.at("IDAT"), 4), std::string(4, '\0'));
}

} // namespace
