/*
 * Builds a PNG in memory from a MemoryRaster: the signature, an IHDR chunk with the size and
 * format, one IDAT chunk holding the zlib-compressed scanlines, and an empty IEND. writePng then
 * saves those bytes to a file. Each chunk is written as its length, its type, its data, and a
 * CRC-32 taken over the type and data.
 */
#include "graph/plot/plotpng.h"

#include "runtime/filesave.h"

#include <zlib.h>

#include <cstdint>
#include <new>
#include <string_view>

namespace {

// PNG stores every length and size big-endian, most significant byte first.
void putBig32(std::string &out, std::uint32_t v)
{
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

std::uint32_t crcOf(std::string_view bytes)
{
    return static_cast<std::uint32_t>(
        ::crc32_z(0, reinterpret_cast<const Bytef *>(bytes.data()), bytes.size()));
}

void putChunk(std::string &out, const char *type, std::string_view data)
{
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the four type bytes and the data but not the length, so those two are
    // gathered into one string before it is taken.
    std::string body(type, 4);
    body.append(data);
    out += body;
    putBig32(out, crcOf(body));
}

// The zlib stream of raw, compressed.
std::string compressed(std::string_view raw)
{
    // compressBound is the most output compress2 can need, so the buffer starts that large and is
    // cut down to the size actually written.
    uLongf size = ::compressBound(raw.size());
    std::string out(size, '\0');
    if (::compress2(reinterpret_cast<Bytef *>(out.data()), &size,
            reinterpret_cast<const Bytef *>(raw.data()), raw.size(), Z_DEFAULT_COMPRESSION)
        != Z_OK)
        throw std::bad_alloc(); // the only failure left once the room is compressBound's
    out.resize(size);
    return out;
}

// Filter byte 0, then red, green, blue of each pixel, row by row.
std::string scanlines(const MemoryRaster &raster, int width, int height)
{
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    // An empty raster has no pixels to read, so each pixel of the 1 x 1 picture that encodePng
    // asks for comes out black.
    const bool empty = raster.width() == 0 || raster.height() == 0;
    for (int y = 0; y < height; ++y) {
        raw += '\0';
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = empty ? 0 : raster.pixel(x, y);
            raw += static_cast<char>(rgb >> 16);
            raw += static_cast<char>(rgb >> 8);
            raw += static_cast<char>(rgb);
        }
    }
    return raw;
}

} // namespace

std::string encodePng(const MemoryRaster &raster)
{
    const bool empty = raster.width() == 0 || raster.height() == 0;
    // A zero-size raster is written as 1 x 1, because the header may not declare a zero dimension.
    const int width = empty ? 1 : raster.width();
    const int height = empty ? 1 : raster.height();
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    // Bytes 8 and 2 are the bit depth and colour type. The two zeros after them are compression
    // method 0 and filter method 0, the only ones PNG defines.
    header += std::string {'\x08', '\x02', '\0', '\0', '\0'}; // 8-bit RGB, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", compressed(scanlines(raster, width, height)));
    putChunk(png, "IEND", {});
    return png;
}

void writePng(const std::string &path, const MemoryRaster &raster)
{
    rt::saveFile(path, encodePng(raster));
}
