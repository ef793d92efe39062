/*
 * Builds a PNG in memory from a MemoryRaster: the signature, then an IHDR for 8-bit RGB, one IDAT,
 * and an empty IEND. The IDAT holds the filter-0 scanlines in a zlib stream made only of stored
 * (uncompressed) deflate blocks, so no compressor is involved. The CRC-32 for each chunk and the
 * Adler-32 for the stream are computed here. A raster with no width or height becomes a single
 * black pixel. writePng hands the encoded bytes to rt::saveFile.
 */
#include "graph/plotpng.h"

#include "runtime/filesave.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace {

// Entry n is the reflected CRC-32 of the single byte n, using polynomial 0xEDB88320, after eight
// shift steps.
std::array<std::uint32_t, 256> makeCrcTable()
{
    std::array<std::uint32_t, 256> table {};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

std::uint32_t crc32(std::string_view bytes)
{
    // The table is built once, on the first call.
    static const std::array<std::uint32_t, 256> table = makeCrcTable();
    // Starting from all ones and inverting at the end is the CRC-32 that PNG chunks use.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char ch : bytes)
        c = table[(c ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::string_view bytes)
{
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const char ch : bytes) {
        // Reducing modulo 65521 after every byte keeps a and b below 65521, so neither can
        // overflow. Empty input gives 1.
        a = (a + static_cast<unsigned char>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void putBig32(std::string &out, std::uint32_t v)
{
    // Writes the most significant byte first, as PNG and zlib require.
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

void putChunk(std::string &out, const char *type, std::string_view data)
{
    // The length counts only the data, while the CRC is taken over the 4-byte type and the data
    // together. `type` must point to 4 characters.
    putBig32(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body.append(data);
    out += body;
    putBig32(out, crc32(body));
}

// The zlib stream of `raw` in stored deflate blocks of at most 65535 bytes.
std::string storedZlib(std::string_view raw)
{
    // 0x78 0x01 is the zlib header for deflate with a 32 KiB window. The value 0x7801 is a
    // multiple of 31, as the header check requires.
    std::string out {'\x78', '\x01'};
    std::size_t pos = 0;
    // The do-while means empty input still produces one final, empty block.
    do {
        // 65535 is the most a stored block's 16-bit length field can hold. Example: 1,200,400
        // bytes make 18 full blocks plus one of 20,770 bytes.
        const std::size_t len = std::min<std::size_t>(65535, raw.size() - pos);
        const bool last = pos + len == raw.size();
        // Bit 0 marks the final block and the type bits 00 mean stored. LEN then begins on the
        // next byte.
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(len & 0xFF);
        out += static_cast<char>(len >> 8);
        // NLEN, the ones' complement of LEN, follows LEN in little-endian order.
        out += static_cast<char>(~len & 0xFF);
        out += static_cast<char>((~len >> 8) & 0xFF);
        out.append(raw.substr(pos, len));
        pos += len;
    } while (pos < raw.size());
    // The Adler-32 is taken over the uncompressed data and written big-endian.
    putBig32(out, adler32(raw));
    return out;
}

// Filter byte 0, then red, green, blue of each pixel, row by row.
std::string scanlines(const MemoryRaster &raster, int width, int height)
{
    std::string raw;
    // Exact size: one filter byte plus three bytes per pixel for each row.
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    // For an empty raster, width and height arrive as 1 and raster.pixel is never called, so every
    // byte is zero.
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
    // PNG does not allow a zero width or height, so an empty raster is written as 1 by 1.
    const int width = empty ? 1 : raster.width();
    const int height = empty ? 1 : raster.height();
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig32(header, static_cast<std::uint32_t>(width));
    putBig32(header, static_cast<std::uint32_t>(height));
    header += std::string {'\x08', '\x02', '\0', '\0', '\0'}; // 8-bit RGB, no interlace
    putChunk(png, "IHDR", header);
    putChunk(png, "IDAT", storedZlib(scanlines(raster, width, height)));
    putChunk(png, "IEND", {});
    return png;
}

void writePng(const std::string &path, const MemoryRaster &raster)
{
    rt::saveFile(path, encodePng(raster));
}
