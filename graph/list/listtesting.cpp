/*
 * Test helpers that restate the list file's reading rules the plain way, so tests can check
 * ListDecoder and ListEntry against them. splitLines and tabField scan the bytes directly,
 * decodeList and loadedEntries run the real decoder and loader, and withCrLf rebuilds the bytes a
 * save should give.
 */
#include "graph/list/listtesting.h"

#include "graph/list/listload.h"

#include <cstdint>
#include <ostream>

std::vector<std::string_view> splitLines(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.push_back(bytes.substr(start, i - start));
        // A CR right before an LF ends one line, not two: "a\r\nb" gives "a" and "b".
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Only bytes after the last line end make a further line; for "a\n", start equals the size
    // here.
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::string tabField(std::string_view line, int n)
{
    std::size_t start = 0;
    for (int field = 0;; ++field) {
        const std::size_t end = line.find('\t', start);
        if (field == n)
            return std::string(line.substr(start, end == line.npos ? end : end - start));
        if (end == line.npos)
            return {};
        start = end + 1;
    }
}

DecodedList decodeList(std::string_view bytes)
{
    ListDecoder decoder;
    decoder.feed(bytes);
    return decoder.finish();
}

std::string withCrLf(std::string_view bytes)
{
    std::string file;
    for (const std::string_view line : splitLines(bytes))
        file.append(line).append("\r\n");
    return file;
}

ListEntries loadedEntries(const std::string &path)
{
    NoProgress none;
    // With UINT64_MAX no load is refused for its size, and NoProgress never cancels, so a returned
    // optional holds a list.
    return std::move(loadListFile(path, none, UINT64_MAX)->entries);
}

bool operator==(const ListEntry &a, const ListEntry &b)
{
    return a.function() == b.function() && a.caption() == b.caption() && a.color() == b.color()
        && a.checked() == b.checked();
}

void PrintTo(const ListEntry &entry, std::ostream *out)
{
    *out << '{' << entry.function() << " | " << entry.caption() << " | " << entry.color()
         << (entry.checked() ? " | checked}" : "}");
}
