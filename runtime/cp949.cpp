#include "runtime/cp949.h"

#include "runtime/errors.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <iconv.h>

namespace rt {

namespace {

// An iconv descriptor that closes itself. Opening one costs far more than a short conversion,
// so each thread keeps one for encoding (toCp949()) and resets its shift state before every
// use.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw EEncodingError(std::string("Cannot convert from ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    // Back to the initial shift state, forgetting whatever a previous, perhaps failed,
    // conversion left behind.
    void reset() { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

    // Converts as much of [in, in + inLeft) as possible, appending to `out`. Returns 0 when all
    // input was used, else the errno of the stop (EILSEQ or EINVAL); `in`/`inLeft` then point
    // at the offending bytes.
    int run(const char *&in, std::size_t &inLeft, std::string &out)
    {
        // A fixed chunk keeps each call's cost proportional to the bytes it converts, even
        // when the caller comes back after every invalid byte.
        char chunk[16384];
        while (inLeft > 0) {
            char *outPtr = chunk;
            std::size_t outLeft = sizeof chunk;
            char *inPtr = const_cast<char *>(in);
            const std::size_t rc = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
            in = inPtr;
            out.append(chunk, static_cast<std::size_t>(outPtr - chunk));
            if (error != 0 && error != E2BIG)
                return error;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

Converter &toCp949()
{
    thread_local Converter converter("CP949", "UTF-8");
    converter.reset();
    return converter;
}

// Every two-byte character of code page 949, decoded once through iconv. Decoding walks the
// bytes itself rather than trusting iconv's stop position: for some unmapped pairs (A2E8, for
// one) glibc steps over the pair before it reports it, which would hide the byte after it.
class PairTable
{
public:
    struct Entry
    {
        char utf8[4];
        unsigned char length = 0; // 0: not a character
    };

    PairTable()
    {
        Converter converter("UTF-8", "CP949");
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            for (unsigned trail = 0; trail <= 0xFF; ++trail)
                decodePair(converter, lead, trail);
        }
    }

    // The character of the pair, or null when the pair is none.
    const Entry *find(unsigned char lead, unsigned char trail) const
    {
        const Entry &e = m_entries[index(lead, trail)];
        return e.length != 0 ? &e : nullptr;
    }

private:
    static std::size_t index(unsigned lead, unsigned trail) { return (lead & 0x7F) << 8 | trail; }

    void decodePair(Converter &converter, unsigned lead, unsigned trail)
    {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const char *in = pair;
        std::size_t left = sizeof pair;
        std::string utf8;
        converter.reset();
        if (converter.run(in, left, utf8) != 0 || utf8.empty() || utf8.size() > 4)
            return;
        Entry &e = m_entries[index(lead, trail)];
        utf8.copy(e.utf8, utf8.size());
        e.length = static_cast<unsigned char>(utf8.size());
    }

    std::array<Entry, 0x8000> m_entries {};
};

const PairTable &pairTable()
{
    static const PairTable table; // built on first use, about 32,000 iconv calls
    return table;
}

// Length of the UTF-8 sequence that begins with `lead` (1 for a stray byte).
std::size_t utf8Length(unsigned char lead)
{
    if (lead >= 0xF5)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    return 1;
}

// The code point of the well-formed UTF-8 sequence at `at`, or -1 when it is not one.
long decodeUtf8(const char *at, std::size_t left)
{
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(*at);
    const std::size_t length = utf8Length(lead);
    if (length == 1 || length > left)
        return lead < 0x80 ? lead : -1;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(at[i]);
        if ((byte & 0xC0) != 0x80)
            return -1;
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return -1;
    return static_cast<long>(code);
}

// Names the character that stopped the encoding, or the byte when the UTF-8 is broken.
std::string unencodableMessage(const char *at, std::size_t left)
{
    char buffer[80];
    const long code = decodeUtf8(at, left);
    if (code < 0) {
        std::snprintf(buffer, sizeof buffer, "Invalid UTF-8 byte $%02X in text",
            static_cast<unsigned>(static_cast<unsigned char>(*at)));
        return buffer;
    }
    std::snprintf(buffer, sizeof buffer, " (U+%04lX) cannot be written in code page 949", code);
    return "'" + std::string(at, utf8Length(static_cast<unsigned char>(*at))) + "'" + buffer;
}

} // namespace

std::string utf8ToCp949(std::string_view utf8)
{
    Converter &converter = toCp949();
    std::string out;
    out.reserve(utf8.size());
    const char *in = utf8.data();
    std::size_t left = utf8.size();
    if (converter.run(in, left, out) != 0)
        throw EEncodingError(unencodableMessage(in, left));
    return out;
}

std::string cp949ToUtf8(std::string_view bytes)
{
    static constexpr char replacement[] = "\xEF\xBF\xBD"; // U+FFFD
    const PairTable &pairs = pairTable();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        const PairTable::Entry *pair = i + 1 < bytes.size()
            ? pairs.find(lead, static_cast<unsigned char>(bytes[i + 1]))
            : nullptr;
        if (pair) {
            out.append(pair->utf8, pair->length);
            i += 2;
        } else {
            // An invalid or truncated pair: replace its first byte and go on after it.
            out += replacement;
            ++i;
        }
    }
    return out;
}

std::size_t cp949ReadablePrefix(std::string_view bytes)
{
    const PairTable &pairs = pairTable();
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (i + 1 == bytes.size() || !pairs.find(lead, static_cast<unsigned char>(bytes[i + 1])))
            return i;
        i += 2;
    }
    return i;
}

} // namespace rt
