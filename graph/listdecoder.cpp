#include "graph/listdecoder.h"

#include "runtime/cp949.h"

#include <algorithm>
#include <new>

namespace {

// Calls visit(line) for every line of bytes, by splitLines' rules.
template<class Visit>
void forEachLine(std::string_view bytes, Visit &&visit)
{
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        visit(bytes.substr(start, i - start));
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < bytes.size())
        visit(bytes.substr(start));
}

bool isAscii(std::string_view bytes)
{
    return std::none_of(
        bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A field's text, taking no more memory than it needs: most fields are short enough to live
// inside the string itself, and a long list holds millions of them.
std::string decodeField(std::string_view field)
{
    if (isAscii(field))
        return std::string(field);
    std::string text = rt::cp949ToUtf8(field);
    if (text.size() <= std::string().capacity())
        return std::string(text);
    return text;
}

// The next TAB field of what is left of a line, as a view into it (TabField without the copy);
// empty once the line has no more fields.
std::string_view nextTabField(std::string_view &rest, bool &more)
{
    if (!more)
        return {};
    const std::size_t tab = rest.find('\t');
    const std::string_view field = rest.substr(0, tab);
    more = tab != std::string_view::npos;
    rest.remove_prefix(more ? tab + 1 : rest.size());
    return field;
}

// The bytes are split first and each field is decoded on its own: TAB, CR and LF are never part
// of a code page 949 pair, and an invalid byte is replaced on its own, so this equals decoding
// the whole text first and splitting it afterwards.
void appendDecodedLines(std::string_view bytes, std::vector<ListEntry> &entries)
{
    forEachLine(bytes, [&entries](std::string_view line) {
        bool more = true;
        ListEntry &entry = entries.emplace_back();
        entry.function = decodeField(nextTabField(line, more));
        entry.caption = decodeField(nextTabField(line, more));
        entry.color = decodeField(nextTabField(line, more));
    });
}

// Where the finished lines of bytes end: after the last line end, except a CR at the very end,
// which may be the first half of a CR LF pair cut between two parts.
std::size_t finishedLinesEnd(std::string_view bytes)
{
    std::size_t end = bytes.size();
    if (end > 0 && bytes[end - 1] == '\r')
        --end;
    while (end > 0 && bytes[end - 1] != '\n' && bytes[end - 1] != '\r')
        --end;
    return end;
}

// How many bytes of `bytes` finish the line `unfinished` (which holds no line end, save perhaps
// a CR at its end): through its first line end, a CR LF pair kept whole; npos when that end is
// not yet known.
std::size_t restOfLine(std::string_view unfinished, std::string_view bytes)
{
    if (bytes.empty())
        return std::string_view::npos;
    if (unfinished.back() == '\r')
        return bytes[0] == '\n' ? 1 : 0;
    const std::size_t end = bytes.find_first_of("\r\n");
    if (end == std::string_view::npos || (bytes[end] == '\r' && end + 1 == bytes.size()))
        return std::string_view::npos;
    return end + ((bytes[end] == '\r' && bytes[end + 1] == '\n') ? 2 : 1);
}

} // namespace

std::vector<std::string_view> splitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    forEachLine(bytes, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

std::size_t countLines(std::string_view bytes)
{
    std::size_t count = 0;
    forEachLine(bytes, [&count](std::string_view) { ++count; });
    return count;
}

std::vector<ListEntry> decodeList(std::string_view bytes)
{
    ListDecoder decoder(bytes.size());
    decoder.feed(bytes);
    return decoder.finish();
}

ListDecoder::ListDecoder(std::uint64_t totalBytes)
    : m_totalBytes(totalBytes)
{ }

void ListDecoder::feed(std::string_view bytes)
{
    if (!m_unfinished.empty()) {
        const std::size_t rest = restOfLine(m_unfinished, bytes);
        if (rest == std::string_view::npos) {
            m_unfinished.append(bytes);
            return;
        }
        m_unfinished.append(bytes.substr(0, rest));
        appendDecodedLines(m_unfinished, m_entries);
        m_unfinished.clear();
        bytes.remove_prefix(rest);
    }
    const std::size_t finished = finishedLinesEnd(bytes);
    if (!m_roomMade && finished > 0)
        makeRoom(bytes.substr(0, finished));
    appendDecodedLines(bytes.substr(0, finished), m_entries);
    m_unfinished.assign(bytes.substr(finished));
}

std::vector<ListEntry> ListDecoder::finish()
{
    appendDecodedLines(m_unfinished, m_entries);
    m_unfinished.clear();
    return std::move(m_entries);
}

// A list grown one entry at a time would copy itself over and over, and at its last growth need
// room for three times its entries; the lines per byte of the first part give the room at once
// (exactly when that part is all there is), with a little to spare.
void ListDecoder::makeRoom(std::string_view firstLines)
{
    m_roomMade = true;
    const std::size_t lines = countLines(firstLines);
    std::size_t room = lines + 1;
    if (m_totalBytes > firstLines.size()) {
        const double guess
            = double(lines) / double(firstLines.size()) * double(m_totalBytes) * 1.0625 + 16;
        room = std::size_t(std::min(guess, double(m_totalBytes) + 1)); // a line takes a byte
    }
    try {
        m_entries.reserve(m_entries.size() + room);
    } catch (const std::bad_alloc &) {
        // Only a guess: the entries make their room as they come.
    }
}
