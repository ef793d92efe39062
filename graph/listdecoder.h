#pragma once

// Reading the bytes of a function-list file (its format: graph/listfile.h): its lines, their TAB
// fields, and code page 949 decoded to the UTF-8 the entries hold.

#include "graph/listentry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lines of a file: CR LF, a lone CR and a lone LF each end a line; a line end at the very
// end does not start a further line; no bytes give no lines.
std::vector<std::string_view> splitLines(std::string_view bytes);

// How many lines splitLines finds, without listing them.
std::size_t countLines(std::string_view bytes);

// The entries of a file's bytes, one per line: fields 0, 1 and 2 (TabField) decoded from code
// page 949 (undecodable bytes become U+FFFD); missing fields are empty. Never fails.
std::vector<ListEntry> decodeList(std::string_view bytes);

// decodeList for bytes that come in parts, as a file is read: however the bytes are cut, the
// entries are those of decodeList on all of them. Each field is decoded from the part straight
// into its entry; only an unfinished last line is kept until the next part.
class ListDecoder
{
public:
    // totalBytes: how many bytes will come in all (the file's size; 0 when unknown). Room for
    // the entries is then made once, for as many lines as the first part's suggest.
    explicit ListDecoder(std::uint64_t totalBytes = 0);

    void feed(std::string_view bytes);
    // Decodes the unfinished last line, if any, and hands over the entries.
    std::vector<ListEntry> finish();

private:
    void makeRoom(std::string_view firstLines);

    std::uint64_t m_totalBytes;
    bool m_roomMade = false;
    std::string m_unfinished;
    std::vector<ListEntry> m_entries;
};
