// Fuzz target for the function-list file reader: any bytes (invalid code page 949, lines of
// megabytes, no line ends, lone CRs) must load without a crash, however they are cut into the
// parts a file is read in; every text must come back as valid UTF-8 by the TAB rule; the lines
// with unreadable bytes must be the ones noted; and a save must write the bytes back unchanged
// but for the line ends.

#include "graph/list/listdecoder.h"
#include "graph/list/listfile.h"
#include "graph/list/listtesting.h"
#include "runtime/cp949.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

bool validUtf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t len = c < 0x80 ? 1
            : (c >> 5) == 6              ? 2
            : (c >> 4) == 14             ? 3
            : (c >> 3) == 30             ? 4
                                         : 0;
        if (len == 0 || i + len > s.size())
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += len;
    }
    return true;
}

// The bytes fed to the decoder in parts whose lengths come from the bytes themselves (1 to 16
// each), the way a file comes in when it is read.
DecodedList decodeInParts(std::string_view bytes)
{
    ListDecoder decoder;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = (static_cast<unsigned char>(bytes[at]) & 15) + 1;
        decoder.feed(bytes.substr(at, length));
        at += length;
    }
    return decoder.finish();
}

// Each line's fields decoded on their own, and whether decoding met an unreadable byte.
void checkLines(std::string_view bytes, const DecodedList &read)
{
    const std::vector<std::string_view> lines = splitLines(bytes);
    if (lines.size() != read.entries.size())
        std::abort();
    std::vector<std::uint64_t> unreadable;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ListEntry &e = read.entries[i];
        if (e.function() != rt::cp949ToUtf8(tabField(lines[i], 0))
            || e.caption() != rt::cp949ToUtf8(tabField(lines[i], 1))
            || e.color() != rt::cp949ToUtf8(tabField(lines[i], 2)))
            std::abort();
        if (!validUtf8(e.function()) || !validUtf8(e.caption()) || !validUtf8(e.color()))
            std::abort();
        if (rt::cp949ToUtf8(lines[i]).find("\uFFFD") != std::string::npos)
            unreadable.push_back(i + 1);
    }
    if (read.unreadable.count != unreadable.size())
        std::abort();
    unreadable.resize(std::min(unreadable.size(), UnreadableLines::kept));
    if (read.unreadable.first != unreadable)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const DecodedList read = decodeList(bytes);
    if (encodeList(read.entries) != withCrLf(bytes))
        std::abort();
    const DecodedList parts = decodeInParts(bytes);
    if (parts.entries != read.entries || parts.unreadable.first != read.unreadable.first
        || parts.unreadable.count != read.unreadable.count)
        std::abort();
    if (size <= 4096)
        checkLines(bytes, read);
    return 0;
}
