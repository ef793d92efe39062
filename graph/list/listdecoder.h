#pragma once

// Reading the bytes of a function-list file (its format: graph/list/listfile.h): each line becomes
// an entry that keeps the line's bytes (ListEntry::fromLine), and the lines that hold bytes
// which code page 949 cannot read are noted, for the user to be told.

#include "graph/list/listentry.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most entries a list holds: its view counts rows in an int.
inline constexpr std::size_t maxListEntries = INT_MAX;

// The lines (numbered from 1) that hold bytes which code page 949 cannot read: how many, and
// the numbers of the first few.
struct UnreadableLines
{
    static constexpr std::size_t kept = 10;
    std::uint64_t count = 0;
    std::vector<std::uint64_t> first; // at most `kept`, in order

    void note(std::uint64_t line);
};

struct DecodedList
{
    ListEntries entries;
    UnreadableLines unreadable;
};

// The entries of bytes that come in parts, as a file is read: however the bytes are cut, the
// entries are the same. The lines: CR LF, a lone CR and a lone LF each end a line; a line end at
// the very end does not start a further line; no bytes give no lines. Only an unfinished last
// line is kept until the next part; its bytes are checked as they come, so each part's work is
// in proportion to its size.
//
// feed and finish throw std::length_error past maxListEntries entries or for a line of 4 GiB
// or more, and std::bad_alloc when memory runs out.
class ListDecoder
{
public:
    void feed(std::string_view bytes);
    // The entries made so far.
    std::size_t size() const { return m_entries.size(); }
    // Adds the unfinished last line, if any, and hands over the entries.
    DecodedList finish();

private:
    void addEntry(std::string_view line, bool readable);
    void addUnfinished();
    void checkUnfinished();

    ListEntries m_entries;
    UnreadableLines m_unreadable;
    std::string m_unfinished;
    std::size_t m_unfinishedChecked = 0; // its bytes before this are readable
    bool m_unfinishedUnreadable = false;
};
