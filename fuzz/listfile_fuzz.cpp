// Fuzz target for the function-list file reader: any bytes (invalid code page 949, lines of
// megabytes, no line ends, lone CRs) must decode without a crash, and every entry must come
// back as valid UTF-8, however the bytes are cut into the parts a file is read in, and what
// can be written again must read back the same.

#include "graph/listdecoder.h"
#include "graph/listfile.h"
#include "graph/tabfield.h"
#include "runtime/cp949.h"
#include "runtime/errors.h"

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

// The reading done the long way: split the bytes, then decode each field on its own.
std::vector<ListEntry> decodeFieldByField(std::string_view bytes)
{
    std::vector<ListEntry> entries;
    for (const std::string_view line : splitLines(bytes)) {
        entries.push_back(ListEntry {rt::cp949ToUtf8(TabField(line, 0)),
            rt::cp949ToUtf8(TabField(line, 1)), rt::cp949ToUtf8(TabField(line, 2))});
    }
    return entries;
}

// The bytes fed to the decoder in parts whose lengths come from the bytes themselves (1 to 16
// each), the way a file comes in when it is read; the first byte says whether the total is
// known beforehand.
std::vector<ListEntry> decodeInParts(std::string_view bytes)
{
    ListDecoder decoder(!bytes.empty() && (bytes[0] & 1) ? bytes.size() : 0);
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t length = (static_cast<unsigned char>(bytes[at]) & 15) + 1;
        decoder.feed(bytes.substr(at, length));
        at += length;
    }
    return decoder.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<ListEntry> entries = decodeList(bytes);
    if (entries.size() != splitLines(bytes).size() || countLines(bytes) != entries.size())
        std::abort();
    if (size <= 4096 && decodeFieldByField(bytes) != entries)
        std::abort();
    if (decodeInParts(bytes) != entries)
        std::abort();
    for (const ListEntry &e : entries) {
        if (!validUtf8(e.function) || !validUtf8(e.caption) || !validUtf8(e.color))
            std::abort();
    }
    try {
        // What could be encoded must read back as the same entries.
        if (decodeList(encodeList(entries)) != entries)
            std::abort();
    } catch (const EEncodingError &) {
        // Replacement characters (and the like) have no code page 949 form: refused, fine.
    }
    return 0;
}
