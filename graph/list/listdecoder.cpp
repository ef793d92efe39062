#include "graph/list/listdecoder.h"

#include "runtime/cp949.h"

#include <algorithm>
#include <stdexcept>

namespace {

// An unfinished line longer than this gives its room back once it is finished.
constexpr std::size_t keptRoom = std::size_t(1) << 20;

// Calls visit(line) for every line of bytes.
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

bool readable(std::string_view line)
{
    return rt::cp949ReadablePrefix(line) == line.size();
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

void UnreadableLines::note(std::uint64_t line)
{
    ++count;
    if (first.size() < kept)
        first.push_back(line);
}

void ListDecoder::feed(std::string_view bytes)
{
    if (!m_unfinished.empty()) {
        const std::size_t rest = restOfLine(m_unfinished, bytes);
        if (rest == std::string_view::npos) {
            m_unfinished.append(bytes);
            checkUnfinished();
            return;
        }
        m_unfinished.append(bytes.substr(0, rest));
        addUnfinished();
        bytes.remove_prefix(rest);
    }
    const std::size_t finished = finishedLinesEnd(bytes);
    forEachLine(bytes.substr(0, finished),
        [this](std::string_view line) { addEntry(line, readable(line)); });
    m_unfinished.assign(bytes.substr(finished));
    checkUnfinished();
}

DecodedList ListDecoder::finish()
{
    if (!m_unfinished.empty())
        addUnfinished();
    return DecodedList {std::move(m_entries), std::move(m_unreadable)};
}

void ListDecoder::addEntry(std::string_view line, bool readable)
{
    if (m_entries.size() >= maxListEntries)
        throw std::length_error("more list entries than a view can show");
    m_entries.push_back(ListEntry::fromLine(line));
    if (!readable)
        m_unreadable.note(m_entries.size());
}

// The unfinished line is complete now (with its line end, when it has one): its bytes not yet
// checked are checked, and it becomes an entry.
void ListDecoder::addUnfinished()
{
    forEachLine(m_unfinished, [this](std::string_view line) {
        const std::size_t checked = std::min(m_unfinishedChecked, line.size());
        addEntry(line, !m_unfinishedUnreadable && readable(line.substr(checked)));
    });
    if (m_unfinished.capacity() > keptRoom)
        std::string().swap(m_unfinished);
    m_unfinished.clear();
    m_unfinishedChecked = 0;
    m_unfinishedUnreadable = false;
}

// Checks the bytes of the unfinished line that came since the last check. A lead byte at its
// end waits for its trail byte.
void ListDecoder::checkUnfinished()
{
    if (m_unfinishedUnreadable)
        return;
    const std::string_view fresh = std::string_view(m_unfinished).substr(m_unfinishedChecked);
    const std::size_t good = rt::cp949ReadablePrefix(fresh);
    m_unfinishedChecked += good;
    m_unfinishedUnreadable = good + 1 < fresh.size();
}
